// The monkey's actions drawn from its seed, and each one described for the log.
#include "actions.h"

#include "remote/text_encoding.h"

#include <array>
#include <cstdio>

namespace monkey {
namespace {

// Turns a seeded random stream into the monkey's actions and puts each into words for the log.
// DrawAction wraps the caller's generator in a Draw, picks a kind by weight, then fills in the
// fields that kind needs, leaving the others at their defaults. The order and number of draws are
// part of what a seed means: adding, dropping or moving one changes the actions that follow it.
// Describe and MayStep only read a finished action, so they can be called without disturbing the
// stream.
struct Weighted {
    ActionKind kind;
    // A share relative to the sum of the weights, which DrawKind works out itself. They now add up
    // to 100, so each reads as a percentage.
    int weight;
};

// Clicks most, changes from outside now and then; what hides or disables the field is undone
// more often than done, so that most input lands on a live control.
constexpr std::array kWeights{
    Weighted{ActionKind::Click, 30},      Weighted{ActionKind::EdgeClick, 3},
    Weighted{ActionKind::OtherClick, 4},  Weighted{ActionKind::DoubleClick, 8},
    Weighted{ActionKind::Hold, 6},        Weighted{ActionKind::Key, 12},
    Weighted{ActionKind::Type, 8},        Weighted{ActionKind::FieldMove, 4},
    Weighted{ActionKind::FieldSize, 3},   Weighted{ActionKind::FieldHide, 2},
    Weighted{ActionKind::FieldShow, 4},   Weighted{ActionKind::FieldDisable, 2},
    Weighted{ActionKind::FieldEnable, 4}, Weighted{ActionKind::FieldSetText, 4},
    Weighted{ActionKind::Hover, 6},
};

// The arrow keys, and Tab, which goes through the window's tab order.
constexpr std::array<WORD, 5> kKeys{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_TAB};
// Modifiers are tried in this order, which is also their order in the log, as in "Shift+Ctrl+Up".
constexpr std::array<WORD, 3> kModifiers{VK_SHIFT, VK_CONTROL, VK_MENU};
constexpr std::array kOtherButtons{remote::Button::Right, remote::Button::Middle,
                                   remote::Button::Side1, remote::Button::Side2};
// What a person types or another program sets: digits, letters, blanks, signs and separators.
constexpr std::wstring_view kCharacters = L"0123456789 abcxyzAZ-+,.\u00a0\u0456";
// Characters beyond the first 65,536 (an emoji, a rare CJK character), which the keyboard sends
// in two halves.
constexpr std::array<std::wstring_view, 2> kBeyondFirstPlane{L"\U0001F600", L"\U00020BB7"};

// Holds the generator by reference, so draws advance the caller's stream and the next action goes
// on from there. The generator must outlive it.
class Draw {
  public:
    explicit Draw(std::mt19937_64& random) : random_(random) {}
    // Both ends are included, so a draw for an array index must stop at its size less one.
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    // From 0 up to but not including 1, so Chance(0) is never true.
    double Fraction() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
    bool Chance(double p) { return Fraction() < p; }
    // The length is drawn once, from 0 to maxLength, so the text can be empty. A number replaces
    // the characters only after they were drawn, and its length doesn't depend on maxLength.
    std::wstring Text(int maxLength) {
        std::wstring text;
        for (int n = Between(0, maxLength); n > 0; --n)
            text += kCharacters[static_cast<std::size_t>(Between(0, kCharacters.size() - 1))];
        // Numbers most of the time, so that steps read numbers as often as anything else.
        if (Chance(0.5)) text = std::to_wstring(Between(-5, 40));
        return text;
    }

  private:
    std::mt19937_64& random_;
};

ActionKind DrawKind(Draw& draw) {
    int total = 0;
    for (const auto& w : kWeights)
        total += w.weight;
    // The pick walks down the table, losing each weight it passes: 35 less 30 for Click is 5, less
    // 3 for EdgeClick is 2, which is below 4 and gives OtherClick.
    int pick = draw.Between(0, total - 1);
    for (const auto& w : kWeights) {
        if (pick < w.weight) return w.kind;
        pick -= w.weight;
    }
    // Not reached while the weights are positive, since the pick is below their sum.
    return ActionKind::Click;
}

const char* ButtonName(remote::Button button) {
    switch (button) {
    case remote::Button::Right:
        return "right";
    case remote::Button::Middle:
        return "middle";
    case remote::Button::Side1:
        return "side1";
    case remote::Button::Side2:
        return "side2";
    case remote::Button::Left:
        break;
    }
    return "left";
}

std::string KeyName(WORD key) {
    switch (key) {
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    case VK_TAB:
        return "Tab";
    case VK_SHIFT:
        return "Shift";
    case VK_CONTROL:
        return "Ctrl";
    case VK_MENU:
        return "Alt";
    default:
        return "key " + std::to_string(key);
    }
}

// Two fractions as a pair, to two places.
std::string Pair(double a, double b) {
    // Rounding is for the log only: 0.999 shows as 1.00, so the exact point comes back only by
    // replaying the seed.
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", a, b);
    return text;
}

} // namespace

Action DrawAction(std::mt19937_64& random) {
    Draw draw(random);
    Action a;
    a.kind = DrawKind(draw);
    // Arrow and point are drawn for all kinds, also for those that don't use them, such as the
    // field changes.
    a.up = draw.Chance(0.5);
    a.x = draw.Fraction();
    a.y = draw.Fraction();
    switch (a.kind) {
    case ActionKind::OtherClick:
        a.button = kOtherButtons[static_cast<std::size_t>(draw.Between(0, 3))];
        break;
    case ActionKind::Hold:
        // The whole time of the press. With moveOff it is split in three: 1000 ms gives 333 on the
        // arrow, 333 off it and 334 back on it.
        a.holdMs = draw.Between(50, 1500);
        a.moveOff = draw.Chance(0.4);
        a.releaseOff = draw.Chance(0.25);
        break;
    case ActionKind::Hover:
        // Spent on each arrow visited, so a hover over both can rest for up to 800 ms.
        a.restMs = draw.Between(20, 400);
        a.otherArrow = draw.Chance(0.5);
        a.offForm = draw.Chance(0.3);
        break;
    // The chance is drawn before the key is looked at, so a key action takes three modifier draws
    // whichever key it has.
    case ActionKind::Key:
        a.key = kKeys[static_cast<std::size_t>(draw.Between(0, 4))];
        // Tab goes back with Shift; with Ctrl or Alt it is the system's, which goes to another
        // window.
        for (WORD modifier : kModifiers)
            if (draw.Chance(0.2) && (a.key != VK_TAB || modifier == VK_SHIFT))
                a.modifiers.push_back(modifier);
        break;
    case ActionKind::Type:
        a.text = draw.Text(6);
        if (draw.Chance(0.3)) {
            // The position may equal the size, which appends, and is 0 for an empty text.
            const auto at =
                static_cast<std::size_t>(draw.Between(0, static_cast<int>(a.text.size())));
            a.text.insert(at, kBeyondFirstPlane[static_cast<std::size_t>(draw.Between(0, 1))]);
        }
        break;
    case ActionKind::FieldSetText:
        a.text = draw.Text(6);
        break;
    // A move reads only placeX and placeY, a sizing only placeW and placeH, but both kinds draw
    // all four.
    case ActionKind::FieldMove:
    case ActionKind::FieldSize:
        a.placeX = draw.Fraction();
        a.placeY = draw.Fraction();
        a.placeW = draw.Fraction();
        a.placeH = draw.Fraction();
        break;
    default:
        break;
    }
    return a;
}

// True means a step is allowed, not that one must follow.
bool Action::MayStep() const {
    switch (kind) {
    case ActionKind::Click:
    case ActionKind::EdgeClick:
    case ActionKind::OtherClick:
    case ActionKind::DoubleClick:
    case ActionKind::Hold:
    case ActionKind::Key:
        return true;
    default:
        return false;
    }
}

std::string Action::Describe() const {
    const char* arrow = up ? "up" : "down";
    switch (kind) {
    case ActionKind::Click:
        return "click " + std::string(arrow) + " arrow at " + Pair(x, y);
    case ActionKind::EdgeClick:
        // Here y only chooses between two rows: below 0.5 the one where the arrows meet, otherwise
        // the one under it.
        return "click between the arrows at " + Pair(x, y) + " (its row at y)";
    case ActionKind::OtherClick:
        return std::string(ButtonName(button)) + " click " + arrow + " arrow at " + Pair(x, y);
    case ActionKind::DoubleClick:
        return "double click " + std::string(arrow) + " arrow at " + Pair(x, y);
    case ActionKind::Hold:
        return "hold " + std::string(arrow) + " arrow at " + Pair(x, y) + " for " +
               std::to_string(holdMs) + " ms" + (moveOff ? ", off and back" : "") +
               (releaseOff ? ", released off the control" : "");
    case ActionKind::Hover:
        return "pointer over the " + std::string(arrow) + " arrow at " + Pair(x, y) + " for " +
               std::to_string(restMs) + " ms" + (otherArrow ? ", then the other arrow" : "") +
               ", then away off the " + (offForm ? "form" : "control");
    case ActionKind::Key: {
        std::string name;
        for (WORD m : modifiers)
            name += KeyName(m) + "+";
        return "key " + name + KeyName(key) + " in the field";
    }
    case ActionKind::Type:
        return "type \"" + remote::Narrow(text) + "\" in the field";
    case ActionKind::FieldMove:
        return "another program moves the field to " + Pair(placeX, placeY);
    case ActionKind::FieldSize:
        return "another program sizes the field to " + Pair(placeW, placeH);
    case ActionKind::FieldHide:
        return "another program hides the field";
    case ActionKind::FieldShow:
        return "another program shows the field";
    case ActionKind::FieldDisable:
        return "another program disables the field";
    case ActionKind::FieldEnable:
        return "another program enables the field";
    case ActionKind::FieldSetText:
        return "another program sets the field's text to \"" + remote::Narrow(text) + "\"";
    }
    // Reached only by a kind that has no case above.
    return "?";
}

} // namespace monkey
