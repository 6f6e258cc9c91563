// The program's counter window on the headless back end, each model input done to it and its state
// compared with the model's.
#include "spin_program.h"

#include "brisk/application.h"
#include "shipped_definition.h"
#include "unit1.h"

#include <sstream>

using namespace spin_model;
using brisk::TControl;

namespace {

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// added later. The return after it is reached only by a value outside the enumeration.
brisk::TMouseButton ToLibrary(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return brisk::TMouseButton::mbLeft;
    case MouseButton::Right:
        return brisk::TMouseButton::mbRight;
    case MouseButton::Middle:
        return brisk::TMouseButton::mbMiddle;
    }
    return brisk::TMouseButton::mbLeft;
}

brisk::Key ToLibrary(ArrowKey key) {
    switch (key) {
    case ArrowKey::Up:
        return brisk::Key::Up;
    case ArrowKey::Down:
        return brisk::Key::Down;
    case ArrowKey::Left:
        return brisk::Key::Left;
    case ArrowKey::Right:
        return brisk::Key::Right;
    case ArrowKey::Tab:
        return brisk::Key::Tab;
    case ArrowKey::Other:
        return brisk::Key::Other;
    }
    return brisk::Key::Other;
}

// The last two arguments are a width and a height, not right and bottom edges, so the model's {53,
// 44, 42, 91} goes over as left 53, top 44, 42 wide and 91 high. FromLibrary reads the same four
// quantities back.
brisk::TRect ToLibrary(Rect r) {
    return brisk::TRect::FromBounds(r.left, r.top, r.width, r.height);
}
Rect FromLibrary(const brisk::TRect& r) {
    return {r.Left, r.Top, r.Width(), r.Height()};
}

brisk::headless::WindowShow ToLibrary(FormShow show) {
    switch (show) {
    case FormShow::Normal:
        return brisk::headless::WindowShow::Normal;
    case FormShow::Minimised:
        return brisk::headless::WindowShow::Minimised;
    case FormShow::Maximised:
        return brisk::headless::WindowShow::Maximised;
    }
    return brisk::headless::WindowShow::Normal;
}

// Collects "what: library vs model" lines.
class Comparison {
  public:
    // Equal values leave no trace. A library position of 5 against a model position of 6 adds the
    // line "Position: library 5, model 6". The two sides may differ in type as long as == works
    // between them.
    template <class A, class B> void Same(const char* what, const A& library, const B& model) {
        if (library == model) return;
        out_ << what << ": library " << Text(library) << ", model " << Text(model) << '\n';
    }
    std::string Result() const { return out_.str(); }

  private:
    // The type picks the branch at compile time. Strings are quoted so that an empty text or a
    // blank at its end shows in the report; a bool prints as 1 or 0.
    template <class T> static std::string Text(const T& v) {
        std::ostringstream s;
        if constexpr (std::is_same_v<T, brisk::TRect>)
            s << "(" << v.Left << "," << v.Top << " " << v.Width() << "x" << v.Height() << ")";
        else if constexpr (std::is_same_v<T, std::string>)
            s << '"' << v << '"';
        else
            s << v;
        return s.str();
    }
    std::ostringstream out_;
};

// The peer shows what the control holds.
void ComparePeer(Comparison& c, const brisk::headless::HeadlessBackend& headless,
                 const TControl& control, const std::string& text) {
    const auto* peer = headless.StateOf(control);
    // The joined name is a temporary that lives until the call ends. That is long enough, because
    // Same writes it out and keeps no pointer to it.
    c.Same((control.Name() + " has a window").c_str(), peer != nullptr, true);
    if (!peer) return;
    c.Same((control.Name() + " window bounds").c_str(), peer->bounds, control.BoundsRect());
    c.Same((control.Name() + " window visible").c_str(), peer->visible, control.Visible());
    c.Same((control.Name() + " window enabled").c_str(), peer->enabled, control.Enabled());
    c.Same((control.Name() + " window text").c_str(), peer->text, text);
}

} // namespace

SpinProgram::SpinProgram() {
    // The platform comes before the form, which is created and shown on it. The heldText hook is
    // set only after that, so texts given while the form is built do not pass through HeldText.
    platform_ = ShippedHeadlessPlatform(headless_, system_);
    brisk::RequireDerivedFormResource = false;
    K = 0;
    brisk::Application->CreateForm(Form1);
    Form1->Show(); // and its field has the focus
    // This hook and OnClick below capture this, so the object must stay at its address for as long
    // as either can be called.
    headless_->Rules().heldText = [this](const std::string& given) { return HeldText(given); };
    Form1->UpDown1->AddListener(spinMoves_);
    Form1->UpDown1->OnClick = [this](brisk::TObject* sender, brisk::TUDBtnType button) {
        // Counted before the handler runs, so a click whose handler throws still counts. Such a
        // click skips RunExtra, since the exception leaves the lambda first.
        ++clicks_;
        // Once another program destroyed the field, the program's handler has nothing to tie.
        if (Form1->Edit1) Form1->UpDown1Click(sender, button);
        // This stays the last step: the extra may free the spin control, so nothing after it may
        // use UpDown1.
        RunExtra();
    };
}

SpinProgram::~SpinProgram() {
    // Form1 is no member and outlives this object, so it is set to null here, after the platform
    // has been released.
    platform_.reset();
    Form1 = nullptr;
}

SpinModel SpinProgram::InitialModel() const {
    // Only what is assigned below is read from the library. The rest, such as the spin control's
    // and the field's bounds, the position and the limits, keeps the model's defaults, so this
    // belongs before the first input; later the defaults would no longer match the window.
    SpinModel model;
    const brisk::FrameInsets frame = brisk::headless::HeadlessBackend::FormFrameInsets;
    model.frameTopLeft = {frame.Left, frame.Top};
    model.frameBottomRight = {frame.Right, frame.Bottom};
    model.form = FromLibrary(Form1->BoundsRect());
    model.formWindow = model.form;
    model.formNormal = model.form;
    const auto& rules = headless_->Rules();
    model.system.minFormSize = {rules.minFormSize.cx, rules.minFormSize.cy};
    model.system.maxFormSize = {rules.maxFormSize.cx, rules.maxFormSize.cy};
    model.system.coordinateLimit = rules.coordinateMax;
    model.system.maximised = FromLibrary(rules.maximisedBounds);
    model.system.minimised = FromLibrary(rules.minimisedBounds);
    model.charWidth = brisk::headless::HeadlessSystem::CharWidth;
    model.lineHeight = brisk::headless::HeadlessSystem::LineHeight;
    model.captionPlace = {Form1->Label1->Left(), Form1->Label1->Top()};
    return model;
}

void SpinProgram::RunExtra() {
    using Kind = HandlerExtra::Kind;
    // The value's meaning depends on the kind: a number for the limits, position and increment,
    // zero or non-zero for wrap, milliseconds for Busy. None and FreeSender ignore it.
    const auto value = extra_.value;
    // Bound before the switch, so the spin control must exist even for None. It does, because this
    // runs from its own OnClick.
    brisk::TUpDown& u = *Form1->UpDown1;
    switch (extra_.kind) {
    case Kind::None:
        break;
    case Kind::SetMin:
        // The value is cut to 16 bits here while the model takes an int. A test must stay within
        // -32768 to 32767 for the two to agree: 40000 would arrive as -25536.
        u.SetMin(static_cast<std::int16_t>(value));
        break;
    case Kind::SetMax:
        u.SetMax(static_cast<std::int16_t>(value));
        break;
    case Kind::SetPosition:
        u.SetPosition(static_cast<std::int16_t>(value));
        break;
    case Kind::SetIncrement:
        u.SetIncrement(value);
        break;
    case Kind::SetWrap:
        u.SetWrap(value != 0);
        break;
    case Kind::FreeSender:
        Form1->DestroyOwned(u);
        // The reference u must not be used from here on. The null pointer is what Differences
        // reads as the control being gone.
        Form1->UpDown1 = nullptr;
        break;
    case Kind::Busy:
        headless_->Spend(std::chrono::milliseconds(value));
        break;
    }
}

std::string SpinProgram::HeldText(const std::string& given) {
    // The window has taken the text (`given` is the core's own, which the change may replace).
    std::string held = FirstCharacters(given, textCapacity_);
    // The change comes after the cut and before the return, so it lands while the core is still
    // waiting for its text to be taken. With a capacity of 3, "1,000" is held as "1,0" whatever
    // the change then types.
    OutsideChangeArrives(duringNextText_);
    return held;
}

void SpinProgram::OutsideChangeArrives(std::optional<OutsideChange>& armed) {
    // Disarmed before it is carried out: the change may itself give a window a text and lead back
    // here, and must not come twice. It is used up even when the field has gone.
    const auto change = std::exchange(armed, std::nullopt);
    if (!change || !Form1->Edit1) return;
    if (change->kind == OutsideChange::Kind::Type)
        headless_->SetText(*Form1->Edit1, change->text);
    else
        headless_->Move(*Form1->Edit1, ToLibrary(change->bounds));
}

// ---- Inputs -----------------------------------------------------------------------------------

void SpinProgram::MovePointer(Point screen) {
    headless_->MovePointer({screen.x, screen.y});
}
void SpinProgram::Press(MouseButton button) {
    headless_->Press(ToLibrary(button));
}
void SpinProgram::Release(MouseButton button) {
    headless_->Release(ToLibrary(button));
}
void SpinProgram::LoseCapture() {
    headless_->LoseCapture();
}
void SpinProgram::Advance(long long ms) {
    headless_->Advance(std::chrono::milliseconds(ms));
}
// Keys reach the field only while it has the focus: a person clicks into it first, as the monkey
// does (a field that was disabled or hidden lost the focus and does not take it back by itself).
void SpinProgram::KeyDown(ArrowKey key, brisk::Modifiers modifiers) {
    brisk::TEdit* field = Form1->Edit1;
    // The key is pressed below even if there is no field or it cannot take the focus; it then goes
    // wherever the focus is.
    if (field && headless_->Focused() != field && field->CanFocus()) headless_->Focus(*field);
    headless_->PressKey(ToLibrary(key), modifiers);
}
void SpinProgram::Type(const std::string& text) {
    // Acts on the window, as a person or another program would, where SetFieldTextByCore goes
    // through the control. Like the other field inputs that do not test Edit1, it may be called
    // only while the field exists.
    headless_->SetText(*Form1->Edit1, text);
}
void SpinProgram::MoveField(Rect bounds) {
    headless_->Move(*Form1->Edit1, ToLibrary(bounds));
}
void SpinProgram::ShowField(bool visible) {
    headless_->Show(*Form1->Edit1, visible);
}
void SpinProgram::EnableField(bool enabled) {
    headless_->Enable(*Form1->Edit1, enabled);
}
void SpinProgram::EnableForm(bool enabled) {
    headless_->Enable(*Form1, enabled);
}
void SpinProgram::DestroyField() {
    brisk::Deliver([] { Form1->DestroyOwned(*Form1->Edit1); });
    // KeyDown, OnClick, OutsideChangeArrives and Differences tell by this pointer whether the
    // field is still there.
    Form1->Edit1 = nullptr;
}
void SpinProgram::MoveFieldByCore(Rect bounds) {
    brisk::Deliver(
        [&] { Form1->Edit1->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height); });
}
void SpinProgram::SetFieldTextByCore(const std::string& text) {
    brisk::Deliver([&] { Form1->Edit1->SetText(text); });
}
void SpinProgram::PlaceForm(Rect bounds, bool byCore) {
    // The flag picks between the model's PlaceFormByCore and PlaceFormFromOutside.
    if (byCore)
        brisk::Deliver(
            [&] { Form1->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height); });
    else
        headless_->Move(*Form1, ToLibrary(bounds));
}
void SpinProgram::ShowForm(FormShow show) {
    switch (show) {
    case FormShow::Normal:
        // Normal means restore, not necessarily as placed: in the model, a form minimised from
        // maximised comes back maximised.
        return headless_->Restore(*Form1);
    case FormShow::Minimised:
        return headless_->Minimise(*Form1);
    case FormShow::Maximised:
        return headless_->Maximise(*Form1);
    }
}
void SpinProgram::SetTrackSizes(Point min, Point max) {
    // Only the library's side changes here. The model's system rules need the same sizes, or the
    // form's bounds will differ after a later placement.
    headless_->Rules().minFormSize = {min.x, min.y};
    headless_->Rules().maxFormSize = {max.x, max.y};
}
void SpinProgram::SetCoordinateLimit(int limit) {
    headless_->Rules().coordinateMin = -limit - 1;
    headless_->Rules().coordinateMax = limit;
}
void SpinProgram::Close() {
    brisk::Deliver([] { Form1->CloseRequestedBySystem(); });
}

// ---- Comparison -------------------------------------------------------------------------------

std::string SpinProgram::Differences(const SpinModel& m) const {
    // A mismatch does not end the comparison, so one report shows all that differ. An empty result
    // means the two agree.
    Comparison c;
    c.Same("clock (ms)", headless_->Now().count(), m.now);
    c.Same("OnClick runs", clicks_, m.clicks);
    // An error that escapes the handler is counted by the message box it brings up.
    c.Same("error reports", static_cast<int>(system_->MessageBoxes().size()), m.errorReports);
    c.Same("K", K, m.k);
    c.Same("caption", Form1->Label1->Caption(), m.caption);
    c.Same("form shown", Form1->Visible(), !m.closed);
    c.Same("UpDown1 alive", Form1->UpDown1 != nullptr, m.spinAlive);
    c.Same("Edit1 alive", Form1->Edit1 != nullptr, m.fieldAlive);
    // Nothing leaks: the form owns what is alive, and only that has a window.
    c.Same("components", Form1->ComponentCount(), 1 + int{m.spinAlive} + int{m.fieldAlive});
    // The form and the label make the 2. With the spin control and the field alive there are 4
    // windows and 3 components; once the field is destroyed, 3 and 2.
    c.Same("windows", headless_->LivePeers(), 2 + int{m.spinAlive} + int{m.fieldAlive});
    // The repeat timer should run exactly while the model has a button held.
    c.Same("running timers", headless_->ActiveTimers(), int{m.press.has_value()});
    ComparePeer(c, *headless_, *Form1->Label1, Form1->Label1->Caption());
    // The form: the core holds the place the model says; its window is where the system put it,
    // and comes back, when restored, to where the model says.
    c.Same("Form1 bounds", Form1->BoundsRect(), ToLibrary(m.form));
    // ComparePeer would not do for the form, whose window may lie elsewhere than the bounds the
    // core holds, as when it is minimised.
    if (const auto* form = headless_->StateOf(*Form1); form && !m.closed) {
        c.Same("Form1 window bounds", form->bounds, ToLibrary(m.formWindow));
        c.Same("Form1 window shown as", int(form->show), int(ToLibrary(m.formShow)));
        if (m.formShow != FormShow::Normal)
            c.Same("Form1 window normal bounds", form->normalBounds, ToLibrary(m.formNormal));
        c.Same("Form1 window text", form->text, Form1->Caption());
        c.Same("Form1 enabled", Form1->Enabled(), m.formEnabled);
    }
    if (const brisk::TUpDown* u = Form1->UpDown1) {
        // The braces allow only widening to int, so a library type too wide for the model's int
        // would not compile.
        c.Same("Position", int{u->Position()}, m.position);
        c.Same("Min", int{u->Min()}, m.min);
        c.Same("Max", int{u->Max()}, m.max);
        c.Same("Increment", u->Increment(), m.increment);
        c.Same("Wrap", u->Wrap(), m.wrap);
        c.Same("tied", u->Associate() != nullptr, m.tied);
        c.Same("UpDown1 bounds", u->BoundsRect(), ToLibrary(m.spin));
        c.Same("UpDown1 enabled", u->Enabled(), m.spinEnabled);
        c.Same("UpDown1 visible", u->Visible(), m.spinVisible);
        const auto pressed = u->PressedButton();
        // No button is -1. The casts compare bare numbers, so the library's button type must
        // number its values as Arrow does: Next 0, Prev 1.
        c.Same("pressed button", pressed ? int(*pressed) : -1, m.press ? int(m.press->arrow) : -1);
        const auto hot = u->HotButton();
        c.Same("hot button", hot ? int(*hot) : -1, m.hot ? int(*m.hot) : -1);
        ComparePeer(c, *headless_, *u, "");
    }
    if (const brisk::TEdit* e = Form1->Edit1) {
        c.Same("Edit1 text", e->Text(), m.text);
        c.Same("Edit1 bounds", e->BoundsRect(), ToLibrary(m.field));
        c.Same("Edit1 enabled", e->Enabled(), m.fieldEnabled);
        c.Same("Edit1 visible", e->Visible(), m.fieldVisible);
        ComparePeer(c, *headless_, *e, e->Text());
    }
    return c.Result();
}
