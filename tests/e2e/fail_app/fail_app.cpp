// A program whose spin-control handler fails, so that the tests can see the application's report
// of an error that escapes an event handler (the real program has no such error to show). With
// --fail-after-close it also fails once its window has closed: that failure escapes the program's
// start. With --end=WAY it shows no window and ends that way at once, so that the tests see what
// the diagnostic log and the exit code say of each end (see Endings below). With --share-log TAG
// it writes numbered lines (--lines N of them) into a diagnostic log that another instance writes
// into at once.
#include "brisk/application.h"
#include "brisk/debug_log.h"
#include "brisk/errors.h"
#include "brisk/platform.h"
#include "brisk/program_start.h"
#include "brisk/text.h"
#include "remote/flags.h"
#include "spin_test_form.h"
#include "start.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class TFailForm : public TSpinTestForm {
  public:
    using TSpinTestForm::TSpinTestForm;
    std::string ClassName() const override { return "TFailForm"; }

  protected:
    // Leaves a visible trace (the tie and the caption), then converts text that is no number.
    void Clicked() override {
        UpDown1->SetAssociate(Edit1);
        Label1->SetCaption(Edit1->Text());
        static_cast<void>(brisk::StrToInt("abc"));
    }
};

// An object that calls its own pure virtual function while it is being made, as a call on a
// half-made or half-destroyed object does. The call goes through a function the compiler may not
// look into, and the classes are visible outside this file (so that the compiler cannot know
// every class that implements the function): it is made as written, through the object's table as
// it stands then.
struct Half;
[[gnu::noipa]] void CallAct(Half& half);
struct Half {
    Half() { CallAct(*this); }
    virtual ~Half() = default;
    virtual void Act() = 0;
};
void CallAct(Half& half) {
    half.Act();
}
struct Whole : Half {
    void Act() override {}
};

namespace {

TFailForm* FailForm = nullptr;

// A static object of the program whose destructor writes to the diagnostic log itself: the
// platform's end line must come after it.
struct StaticWitness {
    std::optional<std::string> log;
    ~StaticWitness() {
        if (!log) return;
        if (std::FILE* file = std::fopen(log->c_str(), "ab")) {
            std::fputs("A static object of the program is gone\r\n", file);
            std::fclose(file);
        }
    }
} staticWitness;

// A write to an address no program owns; volatile, so that the compiler neither knows the address
// nor drops the write.
void WriteToLowMemory() {
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// A call that recurses until the stack is gone: each frame keeps a buffer the compiler must make,
// and the stop, which never comes, is read from memory, so the call is neither a loop nor dropped.
volatile int neverReached = -1;
[[gnu::noipa]] int Recurse(int depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    if (depth == neverReached) return 0;
    return Recurse(depth + 1) + frame[0];
}

// The ways --end=WAY ends the program; each returns the code its start returns, if it returns.
const std::map<std::string_view, int (*)()> Endings = {
    {"return-3", []() -> int { return 3; }},
    {"halt-4",
     []() -> int {
         brisk::HaltProgram(4);
         return 0;
     }},
    {"terminate", []() -> int { std::terminate(); }},
    {"abort", []() -> int { std::abort(); }},
    {"pure-virtual",
     []() -> int {
         brisk::Application->Terminate();
         const Whole whole;
         return 0;
     }},
    {"access-violation",
     []() -> int {
         WriteToLowMemory();
         return 0;
     }},
    {"exit-5", []() -> int { std::exit(5); }},
    {"stack-overflow", []() -> int { return Recurse(0); }},
};

// How many "ready" lines the log at `path` holds.
int ReadyWriters(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::string text;
    std::array<char, 4096> chunk{};
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file))
        text.append(chunk.data(), got);
    std::fclose(file);
    int count = 0;
    for (std::size_t at = text.find("ready "); at != std::string::npos;
         at = text.find("ready ", at + 1))
        ++count;
    return count;
}

// Says it is ready, waits until the other writer has said so too (so that the two write at
// once), then writes `lines` numbered lines, each a little longer than a short one.
int WriteSharedLog(const std::string& tag, long long lines) {
    const auto log = brisk::DebugLogFile();
    if (!log) throw brisk::Error("--share-log needs a diagnostic log");
    brisk::WriteDebugLogLine("ready " + tag);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ReadyWriters(*log) < 2)
        if (std::chrono::steady_clock::now() > giveUp) throw brisk::Error("no second writer");
    const std::string filler(48, tag.empty() ? '-' : tag[0]);
    for (long long i = 0; i < lines; ++i)
        brisk::WriteDebugLogLine("writer " + tag + " line " + std::to_string(i) + " " + filler);
    return 0;
}

} // namespace

int brisk::ProgramStart(int argc, char** argv) {
    // The platform reads --debug-log=FILE itself; it is known here so that it is no error.
    const remote::Flags flags(argc, argv, {"--end", "--share-log", "--lines", "--debug-log"},
                              {"--fail-after-close"});
    if (flags.Has("--share-log"))
        return WriteSharedLog(flags.Text("--share-log"), flags.Count("--lines", 1000));
    if (flags.Has("--end")) {
        staticWitness.log = brisk::DebugLogFile();
        const std::string way = flags.Text("--end");
        const auto ending = Endings.find(way);
        if (ending == Endings.end()) throw brisk::Error("no such end: --end=" + way);
        return ending->second();
    }
    const int code = RunProgram(FailForm);
    if (flags.On("--fail-after-close")) throw brisk::Error("a failure after the window closed");
    return code;
}
