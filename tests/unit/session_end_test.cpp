// The end of the system's session: the program ends in order before the system goes on (a held
// arrow stops, the library's box closes, the window goes, then the end line and exit code 0); when
// the end arrives while a handler waits in a box of its own, its window stays for the handler but
// the end line and the process's end still come before the end returns.
#include "brisk/text.h"
#include "fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace brisk;
using namespace std::chrono_literals;

namespace {

// A component of the window that runs `note` as it is destroyed with it.
class TeardownWitness : public TComponent {
  public:
    TeardownWitness(TComponent* owner, std::function<void()> note)
        : TComponent(owner), note_(std::move(note)) {}
    ~TeardownWitness() override { note_(); }
    std::string ClassName() const override { return "TeardownWitness"; }

  private:
    std::function<void()> note_;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

class SessionEndTest : public CounterWindowTest {
  protected:
    // What had happened when the window went: the teardown's place in the order.
    struct AtTeardown {
        bool pressed;
        bool captured;
        int timers;
        bool boxesClosed;
        std::string log;
        std::optional<int> halted;
    };

    SessionEndTest() {
        std::filesystem::remove(log);
        system->SetEnvironmentVariable("headless_debuglog", log.string());
        Click(Up); // tied, at 2
        TUpDown* upDown = Form1->UpDown1;
        Form1->CreateOwned<TeardownWitness>([this, upDown] {
            bool boxesClosed = true;
            for (const auto& box : system->MessageBoxes())
                boxesClosed = boxesClosed && box.closedByProgram;
            atTeardown = AtTeardown{upDown->PressedButton().has_value(),
                                    headless->MouseCapture() != nullptr,
                                    headless->ActiveTimers(),
                                    boxesClosed,
                                    ReadAll(log),
                                    system->HaltedWith()};
        });
    }
    ~SessionEndTest() override {
        // The window's teardown, where the session did not end it, still notes into this
        // fixture's members: it goes while they are whole.
        platform.reset();
        Form1 = nullptr;
        std::filesystem::remove(log);
    }

    // Holds the up arrow down until its first repeat has stepped to 3.
    void HoldUp() {
        headless->MovePointerToButton(*Form1->UpDown1, Up);
        headless->Press();
        headless->Advance(300ms);
        ASSERT_EQ(Field(), "3");
    }

    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / "decades-test-session-end.log";
    std::optional<AtTeardown> atTeardown;
};

TEST_F(SessionEndTest, AHeldArrowStopsThenTheWindowGoesThenTheEndLineAndExitCodeZero) {
    HoldUp();
    headless->EndSession(true);
    ASSERT_TRUE(atTeardown) << "the window goes before the end returns to the system";
    EXPECT_FALSE(atTeardown->pressed) << "the hold stopped before the window went";
    EXPECT_FALSE(atTeardown->captured);
    EXPECT_EQ(atTeardown->timers, 0);
    EXPECT_EQ(atTeardown->log, "") << "the end line comes after the teardown";
    EXPECT_EQ(atTeardown->halted, std::nullopt) << "and so does the process's end";
    EXPECT_EQ(ReadAll(log), "The program ended with exit code 0\n");
    EXPECT_EQ(system->HaltedWith(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(headless->LivePeers(), 0);
    EXPECT_TRUE(Application->Terminated());
    Form1 = nullptr; // gone with the window
}

// The report of a handler's error is open: the handler has failed and returned already, so the
// end closes the box and finishes inside it, before it returns to the system.
TEST_F(SessionEndTest, TheLibrarysReportClosesAndTheProgramEndsBeforeTheEndReturns) {
    Form1->UpDown1->OnClick = [](TObject*, TUDBtnType) { K = StrToInt("abc"); };
    system->WhileNextMessageBoxOpen([this] {
        headless->EndSession(true);
        EXPECT_TRUE(atTeardown) << "the window went before the end returned";
        EXPECT_EQ(system->HaltedWith(), 0) << "and the process ended";
    });
    Click(Up);
    ASSERT_EQ(system->MessageBoxes().size(), 1u);
    EXPECT_TRUE(system->MessageBoxes()[0].closedByProgram);
    ASSERT_TRUE(atTeardown);
    EXPECT_TRUE(atTeardown->boxesClosed) << "the box closed before the window went";
    EXPECT_EQ(atTeardown->halted, std::nullopt);
    EXPECT_EQ(system->HaltedWith(), 0) << "a box closed by the end is no Cancel";
    EXPECT_EQ(ReadAll(log), "Error in an event handler: \"abc\" is an invalid integer\n"
                            "The program ended with exit code 0\n");
    Form1 = nullptr;
}

// A handler that shows a box of its own is still at work beneath the end: the hold stops, the box
// closes and nothing is torn down under the handler's feet, but the end line is written and the
// process ends inside the end all the same, as the system may cut it off once the end returns.
TEST_F(SessionEndTest, AnEndDuringAHandlersOwnBoxEndsTheProcessBeforeTheEndReturns) {
    std::string seenAfterTheBox;
    Form1->UpDown1->OnClick = [this, &seenAfterTheBox](TObject*, TUDBtnType) {
        MessageBoxRequest request;
        request.Text = "Go on?";
        Services().ShowMessageBox(request);
        if (!atTeardown) seenAfterTheBox = Form1->Edit1->Text();
    };
    system->WhileNextMessageBoxOpen([this] {
        headless->EndSession(true);
        EXPECT_FALSE(atTeardown) << "torn down under the handler's feet";
        EXPECT_EQ(ReadAll(log), "The program ended with exit code 0\n") << "inside the end";
        EXPECT_EQ(system->HaltedWith(), 0) << "the process ended inside the end";
        EXPECT_EQ(Form1->UpDown1->PressedButton(), std::nullopt) << "the hold stopped first";
    });
    headless->MovePointerToButton(*Form1->UpDown1, Up);
    headless->Press();
    headless->Advance(300ms); // the first repeat steps to 3 and its handler shows the box
    ASSERT_EQ(system->MessageBoxes().size(), 1u);
    EXPECT_TRUE(system->MessageBoxes()[0].closedByProgram);
    // The headless process goes on past its end; what follows is the process's, not the system's.
    EXPECT_EQ(seenAfterTheBox, "3") << "the handler's window was whole";
    EXPECT_EQ(headless->ActiveTimers(), 0);
    EXPECT_TRUE(Application->Terminated());
    headless->Advance(2s);
    headless->Release();
    EXPECT_EQ(Field(), "3") << "no step after the end";
    EXPECT_EQ(ReadAll(log), "The program ended with exit code 0\n") << "one end line";
}

TEST_F(SessionEndTest, AnEndCalledOffChangesNothing) {
    HoldUp();
    headless->EndSession(false);
    headless->Advance(300ms);
    EXPECT_EQ(Field(), "4") << "the hold goes on";
    EXPECT_EQ(Form1->UpDown1->PressedButton(), Up);
    headless->Release();
    EXPECT_EQ(Field(), "5");
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(atTeardown);
    EXPECT_EQ(system->HaltedWith(), std::nullopt);
    EXPECT_EQ(ReadAll(log), "");
}
