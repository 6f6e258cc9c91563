// A handler may free what raised its event (the spin control, the tied field, the whole window)
// or end the application; every path by which an event reaches a handler stays sound. Run under
// the sanitizers, a use of freed memory fails these tests. What is freed during an event goes when
// the outermost event ends, with whatever its end releases in turn.
#include "brisk/event_scope.h"
#include "fixture.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace brisk;
using namespace std::chrono_literals;

namespace {

enum class Victim { SpinControl, Field, Window, Application };
enum class Path { Click, Changing, ChangingEx, RepeatTick, ArrowKey };

std::string Describe(const ::testing::TestParamInfo<std::tuple<Path, Victim>>& info) {
    static const char* const paths[] = {"Click", "OnChanging", "OnChangingEx", "RepeatTick",
                                        "ArrowKey"};
    static const char* const victims[] = {"FreesTheSpinControl", "FreesTheField", "FreesTheWindow",
                                          "EndsTheApplication"};
    const auto [path, victim] = info.param;
    return std::string(paths[static_cast<int>(path)]) + victims[static_cast<int>(victim)];
}

} // namespace

class HandlerFreesTest : public CounterWindowTest,
                         public ::testing::WithParamInterface<std::tuple<Path, Victim>> {
  protected:
    HandlerFreesTest() {
        Click(Up); // tied, at 2
        upDown = Form1->UpDown1;
    }

    void Free(Victim victim) {
        switch (victim) {
        case Victim::SpinControl:
            Form1->DestroyOwned(*Form1->UpDown1);
            break;
        case Victim::Field:
            Form1->DestroyOwned(*Form1->Edit1);
            break;
        case Victim::Window:
            Application->DestroyOwned(*Form1);
            break;
        case Victim::Application:
            Application->Terminate();
            break;
        }
    }

    // The handler frees its victim once, then goes on using its own captured state: the
    // function object must outlive the call that runs it.
    void InstallHandler(Path path, Victim victim) {
        auto work = [this, victim, freed = false, &runs = runs]() mutable {
            if (!freed) Free(victim);
            freed = true;
            ++runs;
        };
        switch (path) {
        case Path::Changing:
            upDown->OnChanging = [work](TObject*, bool&) mutable { work(); };
            break;
        case Path::ChangingEx:
            upDown->OnChangingEx = [work](TObject*, bool&, std::int16_t, TUpDownDirection) mutable {
                work();
            };
            break;
        default:
            upDown->OnClick = [work](TObject*, TUDBtnType) mutable { work(); };
            break;
        }
    }

    void Raise(Path path) {
        switch (path) {
        case Path::RepeatTick:
            headless->MovePointerToButton(*upDown, Up);
            headless->Press();
            headless->Advance(300ms);
            break;
        case Path::ArrowKey:
            headless->PressKey(Key::Up);
            break;
        default:
            Click(Up);
            break;
        }
    }

    TUpDown* upDown = nullptr;
    int runs = 0;
};

TEST_P(HandlerFreesTest, EventEndsSoundlyAndTheVictimIsGone) {
    const auto [path, victim] = GetParam();
    InstallHandler(path, victim);
    Raise(path);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(system->MessageBoxes().empty());

    switch (victim) {
    case Victim::SpinControl:
        EXPECT_EQ(Form1->FindComponent("UpDown1"), nullptr);
        EXPECT_EQ(headless->ActiveTimers(), 0) << "a freed control's repeat is over";
        EXPECT_TRUE(headless->PressKey(Key::Up)) << "the field's keys are its own again";
        break;
    case Victim::Field:
        EXPECT_EQ(Form1->FindComponent("Edit1"), nullptr);
        EXPECT_EQ(upDown->Associate(), nullptr);
        break;
    case Victim::Window:
        EXPECT_EQ(Application->ComponentCount(), 0);
        EXPECT_EQ(Application->MainForm(), nullptr);
        EXPECT_TRUE(Application->Terminated()) << "with its main window gone, the program ends";
        Form1 = nullptr;
        break;
    case Victim::Application:
        EXPECT_TRUE(Application->Terminated());
        break;
    }
    // Whatever is left goes on working: more time, the release, another key.
    headless->Advance(1000ms);
    headless->Release();
    headless->PressKey(Key::Down);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, HandlerFreesTest,
                         ::testing::Combine(::testing::Values(Path::Click, Path::Changing,
                                                              Path::ChangingEx, Path::RepeatTick,
                                                              Path::ArrowKey),
                                            ::testing::Values(Victim::SpinControl, Victim::Field,
                                                              Victim::Window, Victim::Application)),
                         Describe);

namespace {

// Hears of a control's end.
struct EndListener final : ControlListener {
    bool ended = false;
    void ControlDestroying(TControl&) override { ended = true; }
};

// A component that releases the next one of its chain when it goes, as one that owns others
// through its owner does; counts the links freed.
class ChainLink final : public TComponent {
  public:
    ChainLink(TComponent* owner, ChainLink* next, int& freed)
        : TComponent(owner), next_(next), freed_(freed) {}
    ~ChainLink() override {
        ++freed_;
        if (next_) Owner()->DestroyOwned(*next_);
    }
    std::string ClassName() const override { return "ChainLink"; }

  private:
    ChainLink* next_;
    int& freed_;
};

} // namespace

// An event inside another (a handler that raises one): what the inner one frees leaves its owner
// at once, but the outer handler may still be using it, so it goes when the outermost event ends.
TEST_F(HeadlessTest, WhatAnInnerEventFreesLivesUntilTheOutermostEventEnds) {
    EndListener listener;
    TForm form(nullptr);
    auto& edit = form.CreateOwned<TEdit>();
    edit.AddListener(listener);
    {
        EventScope outer;
        {
            EventScope inner;
            form.DestroyOwned(edit);
        }
        EXPECT_EQ(form.ComponentCount(), 0) << "it left its owner at once";
        EXPECT_FALSE(listener.ended) << "freed while the outer event still runs";
    }
    EXPECT_TRUE(listener.ended);
}

// A handler frees a component whose end releases another, whose end releases the next...: every
// one released while the list is being freed is freed with it when the event ends, and the list
// growing under the freeing touches no freed memory (run under the sanitizers).
TEST_F(CounterWindowTest, WhatAComponentReleasesAsItGoesIsFreedWhenTheEventEnds) {
    constexpr int links = 40; // more than the list has room for before it grows
    int freed = 0;
    ChainLink* head = nullptr;
    for (int i = 0; i < links; ++i)
        head = &Form1->CreateOwned<ChainLink>(head, freed);
    const int components = Form1->ComponentCount();
    Form1->UpDown1->OnClick = [&](TObject*, TUDBtnType) { Form1->DestroyOwned(*head); };
    Click(Up);
    EXPECT_EQ(freed, links);
    EXPECT_EQ(Form1->ComponentCount(), components - links);
}

// A listener told of a control's end sees the whole control, not what is left of its base.
TEST_F(HeadlessTest, ListenersHearOfTheEndWhileTheControlIsWhole) {
    struct Listener final : ControlListener {
        std::string seen;
        void ControlDestroying(TControl& control) override {
            auto* field = dynamic_cast<TEdit*>(&control);
            seen = field ? field->Text() : "no longer a field";
        }
    } listener;
    TForm form(nullptr);
    form.HandleNeeded();
    auto& edit = form.CreateOwned<TEdit>();
    edit.SetParent(&form);
    headless->SetText(edit, "typed");
    edit.AddListener(listener);
    form.DestroyOwned(edit);
    EXPECT_EQ(listener.seen, "typed");
}

// What an event released is freed when it ends, and the list that held it is emptied: 20,000
// events that each make a field with its window and free it leave the heap as it was. The heap is
// read from the C library, where it tells (glibc, not under the sanitizers' allocator). Elsewhere
// the test is left out rather than skipped: a skip ends a 32-bit Windows test program under Wine
// with signal 11 before its summary, as a GoogleTest program of three plain tests, one skipped and
// none of our code, does on this machine's Wine.
#if defined(__GLIBC__)
TEST_F(CounterWindowTest, EventsThatMakeAndFreeAControlLeaveTheHeapFlat) {
    auto event = [] {
        brisk::Deliver([] {
            auto& edit = Form1->CreateOwned<TEdit>();
            edit.SetParent(Form1);
            Form1->DestroyOwned(edit);
        });
    };
    // Blocks in the heap and large blocks mapped on their own.
    auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    for (int i = 0; i < 1000; ++i)
        event();
    const auto before = inUse();
    for (int i = 0; i < 20000; ++i)
        event();
    const auto after = inUse();
    EXPECT_LE(after, before + 16 * 1024) << "bytes in use grew from " << before << " to " << after;
    EXPECT_EQ(headless->LivePeers(), 4);
}
#endif

TEST_F(HeadlessTest, ControlBeingDestroyedGetsNoNewWindow) {
    // A listener moves the dying field, which has no window yet, into a shown form.
    struct MoveInto final : ControlListener {
        TWinControl* to = nullptr;
        void ControlDestroying(TControl& control) override { control.SetParent(to); }
    } listener;
    TForm shown(nullptr);
    shown.Show();
    TForm owner(nullptr);
    auto& edit = owner.CreateOwned<TEdit>();
    listener.to = &shown;
    edit.AddListener(listener);
    const int made = headless->PeersMade();
    owner.DestroyOwned(edit);
    EXPECT_EQ(headless->PeersMade(), made);
    EXPECT_TRUE(shown.Controls().empty());
}

// The field's window is made anew when the field moves to another window; what the person typed
// goes with it, not only the text last set by code.
TEST_F(HeadlessTest, TypedTextSurvivesANewWindowForTheField) {
    TForm first(nullptr);
    TForm second(nullptr);
    first.HandleNeeded();
    second.HandleNeeded();
    auto& edit = first.CreateOwned<TEdit>();
    edit.SetParent(&first);
    edit.SetText("set by code");
    headless->SetText(edit, "typed");
    edit.SetParent(&second);
    EXPECT_EQ(edit.Text(), "typed");
    ASSERT_NE(headless->StateOf(edit), nullptr);
    EXPECT_EQ(headless->StateOf(edit)->text, "typed");
}

// A handler may move the spin control into another window, or out of every window, while the
// control's own window is handling the input that ran it. That window goes from the screen at
// once but its object lives until the event is over (under the sanitizers, a use of freed memory
// fails this); the control's new window shows it in its new place.
namespace {
enum class Input { Release, ArrowKey, DefaultAction };
enum class Destination { AnotherWindow, NoWindow };
} // namespace

class HandlerMovesTheSpinControlTest
    : public CounterWindowTest,
      public ::testing::WithParamInterface<std::tuple<Input, Destination>> {
  protected:
    HandlerMovesTheSpinControlTest() : other(nullptr) {
        other.SetBounds(600, 600, 200, 100); // beside the counter window, not over it
        other.Show();
        headless->Activate(*Form1); // back to the counter window, whose field takes the keys
        Click(Up);                  // tied, at 2
    }
    TForm other;
};

TEST_P(HandlerMovesTheSpinControlTest, ItsOldWindowGoesAndItsNewOneShowsIt) {
    const auto [input, destination] = GetParam();
    TUpDown& upDown = *Form1->UpDown1;
    TWinControl* newParent = destination == Destination::AnotherWindow ? &other : nullptr;
    int runs = 0;
    upDown.OnClick = [&](TObject*, TUDBtnType) {
        if (runs++ == 0) upDown.SetParent(newParent);
    };
    switch (input) {
    case Input::Release:
        Click(Up);
        break;
    case Input::ArrowKey:
        EXPECT_FALSE(headless->PressKey(Key::Up)) << "the key was taken";
        break;
    case Input::DefaultAction:
        EXPECT_TRUE(headless->DoDefaultAction(upDown, 1));
        break;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(system->MessageBoxes().empty());
    EXPECT_EQ(upDown.Parent(), newParent);
    const auto* shown = headless->StateOf(upDown);
    if (newParent) {
        ASSERT_NE(shown, nullptr) << "a new window in the new parent";
        EXPECT_EQ(shown->bounds, upDown.BoundsRect());
    } else {
        EXPECT_EQ(shown, nullptr) << "no window outside every window";
    }
    EXPECT_EQ(headless->ActiveTimers(), 0);
    // The rest goes on working.
    headless->Release();
    headless->PressKey(Key::Down);
    headless->Advance(1000ms);
}

namespace {
std::string DescribeMove(const ::testing::TestParamInfo<std::tuple<Input, Destination>>& info) {
    static const char* const inputs[] = {"Release", "ArrowKey", "DefaultAction"};
    static const char* const destinations[] = {"IntoAnotherWindow", "OutOfEveryWindow"};
    const auto [input, destination] = info.param;
    return std::string(inputs[static_cast<int>(input)]) +
           destinations[static_cast<int>(destination)];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    EveryInput, HandlerMovesTheSpinControlTest,
    ::testing::Combine(::testing::Values(Input::Release, Input::ArrowKey, Input::DefaultAction),
                       ::testing::Values(Destination::AnotherWindow, Destination::NoWindow)),
    DescribeMove);
