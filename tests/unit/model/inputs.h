// The inputs of the property test, each one thing that a person, another program or a handler
// does to the counter window. Each applies itself to the model and to the program alike, and
// shows itself as a line of C++ that replays it (`s.Apply(Mouse{MouseButton::Left, true})`), so
// that a shrunk failure pasted into a plain test with a Lockstep `s` runs again as it failed.
#pragma once

#include "spin_model.h"
#include "spin_program.h"

#include <ostream>
#include <string>

namespace spin_inputs {

using namespace spin_model;

// Where the pointer goes, named after the spin control as the model places it.
enum class Spot {
    NextArrow,
    PrevArrow,
    Middle,
    LeftEdge,
    RightEdge,
    BottomEdge,
    FormEmpty,
    OffForm
};

struct MovePointer {
    Spot spot;
    int dx = 0;
    int dy = 0;
    static bool Allowed(const SpinModel&) { return true; }
    Point At(const SpinModel& m) const;
    void To(SpinModel& m) const { m.MovePointer(At(m)); }
    void To(SpinProgram& p, const SpinModel& before) const { p.MovePointer(At(before)); }
    void Show(std::ostream& os) const;
};

// A minimised form shows nothing of itself but its icon: a person clicks and types elsewhere.
inline bool OnScreen(const SpinModel& m) {
    return m.formShow != FormShow::Minimised;
}

// A mouse button goes down or up where the pointer is.
struct Mouse {
    MouseButton button;
    bool down;
    bool Allowed(const SpinModel& m) const {
        return OnScreen(m) && m.buttonsDown.contains(button) != down;
    }
    void To(SpinModel& m) const { down ? m.Press(button) : m.Release(button); }
    void To(SpinProgram& p, const SpinModel&) const { down ? p.Press(button) : p.Release(button); }
    void Show(std::ostream& os) const;
};

// Two left clicks at once, where the pointer is.
struct DoubleClick {
    static bool Allowed(const SpinModel& m) { return OnScreen(m) && m.buttonsDown.empty(); }
    template <class Target> static void Twice(Target& t) {
        for (int i = 0; i < 2; ++i) {
            t.Press(MouseButton::Left);
            t.Release(MouseButton::Left);
        }
    }
    void To(SpinModel& m) const { Twice(m); }
    void To(SpinProgram& p, const SpinModel&) const { Twice(p); }
    void Show(std::ostream& os) const { os << "DoubleClick{}"; }
};

struct LoseCapture {
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.LoseCapture(); }
    void To(SpinProgram& p, const SpinModel&) const { p.LoseCapture(); }
    void Show(std::ostream& os) const { os << "LoseCapture{}"; }
};

struct Advance {
    long long ms;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.Advance(ms); }
    void To(SpinProgram& p, const SpinModel&) const { p.Advance(ms); }
    void Show(std::ostream& os) const { os << "Advance{" << ms << "}"; }
};

// A key going down in the field, which has the focus; a disabled or hidden field gets none.
struct KeyDown {
    ArrowKey key;
    brisk::Modifiers modifiers;
    static bool Allowed(const SpinModel& m) {
        return OnScreen(m) && m.fieldAlive && m.fieldVisible && m.fieldEnabled;
    }
    void To(SpinModel& m) const { m.KeyDown(key, brisk::Any(modifiers)); }
    void To(SpinProgram& p, const SpinModel&) const { p.KeyDown(key, modifiers); }
    void Show(std::ostream& os) const;
};

// A person types, pastes or replaces text, or another program sets the field's text.
struct Type {
    std::string text;
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.Type(text); }
    void To(SpinProgram& p, const SpinModel&) const { p.Type(text); }
    void Show(std::ostream& os) const;
};

// Another program moves or sizes the field.
struct MoveField {
    Rect bounds;
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.MoveField(bounds); }
    void To(SpinProgram& p, const SpinModel&) const { p.MoveField(bounds); }
    void Show(std::ostream& os) const;
};

struct ShowField {
    bool visible;
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.ShowField(visible); }
    void To(SpinProgram& p, const SpinModel&) const { p.ShowField(visible); }
    void Show(std::ostream& os) const { os << "ShowField{" << std::boolalpha << visible << "}"; }
};

struct EnableField {
    bool enabled;
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.EnableField(enabled); }
    void To(SpinProgram& p, const SpinModel&) const { p.EnableField(enabled); }
    void Show(std::ostream& os) const { os << "EnableField{" << std::boolalpha << enabled << "}"; }
};

struct DestroyField {
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.DestroyField(); }
    void To(SpinProgram& p, const SpinModel&) const { p.DestroyField(); }
    void Show(std::ostream& os) const { os << "DestroyField{}"; }
};

// The program's code moves or sizes the field (the core's limit, then the system's, apply).
struct MoveFieldByCore {
    Rect bounds;
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.MoveFieldByCore(bounds); }
    void To(SpinProgram& p, const SpinModel&) const { p.MoveFieldByCore(bounds); }
    void Show(std::ostream& os) const;
};

// The program's code sets the field's text, which it may not be able to hold as given.
struct SetFieldText {
    std::string text;
    static bool Allowed(const SpinModel& m) { return m.fieldAlive; }
    void To(SpinModel& m) const { m.SetFieldTextByCore(text); }
    void To(SpinProgram& p, const SpinModel&) const { p.SetFieldTextByCore(text); }
    void Show(std::ostream& os) const;
};

// The program's code places the form, or a person or another program does while it is shown as
// placed (the system keeps it within its track sizes either way).
struct PlaceForm {
    Rect bounds;
    bool byCore;
    bool Allowed(const SpinModel& m) const { return byCore || m.formShow == FormShow::Normal; }
    void To(SpinModel& m) const {
        byCore ? m.PlaceFormByCore(bounds) : m.PlaceFormFromOutside(bounds);
    }
    void To(SpinProgram& p, const SpinModel&) const { p.PlaceForm(bounds, byCore); }
    void Show(std::ostream& os) const;
};

// A person minimises, maximises or restores the form (with the mouse free: the title bar's
// buttons take a click).
struct ShowForm {
    FormShow show;
    static bool Allowed(const SpinModel& m) { return m.buttonsDown.empty(); }
    void To(SpinModel& m) const { m.ShowForm(show); }
    void To(SpinProgram& p, const SpinModel&) const { p.ShowForm(show); }
    void Show(std::ostream& os) const;
};

// Another program disables or enables the form's window.
struct EnableForm {
    bool enabled;
    static bool Allowed(const SpinModel& m) { return !m.closed; }
    void To(SpinModel& m) const { m.EnableForm(enabled); }
    void To(SpinProgram& p, const SpinModel&) const { p.EnableForm(enabled); }
    void Show(std::ostream& os) const { os << "EnableForm{" << std::boolalpha << enabled << "}"; }
};

// The system's minimum and maximum track size of the form from now on (the next placing keeps
// to them; a minimum above the maximum holds over it).
struct TrackSizes {
    Point min;
    Point max;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const {
        m.system.minFormSize = min;
        m.system.maxFormSize = max;
    }
    void To(SpinProgram& p, const SpinModel&) const { p.SetTrackSizes(min, max); }
    void Show(std::ostream& os) const;
};

// The system's coordinate limit from now on: Win32's, or one beyond the core's own.
struct SystemCoordinateLimit {
    int limit;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.system.coordinateLimit = limit; }
    void To(SpinProgram& p, const SpinModel&) const { p.SetCoordinateLimit(limit); }
    void Show(std::ostream& os) const { os << "SystemCoordinateLimit{" << limit << "}"; }
};

// The system's windows hold only the first `characters` of a text given them (0: all of it).
struct TextCapacity {
    int characters;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.system.textCapacity = characters; }
    void To(SpinProgram& p, const SpinModel&) const { p.SetTextCapacity(characters); }
    void Show(std::ostream& os) const { os << "TextCapacity{" << characters << "}"; }
};

// Another program types into the field or moves it while the next text the core gives a window
// is on its way there (before that window reports it back).
inline OutsideChange TypeText(std::string text) {
    return {OutsideChange::Kind::Type, std::move(text), {}};
}
inline OutsideChange MoveFieldTo(Rect bounds) {
    return {OutsideChange::Kind::MoveField, {}, bounds};
}
struct DuringNextText {
    OutsideChange change;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.duringNextText = change; }
    void To(SpinProgram& p, const SpinModel&) const { p.DuringNextText(change); }
    void Show(std::ostream& os) const;
};

struct DuringNextSpinMove {
    OutsideChange change;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.duringNextSpinMove = change; }
    void To(SpinProgram& p, const SpinModel&) const { p.DuringNextSpinMove(change); }
    void Show(std::ostream& os) const;
};

// What the click handler does from now on, after the program's own work.
struct Handler {
    HandlerExtra extra;
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.extra = extra; }
    void To(SpinProgram& p, const SpinModel&) const { p.SetHandlerExtra(extra); }
    void Show(std::ostream& os) const;
};

struct Close {
    static bool Allowed(const SpinModel&) { return true; }
    void To(SpinModel& m) const { m.Close(); }
    void To(SpinProgram& p, const SpinModel&) const { p.Close(); }
    void Show(std::ostream& os) const { os << "Close{}"; }
};

// The model and the program side by side, for replaying a sequence as a plain test.
struct Lockstep {
    SpinProgram program;
    SpinModel model = program.InitialModel();
    // Applies the input to both; the differences after it, empty when they agree.
    template <class Input> std::string Apply(const Input& input) {
        const SpinModel before = model;
        input.To(model);
        input.To(program, before);
        return program.Differences(model);
    }
};

} // namespace spin_inputs
