// An executable description of the counter window's rules: the spin control with its limits, its
// tie to the field and its repeat timer, the field's text, the caption and the person at the mouse
// and keyboard. It is written from the rules alone and shares no code with the library, so the
// property test can hold the library to it after every input.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace spin_model {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left and top edges inside, right and bottom edges outside.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Contains(Point p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    Rect Moved(Point by) const { return {left + by.x, top + by.y, width, height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Arrow { Next, Prev };
enum class MouseButton { Left, Right, Middle };
// The keys a person presses in the field: the arrows, Tab (the field is the window's one tab
// stop, so the focus stays in it) and any other.
enum class ArrowKey { Up, Down, Left, Right, Tab, Other };
// What a press lands on.
enum class Target { None, Form, SpinControl, Field, Caption };

// How the form's window is shown: as placed, as an icon, or over the whole work area.
enum class FormShow { Normal, Minimised, Maximised };

// What the system does to a window the core or someone else places or gives a text, as a test
// sets it: it keeps a form's size within its track sizes and every place and size within its
// coordinate limit, and a window may hold only the first characters of a text.
struct SystemRules {
    Point minFormSize{112, 27};
    Point maxFormSize{1036, 780};
    int coordinateLimit = 32767; // places within [-limit, limit], sizes within [0, limit]
    Rect maximised{-4, -4, 1032, 776};
    Rect minimised{-32000, -32000, 160, 28};
    int textCapacity = 0; // characters a window holds of a text it is given; 0: all
};

// The first `n` characters of a UTF-8 text (all of it when n is 0): what a window that holds no
// more keeps of it.
std::string FirstCharacters(const std::string& utf8, int n);

// The core's own limit for places and sizes.
constexpr int CoreCoordinateLimit = 1 << 24;

// Another program changes the field while a window is taking a text from the core (before that
// window reports the text back).
struct OutsideChange {
    enum class Kind { Type, MoveField };
    Kind kind = Kind::Type;
    std::string text;
    Rect bounds;
};

// What the click handler does after the program's own work, as a test sets it.
struct HandlerExtra {
    enum class Kind { None, SetMin, SetMax, SetPosition, SetIncrement, SetWrap, FreeSender, Busy };
    Kind kind = Kind::None;
    int value = 0;
};

// The system's double click: two left presses this close in time and place, on one target.
constexpr long long DoubleClickMs = 500;
constexpr int DoubleClickDistance = 2;

struct SpinModel {
    // ---- The surroundings, as the test sets them up ----------------------------------------
    Point frameTopLeft{8, 31};    // the form's frame and title bar around its client area
    Point frameBottomRight{8, 8}; // the rest of its frame
    std::string separator = ",";
    int charWidth = 7; // the caption's width per character
    int lineHeight = 15;

    // ---- State ------------------------------------------------------------------------------
    long long now = 0; // ms on the virtual clock
    bool closed = false;

    // The form: what the core holds, and its window (where it is, how it is shown, and where it
    // comes back to when restored).
    Rect form;
    FormShow formShow = FormShow::Normal;
    Rect formWindow;
    Rect formNormal;
    // Minimised from maximised: restored, it is maximised again.
    bool restoresMaximised = false;
    // A disabled form's window takes no input.
    bool formEnabled = true;
    SystemRules system;
    // Armed: comes with the next text the core gives a window, or while the core's next move of
    // the spin control (beside its field) is reported.
    std::optional<OutsideChange> duringNextText;
    std::optional<OutsideChange> duringNextSpinMove;

    bool spinAlive = true;
    Rect spin{53, 44, 42, 91};
    bool spinEnabled = true;
    bool spinVisible = true;
    int position = 1;
    int min = 0;
    int max = 30;
    int increment = 1;
    bool wrap = false;
    bool tied = false;

    bool fieldAlive = true;
    Rect field{129, 47, 106, 21};
    bool fieldEnabled = true;
    bool fieldVisible = true;
    std::string text;

    Point captionPlace{125, 89};
    std::string caption;
    std::int32_t k = 0;
    int clicks = 0;       // how often OnClick ran
    int errorReports = 0; // errors that escaped the handler

    HandlerExtra extra;

    // The mouse.
    Point pointer;
    Target capture = Target::None;
    std::set<MouseButton> buttonsDown;
    struct LastPress {
        long long time;
        Point point;
        Target target;
        bool wasDouble;
    };
    std::optional<LastPress> lastPress;
    struct HeldButton {
        Arrow arrow;
        Rect screenRect;     // the pressed button on screen at the press
        bool stepOnRelease;  // false after a double click's second press
        int steppingRepeats; // repeats so far that stepped
        long long due;       // when the next repeat comes
    };
    std::optional<HeldButton> press;
    // The window the pointer was last moved over, which hears when the pointer leaves it, and
    // the arrow shown hot.
    Target pointerOver = Target::None;
    std::optional<Arrow> hot;

    // ---- Inputs -------------------------------------------------------------------------------
    void MovePointer(Point screen);
    void Press(MouseButton button);
    void Release(MouseButton button);
    void LoseCapture();
    void Advance(long long ms);
    void KeyDown(ArrowKey key, bool modifiers);
    void Type(const std::string& newText);
    void MoveField(Rect bounds);
    // The program's code moves the field, or sets its text.
    void MoveFieldByCore(Rect bounds);
    void SetFieldTextByCore(const std::string& newText);
    // The program's code places the form; the system or a person places it.
    void PlaceFormByCore(Rect bounds);
    void PlaceFormFromOutside(Rect bounds);
    void ShowForm(FormShow show);
    void ShowField(bool visible);
    void EnableField(bool enabled);
    void EnableForm(bool enabled);
    void DestroyField();
    void Close();

    // ---- Derived ------------------------------------------------------------------------------
    Point ClientOrigin() const { return {form.left + frameTopLeft.x, form.top + frameTopLeft.y}; }
    Point ClientSize() const {
        return {form.width - frameTopLeft.x - frameBottomRight.x,
                form.height - frameTopLeft.y - frameBottomRight.y};
    }
    Rect SpinOnScreen() const { return spin.Moved(ClientOrigin()); }
    // A button of the spin control in its client coordinates.
    Rect ButtonRect(Arrow arrow) const;
    std::optional<Arrow> ButtonAt(Point screen) const;
    Rect CaptionBounds() const;
    // The gap before the repeat that follows `steppingRepeats` stepping repeats.
    static long long Gap(int steppingRepeats);
    std::string NumberText(int value) const;
    // The number a step reads from the field's text; nothing when the text is ignored.
    std::optional<int> ReadField(const std::string& fieldText) const;
    // The field's text as the program's handler reads it: a whole number, or nothing (an error).
    static std::optional<std::int32_t> WholeNumber(const std::string& fieldText);
    // What the core holds of a text: up to its first NUL, each ill-formed UTF-8 sequence one
    // U+FFFD.
    static std::string Holdable(const std::string& given);
    // The bounds the core holds of what it was asked for, and the bounds the system gives a
    // window asked for `b` (a form's size within its track sizes too).
    static Rect WithinCoreLimits(Rect b);
    Rect SystemAdjusted(Rect b, bool isForm) const;

  private:
    // The armed change comes now, if the field is still there.
    void OutsideChangeArrives(std::optional<OutsideChange>& armed);
    // The core gives a window a text; `held` is what the core holds once it has come back.
    void TextToWindow(std::string& held, std::string given);
    Target TargetAt(Point screen) const;
    void BeginPress(Arrow arrow, bool stepOnRelease);
    void EndPress();
    void Step(Arrow arrow);
    int NextValue(int base, Arrow arrow) const;
    void ChangePosition(int value);
    void SetPosition(int value);
    void SetMin(int value);
    void SetMax(int value);
    void OnClick();
    void Tie();
    void PlaceBesideField();
    void SetSpinVisible(bool visible);
    void SetSpinEnabled(bool enabled);
    // An event is over: what its handler freed goes now.
    void EndEvent();
    void ForgetTarget(Target gone);
    bool freeSenderPending_ = false;
};

} // namespace spin_model
