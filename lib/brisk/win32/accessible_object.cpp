// The IAccessible of a control of ours: each call answered from the core's description.
#include "accessible_object.h"

#include "brisk/control.h"
#include "utf16.h"

#include <new>

namespace brisk::win32 {

namespace {

// Nothing may unwind into the client's call.
template <class F> HRESULT Safely(F&& work) noexcept {
    // A description carries strings and their conversion to UTF-16 allocates, so running out of
    // memory gets its own handler ahead of the catch-all and reaches the client as E_OUTOFMEMORY
    // rather than a plain E_FAIL.
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// Clients name an element by a number in a VT_I4 VARIANT; a VARIANT of another type, VT_EMPTY
// included, names nothing here. The number's range is not checked at this point: Describe and
// accNavigate leave that to the control, and get_accChild compares it with the child count.
std::optional<AccessibleChild> ChildOf(const VARIANT& v) {
    if (v.vt != VT_I4) return std::nullopt;
    return static_cast<AccessibleChild>(v.lVal);
}

// VT_EMPTY, as VariantInit makes it (without importing oleaut32 at start-up for it).
void MakeEmpty(VARIANT* v) {
    *v = VARIANT{};
}

// Carries roles and state masks as well as element numbers, since all of them travel as VT_I4.
// Callers empty the VARIANT first and come here only on success, so a failed call hands back
// VT_EMPTY.
void SetChild(VARIANT* v, AccessibleChild child) {
    v->vt = VT_I4;
    v->lVal = child;
}

// Without a default label, a compiler that warns about unhandled enumerators points here when a
// role is added. The return after the switch covers a value outside the list.
LONG RoleOf(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Client:
        return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::Text:
        return ROLE_SYSTEM_TEXT;
    case AccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::SpinButton:
        return ROLE_SYSTEM_SPINBUTTON;
    case AccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

// States combine, so each flag is tested on its own: Unavailable with Invisible gives 0x1 | 0x8000
// = 0x8001, and no flag at all gives 0. A state added to the core stays unreported until it gets a
// line here.
LONG StatesOf(AccessibleState states) {
    LONG result = 0;
    if (Has(states, AccessibleState::Unavailable)) result |= STATE_SYSTEM_UNAVAILABLE;
    if (Has(states, AccessibleState::Invisible)) result |= STATE_SYSTEM_INVISIBLE;
    if (Has(states, AccessibleState::Pressed)) result |= STATE_SYSTEM_PRESSED;
    if (Has(states, AccessibleState::Focusable)) result |= STATE_SYSTEM_FOCUSABLE;
    if (Has(states, AccessibleState::HotTracked)) result |= STATE_SYSTEM_HOTTRACKED;
    return result;
}

// A direction outside these eight gives no value, which accNavigate turns into E_INVALIDARG, as
// opposed to the S_FALSE for a valid direction with nothing there.
std::optional<AccessibleNavigation> NavigationOf(LONG direction) {
    switch (direction) {
    case NAVDIR_UP:
        return AccessibleNavigation::Up;
    case NAVDIR_DOWN:
        return AccessibleNavigation::Down;
    case NAVDIR_LEFT:
        return AccessibleNavigation::Left;
    case NAVDIR_RIGHT:
        return AccessibleNavigation::Right;
    case NAVDIR_NEXT:
        return AccessibleNavigation::Next;
    case NAVDIR_PREVIOUS:
        return AccessibleNavigation::Previous;
    case NAVDIR_FIRSTCHILD:
        return AccessibleNavigation::FirstChild;
    case NAVDIR_LASTCHILD:
        return AccessibleNavigation::LastChild;
    default:
        return std::nullopt;
    }
}

} // namespace

// The runtime is held by reference and must outlive the connection to the control. Disconnect
// clears only control_, so methods test that pointer before they use the window or the runtime.
AccessibleObject::AccessibleObject(TControl& control, HWND window,
                                   const AccessibilityRuntime& runtime)
    : control_(&control), window_(window), runtime_(runtime) {}

// ---- IUnknown -------------------------------------------------------------------------------

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // requests. It also keeps COM's identity rule: asking for IUnknown gives the same pointer each
    // time.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        // The pointer handed out carries its own reference, which the caller gives back with
        // Release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

// The count starts at 1 for the creator: one AddRef makes it 2, and the two Releases then return 1
// and 0, the second destroying the object. The result comes from the local variable because the
// member no longer exists after the delete.
ULONG AccessibleObject::Release() {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// ---- IDispatch ------------------------------------------------------------------------------

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    // A count of zero is a successful answer in IDispatch: it tells the client that there is no
    // type information to ask for.
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}
HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}
HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}
HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

// ---- Helpers --------------------------------------------------------------------------------

HRESULT AccessibleObject::Describe(const VARIANT& child, AccessibleElement& element) const {
    // The connection is tested before anything else, since the control may already be gone. On
    // each failure the caller's element stays untouched. The control's description can throw, so
    // callers run this inside Safely.
    if (!control_) return RPC_E_DISCONNECTED;
    const auto id = ChildOf(child);
    if (!id) return E_INVALIDARG;
    auto described = control_->DescribeAccessible(*id);
    if (!described) return E_INVALIDARG;
    // Moved, so that the strings of the description are not copied a second time.
    element = std::move(*described);
    return S_OK;
}

// Expects the caller to have set *text to null already, as the early return leaves it alone. The
// length passed on counts UTF-16 units, not bytes: "é" is two bytes in UTF-8 but one unit here.
HRESULT AccessibleObject::ReturnText(const std::string& utf8, BSTR* text, HRESULT none) const {
    if (utf8.empty()) return none;
    const std::wstring wide = Widen(utf8);
    *text = runtime_.AllocateString(wide.data(), static_cast<UINT>(wide.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
}

// The member pointer picks which string of the description to return, so name, value, description
// and default action share the same checks and the same order: pointer, connection, element, then
// text.
HRESULT AccessibleObject::Text(const VARIANT& child, std::string AccessibleElement::*field,
                               BSTR* text, HRESULT none) const {
    if (!text) return E_POINTER;
    *text = nullptr;
    return Safely([&] {
        AccessibleElement element;
        const HRESULT described = Describe(child, element);
        return FAILED(described) ? described : ReturnText(element.*field, text, none);
    });
}

// ---- IAccessible: what the element is -------------------------------------------------------

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    // window_ keeps its value after a disconnect, and Windows may reuse a handle for another
    // window, so the connection is tested before the handle is used.
    if (!control_) return RPC_E_DISCONNECTED;
    // The client area's parent is the window itself, which the system describes.
    return runtime_.ObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                     reinterpret_cast<void**>(parent));
}

HRESULT AccessibleObject::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = 0;
    if (!control_) return RPC_E_DISCONNECTED;
    *count = control_->AccessibleChildCount();
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!control_) return RPC_E_DISCONNECTED;
    const auto id = ChildOf(child);
    // Parts are numbered from 1, and 0 is the object itself, which is not its own child. With two
    // parts, 1 and 2 pass while 0 and 3 are refused.
    if (!id || *id < 1 || *id > control_->AccessibleChildCount()) return E_INVALIDARG;
    return S_FALSE; // the parts are simple elements: ask this object about them
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
    return Text(child, &AccessibleElement::Name, name);
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    // An element that shows nothing (a push button) has no value at all: clients are told of a
    // property it does not support, not of an empty one.
    return Text(child, &AccessibleElement::Value, value, DISP_E_MEMBERNOTFOUND);
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    return Text(child, &AccessibleElement::Description, description);
}

// No default action gives S_FALSE and a null string here, whereas accDoDefaultAction refuses the
// same element with DISP_E_MEMBERNOTFOUND.
HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    return Text(child, &AccessibleElement::DefaultAction, action);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    // Emptied by plain assignment, without releasing what was there: this is an output parameter,
    // whose earlier content may be uninitialised.
    MakeEmpty(role);
    return Safely([&] {
        AccessibleElement element;
        const HRESULT described = Describe(child, element);
        if (SUCCEEDED(described)) SetChild(role, RoleOf(element.Role));
        return described;
    });
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    MakeEmpty(state);
    return Safely([&] {
        AccessibleElement element;
        const HRESULT described = Describe(child, element);
        if (SUCCEEDED(described)) SetChild(state, StatesOf(element.States));
        return described;
    });
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    AccessibleElement element;
    // The description itself is not used; it is made only so that a disconnected object or an
    // unknown element still gives its error instead of S_FALSE.
    const HRESULT described = Safely([&] { return Describe(child, element); });
    return FAILED(described) ? described : S_FALSE;
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    // Unlike the other getters, this one accepts null for either output and fills in whichever is
    // given.
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return control_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    // The spin control never takes the focus; its keys belong to the tied field.
    return get_accHelp(child, shortcut);
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focused) {
    if (!focused) return E_POINTER;
    MakeEmpty(focused); // VT_EMPTY: neither the control nor a part has the focus
    return control_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selected) {
    if (!selected) return E_POINTER;
    MakeEmpty(selected);
    return control_ ? S_FALSE : RPC_E_DISCONNECTED;
}

// ---- IAccessible: where it is ---------------------------------------------------------------

HRESULT AccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                      VARIANT child) {
    // All four outputs are required, and they are zeroed before the element is looked up, so an
    // error leaves an empty rectangle.
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    return Safely([&] {
        AccessibleElement element;
        const HRESULT described = Describe(child, element);
        // IAccessible speaks in screen coordinates and wants a size rather than a right and bottom
        // edge. The bounds pass through unconverted, so the core's description has to be in screen
        // coordinates already.
        if (FAILED(described)) return described;
        *left = element.Bounds.Left;
        *top = element.Bounds.Top;
        *width = element.Bounds.Width();
        *height = element.Bounds.Height();
        return S_OK;
    });
}

HRESULT AccessibleObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    MakeEmpty(end);
    if (!control_) return RPC_E_DISCONNECTED;
    return Safely([&] {
        const auto from = ChildOf(start);
        const auto navigation = NavigationOf(direction);
        // The order matters: *from may be read only once it is known to hold a value. The starting
        // element must also exist, so a bad start is an error and not a mere lack of neighbours.
        if (!from || !navigation || !control_->DescribeAccessible(*from)) return E_INVALIDARG;
        const auto to = control_->AccessibleNavigate(*from, *navigation);
        if (!to) return S_FALSE; // nothing there within this control
        SetChild(end, *to);
        return S_OK;
    });
}

HRESULT AccessibleObject::accHitTest(LONG x, LONG y, VARIANT* hit) {
    if (!hit) return E_POINTER;
    MakeEmpty(hit);
    if (!control_) return RPC_E_DISCONNECTED;
    return Safely([&] {
        // The point goes to the core as the client gave it, in screen coordinates. A miss returns
        // S_FALSE with the VARIANT left empty.
        const auto element = control_->AccessibleHitTest({x, y});
        if (!element) return S_FALSE;
        SetChild(hit, *element);
        return S_OK;
    });
}

// ---- IAccessible: what it does --------------------------------------------------------------

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
    return Safely([&] {
        AccessibleElement element;
        const HRESULT described = Describe(child, element);
        if (FAILED(described)) return described;
        if (element.DefaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
        if (Has(element.States, AccessibleState::Unavailable | AccessibleState::Invisible))
            return E_FAIL;
        // Run from the event loop like the click it stands for; the client does not wait for
        // the program's handler.
        const auto id = static_cast<WPARAM>(*ChildOf(child));
        // S_OK means only that the message was queued. AccessibleServer::HandleMessage later casts
        // wParam back to the element and runs the action, by which time the state checked above
        // may have changed. Reading the child again is sound because Describe has already accepted
        // it.
        return ::PostMessageW(window_, DefaultActionMessage, id, 0) ? S_OK : E_FAIL;
    });
}

HRESULT AccessibleObject::accSelect(LONG, VARIANT) {
    // Nothing here takes the focus or a selection.
    return control_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT AccessibleObject::put_accName(VARIANT, BSTR) {
    return control_ ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) {
    // Read-only: a value set without a step would bypass the program's handler.
    return control_ ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

} // namespace brisk::win32
