// A shown form with a field, a caption and a spin control, on the window system under test; each
// control counts what reached it, so that a test sees both what the core holds and how often it
// heard of it.
#pragma once

#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"
#include "window_system_under_test.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace brisk {
// An arrow as a failure shows it.
inline void PrintTo(TUDBtnType button, std::ostream* os) {
    *os << (button == TUDBtnType::btNext ? "btNext" : "btPrev");
}
} // namespace brisk

namespace conformance {

// A control that counts its text changes, the ends of its modes (the mouse lost among them) and
// its window's reports of its bounds and its text.
template <class Control> class Counting : public Control {
  public:
    using Control::Control;
    int texts = 0;
    int modeEnds = 0;
    int boundsReports = 0;
    int textReports = 0;
    void BoundsChangedBySystem(const brisk::TRect& bounds) override {
        ++boundsReports;
        Control::BoundsChangedBySystem(bounds);
    }
    void TextChangedBySystem(std::string_view text) override {
        ++textReports;
        Control::TextChangedBySystem(text);
    }
    void EndMode() override {
        ++modeEnds;
        Control::EndMode();
    }

  protected:
    void ReactToTextChange() override {
        ++texts;
        Control::ReactToTextChange();
    }
};

// What the listeners of each control heard.
class Heard final : public brisk::ControlListener {
  public:
    struct Changes {
        int moves = 0;
        int shows = 0;
        int enables = 0;
    };
    Changes& Of(const brisk::TControl& c) { return changes_[&c]; }
    void ControlMoved(brisk::TControl& c) override { ++changes_[&c].moves; }
    void ControlVisibleChanged(brisk::TControl& c) override { ++changes_[&c].shows; }
    void ControlEnabledChanged(brisk::TControl& c) override { ++changes_[&c].enables; }

  private:
    std::map<const brisk::TControl*, Changes> changes_;
};

// Bounds as a failure shows them: "left,top widthxheight".
std::string Describe(const brisk::TRect& r);

class ContractTest : public ::testing::Test {
  protected:
    ContractTest();

    // The window and the core hold the same bounds.
    void ExpectSameBounds(const brisk::TControl& c) {
        EXPECT_EQ(Describe(windows->WindowBounds(c)), Describe(c.BoundsRect())) << c.Name();
    }

    // How often the window of one of the fixture's controls told it its bounds so far.
    int BoundsReports(const brisk::TControl& c) const;

    static constexpr brisk::TRect FormPlace{140, 110, 440, 310};

    std::unique_ptr<WindowSystemUnderTest> windows = MakeWindowSystemUnderTest();
    Heard heard;
    std::unique_ptr<Counting<brisk::TForm>> form =
        std::make_unique<Counting<brisk::TForm>>(nullptr);
    Counting<brisk::TEdit>& edit;
    Counting<brisk::TLabel>& label;
    Counting<brisk::TUpDown>& spin;
};

// The contract's points, one suite each: a test's full name is the point it holds.
class Bounds : public ContractTest {};
class Form : public ContractTest {};
class Visible : public ContractTest {};
class Enabled : public ContractTest {};
class Text : public ContractTest {};
class Echo : public ContractTest {};
class Report : public ContractTest {};
class Capture : public ContractTest {};
class Press : public ContractTest {};
class WakeUp : public ContractTest {};
class Hover : public ContractTest {};

} // namespace conformance
