// Start-up, the event loop, and the report of errors that escape event handlers.
#include "brisk/debug_log.h"
#include "brisk/errors.h"
#include "brisk/file_name.h"
#include "brisk/text.h"
#include "fixture.h"
#include "start.h"

#include <cstdio>
#include <filesystem>

using namespace brisk;

// Drives the whole application through a headless back end and checks what a user, the log and the
// process exit would see. The tests share the globals Application, Form1 and K with the program,
// while the fixture's headless pointer plays the pointer, clock and posted tasks, and system plays
// the message boxes, environment and exit. Reports open while the failing click or task is still
// running, so answers, callbacks and log settings have to be in place before the action that
// fails. Replacing the platform refills both pointers, and whatever was set on the former system
// has to be set again.
TEST_F(HeadlessTest, ProgramStartsShowsItsWindowAndEndsWhenItCloses) {
    headless->Post([] {
        EXPECT_TRUE(Form1->Visible());
        Form1->CloseRequestedBySystem();
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(RequireDerivedFormResource);
    EXPECT_EQ(headless->IconsLoaded(), std::vector<std::string>{"MAINICON"});
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_FALSE(headless->LoopRanDry()) << "the loop ended by termination";
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(HeadlessTest, MissingDefinitionIsAnErrorWhenRequired) {
    // A back end whose executable carries no definition.
    platform.reset();
    // Unlike ShippedHeadlessPlatform, this platform comes without the form's definition, so
    // CreateForm finds no resource for TForm1. The call also points headless and system at the new
    // back end's objects.
    platform = headless::MakeHeadlessPlatform(headless, system);
    RequireDerivedFormResource = true;
    try {
        Application->CreateForm(Form1);
        FAIL();
    } catch (const ResourceNotFound& e) {
        EXPECT_STREQ(e.what(), "Form resource TForm1 not found. For resourceless forms CreateNew "
                               "constructor must be used. See the global variable "
                               "RequireDerivedFormResource.");
    }
    // A failed CreateForm must leave the global null, so no caller can reach a half-built form
    // through it.
    EXPECT_EQ(Form1, nullptr);
    RequireDerivedFormResource = false;
    Application->CreateForm(Form1);
    EXPECT_EQ(Form1->ComponentCount(), 0) << "without the requirement, an empty form";
}

TEST(Platform, InitializeRefusesWithoutABackEnd) {
    Platform platform(nullptr, nullptr);
    EXPECT_THROW(Application->Initialize(), Error);
}

// A window whose handler fails the way a bad number in the field would.
class FailingHandlerTest : public CounterWindowTest {
  protected:
    FailingHandlerTest() {
        // This click has to come before the failing handler is installed: the real handler ties
        // the field, sets K to 2 and writes the caption, which gives later checks a known state to
        // compare with.
        Click(TUDBtnType::btNext); // 2, "Перший десяток"
        // StrToInt throws before the assignment takes place, so K keeps its earlier value.
        Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { K = StrToInt("abc"); };
        // The report's title and the name of the log's environment variable both follow the stem
        // of this path, "decades".
        system->SetExecutablePath("C:\\Program Files\\Decades\\decades.exe");
    }
};

TEST_F(FailingHandlerTest, ReportIsABoxWithOkAndCancel) {
    system->QueueMessageBoxAnswer(MessageBoxResult::Ok);
    Click(TUDBtnType::btNext);
    ASSERT_EQ(system->MessageBoxes().size(), 1u);
    const auto& box = system->MessageBoxes()[0];
    EXPECT_EQ(box.title, "decades");
    // The full stop after "integer" is added by the report; the error's own message has none, as
    // the log lines further down show.
    EXPECT_EQ(box.text, "\"abc\" is an invalid integer.\n\n"
                        "Press OK to ignore and risk data corruption.\n"
                        "Press Cancel to kill the program.");
    EXPECT_EQ(box.buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(box.icon, MessageBoxIcon::Error);
    EXPECT_TRUE(box.ownedByForm);
    // OK: the program goes on with the state the handler left.
    EXPECT_EQ(system->HaltedWith(), std::nullopt);
    EXPECT_FALSE(Application->Terminated());
    // The step happens before the handler runs: the position goes from 2 to 3 and the tied field
    // shows it, while K and the caption still hold what the first click left.
    EXPECT_EQ(Field(), "3");
    EXPECT_EQ(K, 2);
    EXPECT_EQ(Caption(), "Перший десяток");
}

TEST_F(FailingHandlerTest, CancelEndsTheProgramWithAFailureCode) {
    system->QueueMessageBoxAnswer(MessageBoxResult::Cancel);
    Click(TUDBtnType::btNext);
    EXPECT_EQ(system->HaltedWith(), TApplication::ExitCodeOnCancel);
    EXPECT_NE(TApplication::ExitCodeOnCancel, 0);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FailingHandlerTest, FailureDuringARepeatEndsThePress) {
    headless->MovePointerToButton(*Form1->UpDown1, TUDBtnType::btNext);
    headless->Press();
    // The first repeat of a held button is due 300 ms after the press, so exactly one handler call
    // has failed by now.
    headless->Advance(std::chrono::milliseconds(300));
    EXPECT_EQ(system->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->ActiveTimers(), 0) << "no repeats pile up boxes behind the report";
    // The button is still down. A hold left running would have repeated at 575 ms, 825 ms and
    // onwards, adding a box each time.
    headless->Advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(system->MessageBoxes().size(), 1u);
}

// The report opens over a press already ended, and its owner takes no input behind it: a click
// there opens no second report from behind the first.
TEST_F(FailingHandlerTest, TheReportOpensWithTheHoldEndedAndTakesTheInput) {
    // Each default is the opposite of what is expected, so the test also fails if the callback
    // never runs.
    struct {
        bool pressed = true;
        bool captured = true;
        int timers = -1;
    } whileOpen;
    system->WhileNextMessageBoxOpen([&] {
        // The state is sampled before the click below, which could otherwise change what is being
        // measured.
        whileOpen = {Form1->UpDown1->PressedButton().has_value(),
                     headless->MouseCapture() != nullptr, headless->ActiveTimers()};
        Click(TUDBtnType::btNext);
    });
    headless->MovePointerToButton(*Form1->UpDown1, TUDBtnType::btNext);
    headless->Press();
    headless->Advance(std::chrono::milliseconds(300)); // the first repeat's handler fails
    headless->Release();
    EXPECT_FALSE(whileOpen.pressed);
    EXPECT_FALSE(whileOpen.captured) << "the mouse is given back before the box";
    EXPECT_EQ(whileOpen.timers, 0) << "no repeat behind the box";
    EXPECT_EQ(system->MessageBoxes().size(), 1u) << "a click behind the report";
}

// A box the program closed itself is answered OK, and an answer queued for a later box waits for
// that box.
TEST_F(HeadlessTest, ABoxClosedByTheProgramLeavesTheQueuedAnswerToTheNextBox) {
    system->QueueMessageBoxAnswer(MessageBoxResult::Cancel);
    system->WhileNextMessageBoxOpen([this] { system->CloseOpenMessageBoxes(); });
    const MessageBoxRequest request;
    EXPECT_EQ(Services().ShowMessageBox(request), MessageBoxResult::Ok);
    // The callback served the first box only, so this one takes the Cancel that was still queued.
    EXPECT_EQ(Services().ShowMessageBox(request), MessageBoxResult::Cancel);
}

TEST_F(FailingHandlerTest, MessageEndingInAFullStopGetsNoSecond) {
    Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { throw Error("Already said."); };
    // The tasks run in the order posted once Run starts: two failures, then the close request that
    // ends the loop. Reaching the third shows that a reported error does not stop the loop.
    headless->Post([] { Form1->UpDown1->Step(TUDBtnType::btNext); });
    // A thrown value that is no exception object carries no message, so the report falls back to a
    // fixed text.
    headless->Post([] { throw 42; });
    headless->Post([] { Form1->CloseRequestedBySystem(); });
    Application->Run();
    ASSERT_EQ(system->MessageBoxes().size(), 2u);
    // "Already said." is 13 characters, and with the two line breaks 15, so a second full stop
    // would show up within the compared part.
    EXPECT_EQ(system->MessageBoxes()[0].text.substr(0, 15), "Already said.\n\n");
    EXPECT_EQ(system->MessageBoxes()[1].text.substr(0, 16), "Unknown error.\n\n");
}

// A log file's lines, each followed by "|".
std::string LogLines(const std::filesystem::path& path) {
    // A file that does not exist reads as no lines and gives an empty string, not an error.
    std::ifstream file(path);
    std::string line, all;
    while (std::getline(file, line))
        all += line + "|";
    return all;
}

TEST_F(FailingHandlerTest, ReportGoesToTheDebugLogNamedByArgumentOrEnvironment) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto fromArgument = dir / "decades-test-arg.log";
    const auto fromEnvironment = dir / "decades-test-env.log";
    // Reports are appended, so lines left by an interrupted run would break the exact comparisons
    // below.
    std::filesystem::remove(fromArgument);
    std::filesystem::remove(fromEnvironment);

    system->SetEnvironmentVariable("decades_debuglog", fromEnvironment.string());
    Click(TUDBtnType::btNext);
    // The last of several arguments wins, and an argument wins over the environment. The path is
    // looked up for each report, so the second click goes to the new file and the first file keeps
    // its single line.
    system->SetCommandLine({"--debug-log=ignored.log", "--debug-log=" + fromArgument.string()});
    Click(TUDBtnType::btNext);

    EXPECT_EQ(LogLines(fromEnvironment),
              "Error in an event handler: \"abc\" is an invalid integer|");
    EXPECT_EQ(LogLines(fromArgument), "Error in an event handler: \"abc\" is an invalid integer|");
    EXPECT_FALSE(std::filesystem::exists("ignored.log"));
    std::filesystem::remove(fromArgument);
    std::filesystem::remove(fromEnvironment);
}

// An immediate end (Cancel) writes the end line right before the process is ended, once; the
// platform's teardown writes none, since the process entry writes it after every object of ours.
TEST_F(FailingHandlerTest, EndLineOnlyForAnImmediateEnd) {
    const auto log = std::filesystem::temp_directory_path() / "decades-test-end.log";
    const std::string report = "Error in an event handler: \"abc\" is an invalid integer|";
    for (const auto answer : {MessageBoxResult::Ok, MessageBoxResult::Cancel}) {
        const std::string expected = answer == MessageBoxResult::Ok
                                         ? report
                                         : report + "The program ended with exit code 1|";
        std::filesystem::remove(log);
        platform.reset(); // one platform at a time
        // The new system knows nothing of the constructor's executable path, hence the variable
        // name headless_debuglog below instead of decades_debuglog.
        platform = ShippedHeadlessPlatform(headless, system);
        Application->CreateForm(Form1);
        Form1->Show();
        Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { K = StrToInt("abc"); };
        system->SetEnvironmentVariable("headless_debuglog", log.string());
        system->QueueMessageBoxAnswer(answer);
        Click(TUDBtnType::btNext);
        EXPECT_EQ(LogLines(log), expected) << "a halted program's line comes before its end";
        // Teardown happens inside the loop so that the log can be read after it; system must not
        // be used again until the next round refills it.
        platform.reset();
        EXPECT_EQ(LogLines(log), expected) << "and nothing after it";
    }
    std::filesystem::remove(log);
}

// An error that escaped the program's start is reported and ends the program with code 1: in a
// box while someone may still answer, in the log alone once the window has closed.
TEST_F(HeadlessTest, EscapedErrorIsReportedAndEndsWithOne) {
    const auto log = std::filesystem::temp_directory_path() / "decades-test-escaped.log";
    std::filesystem::remove(log);
    system->SetEnvironmentVariable("headless_debuglog", log.string());
    const auto escaped = std::make_exception_ptr(Error("no window"));
    // The error is handed over as an exception pointer, and the exit code comes back as the result
    // for the caller to end with.
    EXPECT_EQ(Application->ReportEscapedError(escaped), TApplication::ExitCodeOnEscapedError);
    ASSERT_EQ(system->MessageBoxes().size(), 1u);
    // The box shows the bare message with an OK button alone: unlike after a handler's error,
    // there is no program left to continue, so no choice is offered.
    EXPECT_EQ(system->MessageBoxes()[0].text, "no window");
    EXPECT_EQ(system->MessageBoxes()[0].buttons, MessageBoxButtons::Ok);

    Application->Terminate();
    EXPECT_EQ(Application->ReportEscapedError(escaped), TApplication::ExitCodeOnEscapedError);
    EXPECT_EQ(system->MessageBoxes().size(), 1u) << "no box once the window has closed";
    // Both calls write their line, with or without a box, so the log is complete even when nobody
    // could be asked.
    EXPECT_EQ(LogLines(log), "Error that ended the program: no window|"
                             "Error that ended the program: no window|");
    EXPECT_EQ(system->HaltedWith(), std::nullopt) << "the end is the process entry's";
    std::filesystem::remove(log);
}

TEST(DebugLog, PathAndStem) {
    // Both kinds of slash end the directory part, whichever system the test runs on.
    EXPECT_EQ(ExecutableStem("C:\\apps\\decades.exe"), "decades");
    // Only the last extension is dropped, so "a.b.exe" gives "a.b".
    EXPECT_EQ(ExecutableStem("/usr/bin/a.b.exe"), "a.b");
    EXPECT_EQ(ExecutableStem("noext"), "noext");
    EXPECT_EQ(DebugLogPath({}, std::nullopt), std::nullopt);
    // An empty variable counts as unset and leaves logging off.
    EXPECT_EQ(DebugLogPath({}, std::string("")), std::nullopt);
    // An empty argument names no file, so the environment's path is used.
    EXPECT_EQ(DebugLogPath({"--debug-log="}, std::string("env.log")), "env.log");
    EXPECT_EQ(DebugLogPath({"--debug-log=a", "x", "--debug-log=b"}, std::string("e")), "b");
}
