// A screen reader's view of the running program, from a process of its own: it asks the spin
// control's window for its accessible object, reads it, presses its buttons through their default
// action, disables the field, listens for the announcements, and holds the object while the
// program closes. Each observation is printed as one JSON line; the end-to-end case checks them.
//
//   a11y_client.exe [--leave-at-close]
//
// The program must be running: its window "Form1" is waited for. With --leave-at-close the
// client ends as soon as the program's window is gone, without calling or releasing the object
// again: under the processor emulator, Wine's RPC layer crashes a client that calls or releases
// a proxy whose server has gone (the disconnected error is then checked in the program's own
// process by the back end's tests).
#include "pump.h"
#include "remote/error.h"
#include "remote/program_window.h"
#include "remote/text_encoding.h"
#include "remote/window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <oleacc.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// ---- Output ---------------------------------------------------------------------------------

// One JSON object, written field by field, printed when the line goes.
class Line {
  public:
    explicit Line(const char* step) { body_["step"] = step; }
    ~Line() {
        const std::string text = body_.dump(-1, ' ', false, json::error_handler_t::replace);
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    Line& Set(const char* key, json value) {
        body_[key] = std::move(value);
        return *this;
    }
    Line& Result(const char* key, HRESULT hr) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08lx", static_cast<unsigned long>(hr));
        return Set(key, hex);
    }

  private:
    json body_;
};

json Box(LONG x, LONG y, LONG width, LONG height) {
    return json::array({x, y, width, height});
}

// ---- Waiting --------------------------------------------------------------------------------

// The out-of-context event hook is called from this thread's messages: every wait pumps them
// (support::PumpUntil).
using support::PumpUntil;

std::string TextOf(HWND window) {
    return remote::Narrow(remote::ReadText(window));
}

bool WaitForText(HWND window, const std::string& expected, std::chrono::milliseconds limit) {
    return PumpUntil([&] { return TextOf(window) == expected; }, limit);
}

// ---- Announcements --------------------------------------------------------------------------

struct Heard {
    DWORD event;
    LONG child;
};
HWND listenedWindow = nullptr;
std::vector<Heard> heard;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                         DWORD) {
    if (window == listenedWindow && object == OBJID_CLIENT) heard.push_back({event, child});
}

int Count(DWORD event, LONG child = CHILDID_SELF) {
    int n = 0;
    for (const Heard& h : heard)
        n += h.event == event && h.child == child;
    return n;
}

// ---- Reading the object ---------------------------------------------------------------------

VARIANT Child(LONG id) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, BSTR*),
                   IAccessible& object, LONG child) {
    BSTR text = nullptr;
    const HRESULT hr = (object.*getter)(Child(child), &text);
    std::string result =
        SUCCEEDED(hr) && text ? remote::Narrow(std::wstring_view(text, ::SysStringLen(text))) : "";
    ::SysFreeString(text);
    return result;
}

long long NumberOf(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*),
                   IAccessible& object, LONG child) {
    VARIANT v{};
    const HRESULT hr = (object.*getter)(Child(child), &v);
    return SUCCEEDED(hr) && v.vt == VT_I4 ? v.lVal : -1;
}

// Role, name, value, description, state, place and default action of one element.
void Describe(Line& line, IAccessible& object, LONG child) {
    LONG x = 0, y = 0, w = 0, h = 0;
    const HRESULT located = object.accLocation(&x, &y, &w, &h, Child(child));
    line.Set("role", NumberOf(&IAccessible::get_accRole, object, child))
        .Set("name", TextOf(&IAccessible::get_accName, object, child))
        .Set("value", TextOf(&IAccessible::get_accValue, object, child))
        .Set("description", TextOf(&IAccessible::get_accDescription, object, child))
        .Set("state", NumberOf(&IAccessible::get_accState, object, child))
        .Set("action", TextOf(&IAccessible::get_accDefaultAction, object, child))
        .Set("location", SUCCEEDED(located) ? Box(x, y, w, h) : json(nullptr));
}

LONG HitTest(IAccessible& object, LONG x, LONG y) {
    VARIANT v{};
    const HRESULT hr = object.accHitTest(x, y, &v);
    return hr == S_OK && v.vt == VT_I4 ? v.lVal : -1;
}

LONG Navigate(IAccessible& object, LONG direction, LONG from) {
    VARIANT v{};
    const HRESULT hr = object.accNavigate(direction, Child(from), &v);
    return hr == S_OK && v.vt == VT_I4 ? v.lVal : -1;
}

// ---- UI Automation, as far as Wine's client core goes -------------------------------------

// What the system's UI Automation core makes of the spin control's window: its control type and
// whether it offers the range value pattern. Only printed: the program provides Active
// Accessibility, which the core maps for its clients. Through the core's flat functions, loaded
// by name (the compiler's headers declare neither them nor the client interfaces).
void ProbeUiAutomation(HWND spin) {
    Line line("uia");
    HMODULE core = ::LoadLibraryW(L"uiautomationcore.dll");
    using NodeFromHandle = HRESULT(WINAPI*)(HWND, void**);
    using GetPropertyValue = HRESULT(WINAPI*)(void*, int, VARIANT*);
    using GetPatternProvider = HRESULT(WINAPI*)(void*, int, void**);
    using NodeRelease = BOOL(WINAPI*)(void*);
    const auto resolve = [core](const char* name) {
        return core ? reinterpret_cast<void (*)()>(::GetProcAddress(core, name)) : nullptr;
    };
    const auto nodeFromHandle = reinterpret_cast<NodeFromHandle>(resolve("UiaNodeFromHandle"));
    const auto getProperty = reinterpret_cast<GetPropertyValue>(resolve("UiaGetPropertyValue"));
    const auto getPattern = reinterpret_cast<GetPatternProvider>(resolve("UiaGetPatternProvider"));
    const auto release = reinterpret_cast<NodeRelease>(resolve("UiaNodeRelease"));
    line.Set("loaded", nodeFromHandle && getProperty && getPattern && release);
    if (!nodeFromHandle || !getProperty || !getPattern || !release) return;
    void* node = nullptr;
    line.Result("node_hr", nodeFromHandle(spin, &node));
    if (!node) return;
    VARIANT type{};
    line.Result("type_hr", getProperty(node, 30003 /* ControlType */, &type))
        .Set("control_type", type.vt == VT_I4 ? type.lVal : -1);
    VARIANT name{};
    line.Result("name_hr", getProperty(node, 30005 /* Name */, &name))
        .Set("name", name.vt == VT_BSTR && name.bstrVal ? remote::Narrow(name.bstrVal) : "");
    ::VariantClear(&name);
    void* pattern = nullptr;
    line.Result("range_value_hr", getPattern(node, 10003 /* RangeValue */, &pattern))
        .Set("range_value", pattern != nullptr);
    release(node);
}

// ---- The scenario, step by step --------------------------------------------------------------

// Listens for the value and state changes in the program's process. (No
// WINEVENT_SKIPOWNPROCESS: with it, Wine 8 never called the hook, the program's NotifyWinEvent
// finding no active hook.)
HWINEVENTHOOK Listen(const remote::ProgramWindow& w) {
    listenedWindow = w.spin;
    HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &OnWinEvent,
                          w.process, 0, WINEVENT_OUTOFCONTEXT);
    Line("hook")
        .Set("set", hook != nullptr)
        .Set("other_process", w.process != ::GetCurrentProcessId());
    return hook;
}

// The spin control's accessible object, asked of its window; null if there is none. The interface
// is named by the compiler's __uuidof: MinGW-w64's 64-bit import library of oleacc declares
// IID_IAccessible a function, so that symbol would be the address of an import thunk's code.
IAccessible* ObjectOf(HWND spin) {
    IAccessible* object = nullptr;
    const HRESULT got =
        ::AccessibleObjectFromWindow(spin, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&object));
    Line("object").Result("hr", got).Set("got", object != nullptr);
    return object;
}

// The object and its two buttons as they describe themselves, hit testing and navigation.
void ReadDescription(IAccessible& object, HWND spin) {
    LONG children = -1;
    object.get_accChildCount(&children);
    const RECT spinRect = remote::ScreenRect(spin);
    {
        Line line("initial");
        Describe(line, object, CHILDID_SELF);
        line.Set("children", children)
            .Set("window", Box(spinRect.left, spinRect.top, spinRect.right - spinRect.left,
                               spinRect.bottom - spinRect.top));
    }
    for (LONG child = 1; child <= 2; ++child) {
        Line line("child");
        line.Set("id", child);
        Describe(line, object, child);
    }
    const LONG middleX = (spinRect.left + spinRect.right) / 2;
    Line("hit")
        .Set("upper", HitTest(object, middleX, spinRect.top + 2))
        .Set("lower", HitTest(object, middleX, spinRect.bottom - 3))
        .Set("outside", HitTest(object, spinRect.right + 5, spinRect.top + 2));
    Line("navigate")
        .Set("first", Navigate(object, NAVDIR_FIRSTCHILD, CHILDID_SELF))
        .Set("last", Navigate(object, NAVDIR_LASTCHILD, CHILDID_SELF))
        .Set("next_of_1", Navigate(object, NAVDIR_NEXT, 1))
        .Set("down_of_1", Navigate(object, NAVDIR_DOWN, 1))
        .Set("up_of_2", Navigate(object, NAVDIR_UP, 2))
        .Set("next_of_2", Navigate(object, NAVDIR_NEXT, 2));
}

// The increasing button's default action: one step, as a click gives.
void Press(IAccessible& object, const remote::ProgramWindow& w) {
    const HRESULT acted = object.accDoDefaultAction(Child(1));
    const bool field = WaitForText(w.edit, "2", 30s);
    const bool caption = WaitForText(w.label, "Перший десяток", 30s);
    const bool announced = PumpUntil([] { return Count(EVENT_OBJECT_VALUECHANGE) >= 1; }, 10s);
    Line("press")
        .Result("hr", acted)
        .Set("field", TextOf(w.edit))
        .Set("caption", TextOf(w.label))
        .Set("field_ok", field && caption)
        .Set("value", TextOf(&IAccessible::get_accValue, object, CHILDID_SELF))
        .Set("value_event", announced)
        .Set("value_events", Count(EVENT_OBJECT_VALUECHANGE));
}

// At 30: the action keeps 30 and the handler still runs. The first press reads 30 from the
// field; the second finds the field showing 45, which only the handler rewrites.
void PressAtLimit(IAccessible& object, const remote::ProgramWindow& w) {
    remote::SetText(w.edit, L"30");
    const HRESULT acted = object.accDoDefaultAction(Child(1));
    const bool caption = WaitForText(w.label, "Третій десяток", 30s);
    static_cast<void>(
        PumpUntil([&] { return TextOf(&IAccessible::get_accValue, object, 0) == "30"; }, 10s));
    const std::string valueAt30 = TextOf(&IAccessible::get_accValue, object, 0);
    remote::SetText(w.edit, L"45");
    const HRESULT actedAgain = object.accDoDefaultAction(Child(1));
    const bool field = WaitForText(w.edit, "30", 30s);
    Line("limit")
        .Result("hr", acted)
        .Result("hr_again", actedAgain)
        .Set("caption_ok", caption)
        .Set("value", valueAt30)
        .Set("rewritten", field)
        .Set("field", TextOf(w.edit))
        .Set("caption", TextOf(w.label));
}

// Disabling the field disables the spin control, which reports itself unavailable; enabling it
// makes the control available again.
void DisableField(IAccessible& object, const remote::ProgramWindow& w) {
    const int stateEvents = Count(EVENT_OBJECT_STATECHANGE);
    ::EnableWindow(w.edit, FALSE);
    const bool unavailable = PumpUntil(
        [&] {
            return (NumberOf(&IAccessible::get_accState, object, 0) & STATE_SYSTEM_UNAVAILABLE) !=
                   0;
        },
        30s);
    const bool stateEvent =
        PumpUntil([&] { return Count(EVENT_OBJECT_STATECHANGE) > stateEvents; }, 10s);
    Line("disabled")
        .Set("unavailable", unavailable)
        .Set("state", NumberOf(&IAccessible::get_accState, object, 0))
        .Set("child_state", NumberOf(&IAccessible::get_accState, object, 1))
        .Set("spin_window_disabled", !::IsWindowEnabled(w.spin))
        .Result("press_hr", object.accDoDefaultAction(Child(1)))
        .Set("state_event", stateEvent);
    ::EnableWindow(w.edit, TRUE);
    const bool available =
        PumpUntil([&] { return NumberOf(&IAccessible::get_accState, object, 0) == 0; }, 30s);
    Line("enabled").Set("available", available);
}

// The program closes while this client still holds its object.
void CloseProgram(const remote::ProgramWindow& w) {
    ::PostMessageW(w.form, WM_CLOSE, 0, 0);
    Line("closed").Set("window_gone", PumpUntil([&] { return !::IsWindow(w.form); }, 60s));
}

// Waits for the program's process to end, so that its teardown never meets a client that has
// vanished, then ends here before any code of the system's runs again for this process: no call
// on the proxy, no release, no library teardown. The process's end frees what it holds.
[[noreturn]] void LeaveAfter(DWORD processId) {
    if (HANDLE program = ::OpenProcess(SYNCHRONIZE, FALSE, processId)) {
        ::WaitForSingleObject(program, 60'000);
        ::CloseHandle(program);
    }
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 0);
    std::abort(); // not reached: the process has ended
}

// Calls on the object, then releases it, once its window is gone. The program disconnects the spin
// control's object before that control's window goes, which is before the form's: the calls come
// after the disconnection, whether the program's process is still ending or has ended.
void CallAfterClose(IAccessible& object) {
    support::PumpPending();
    BSTR name = nullptr;
    const HRESULT afterClose = object.get_accName(Child(0), &name);
    ::SysFreeString(name);
    LONG count = 0;
    const HRESULT countAfterClose = object.get_accChildCount(&count);
    object.Release();
    Line("after-close").Result("name_hr", afterClose).Result("count_hr", countAfterClose);
}

int Run(bool leaveAtClose) {
    const remote::ProgramWindow w =
        remote::WaitForProgramWindow(L"Form1", remote::kProgramStartTimeout);
    HWINEVENTHOOK hook = Listen(w);
    IAccessible* object = ObjectOf(w.spin);
    if (!object) return 1;
    ReadDescription(*object, w.spin);
    ProbeUiAutomation(w.spin);
    Press(*object, w);
    PressAtLimit(*object, w);
    DisableField(*object, w);
    CloseProgram(w);
    if (leaveAtClose) LeaveAfter(w.process);
    CallAfterClose(*object);
    if (hook) ::UnhookWinEvent(hook);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool leaveAtClose = argc > 1 && std::string(argv[1]) == "--leave-at-close";
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com)) {
        Line("error").Result("CoInitializeEx", com);
        return 1;
    }
    int result = 1;
    try {
        result = Run(leaveAtClose);
    } catch (const remote::RemoteError& error) {
        Line("error").Set("error", error.what());
    }
    ::CoUninitialize();
    return result;
}
