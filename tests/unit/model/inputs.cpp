// The property test's inputs, each applied to the model and to the program, and printed for a
// failing sequence.
#include "inputs.h"

#include <cstdio>

namespace spin_inputs {

namespace {

// Turns the inputs into C++ source text and works out where a pointer move lands. Each Show writes
// a braced initialiser whose values stand in the order the struct declares its fields, so
// reordering fields means changing Show with them. The Name overloads supply enumerators, and
// ShowText, ShowRect and ShowChange write the nested values. MovePointer::At serves both To
// overloads instead: given the model as it was before the input, it yields one screen point for
// the model and the program alike.
const char* Name(MouseButton b) {
    switch (b) {
    case MouseButton::Left:
        return "MouseButton::Left";
    case MouseButton::Right:
        return "MouseButton::Right";
    case MouseButton::Middle:
        return "MouseButton::Middle";
    }
    // Reached only by a value outside the enumerators; the text then no longer compiles as a
    // replay.
    return "?";
}

const char* Name(ArrowKey k) {
    switch (k) {
    case ArrowKey::Up:
        return "ArrowKey::Up";
    case ArrowKey::Down:
        return "ArrowKey::Down";
    case ArrowKey::Left:
        return "ArrowKey::Left";
    case ArrowKey::Right:
        return "ArrowKey::Right";
    case ArrowKey::Tab:
        return "ArrowKey::Tab";
    case ArrowKey::Other:
        return "ArrowKey::Other";
    }
    return "?";
}

const char* Name(Spot s) {
    switch (s) {
    case Spot::NextArrow:
        return "Spot::NextArrow";
    case Spot::PrevArrow:
        return "Spot::PrevArrow";
    case Spot::Middle:
        return "Spot::Middle";
    case Spot::LeftEdge:
        return "Spot::LeftEdge";
    case Spot::RightEdge:
        return "Spot::RightEdge";
    case Spot::BottomEdge:
        return "Spot::BottomEdge";
    case Spot::FormEmpty:
        return "Spot::FormEmpty";
    case Spot::OffForm:
        return "Spot::OffForm";
    }
    return "?";
}

// Gives the bare enumerator, unlike the overloads above: Handler::Show writes the qualification
// before it.
const char* Name(HandlerExtra::Kind k) {
    using K = HandlerExtra::Kind;
    switch (k) {
    case K::None:
        return "None";
    case K::SetMin:
        return "SetMin";
    case K::SetMax:
        return "SetMax";
    case K::SetPosition:
        return "SetPosition";
    case K::SetIncrement:
        return "SetIncrement";
    case K::SetWrap:
        return "SetWrap";
    case K::FreeSender:
        return "FreeSender";
    case K::Busy:
        return "Busy";
    }
    return "?";
}

} // namespace

Point MovePointer::At(const SpinModel& m) const {
    const Rect s = m.SpinOnScreen();
    const int w = s.width;
    const int h = s.height;
    Point client{};
    switch (spot) {
    case Spot::NextArrow:
        // A quarter of the height in from either end falls inside an arrow: at height 20 the rows
        // are 5 and 14, and ButtonRect splits the control at row 10.
        client = {w / 2, h / 4};
        break;
    case Spot::PrevArrow:
        client = {w / 2, h - 1 - h / 4};
        break;
    case Spot::Middle:
        // With an odd height this is the row ButtonRect leaves between the arrows: at 21 they
        // cover rows 0 to 9 and 11 to 20, and this is row 10.
        client = {w / 2, h / 2};
        break;
    case Spot::LeftEdge:
        client = {0, h / 4};
        break;
    case Spot::RightEdge:
        // One past the last column, w - 1; BottomEdge does the same with the rows.
        client = {w, h / 4};
        break;
    case Spot::BottomEdge:
        client = {w / 2, h};
        break;
    case Spot::FormEmpty:
        // Measured from the form's client origin, so it returns here before the spin control's
        // offset is added below.
        return {m.ClientOrigin().x + 5 + dx, m.ClientOrigin().y + 5 + dy};
    case Spot::OffForm:
        return {m.ClientOrigin().x - 20 + dx, m.ClientOrigin().y - 40 + dy};
    }
    return {s.left + client.x + dx, s.top + client.y + dy};
}

void MovePointer::Show(std::ostream& os) const {
    os << "MovePointer{" << Name(spot) << ", " << dx << ", " << dy << "}";
}

void Mouse::Show(std::ostream& os) const {
    os << "Mouse{" << Name(button) << ", " << std::boolalpha << down << "}";
}

void KeyDown::Show(std::ostream& os) const {
    os << "KeyDown{" << Name(key) << ", brisk::Modifiers(" << static_cast<int>(modifiers) << ")}";
}

namespace {
// As a C++ expression of the text, its NULs and bytes beyond ASCII escaped.
void ShowText(std::ostream& os, const std::string& text) {
    // A plain literal turned into a std::string would end at its first NUL, so such a text is
    // written with its length in bytes.
    const bool hasNul = text.find('\0') != std::string::npos;
    if (hasNul) os << "std::string(";
    os << "\"";
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, miss the range test and
        // print with extra hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            os << '\\' << c;
        else if (byte < 32 || byte >= 0x80) {
            char escaped[12];
            // A hex escape takes in every hex digit that follows, so the literal is closed and
            // reopened after each: "a", NUL, "b" becomes std::string("a\x00" "b", 3). The escape
            // is 7 characters and a terminator, within the 12.
            std::snprintf(escaped, sizeof escaped, "\\x%02x\" \"", byte);
            os << escaped;
        } else
            os << c;
    }
    os << "\"";
    if (hasNul) os << ", " << text.size() << ")";
}
} // namespace

void Type::Show(std::ostream& os) const {
    os << "Type{";
    ShowText(os, text);
    os << "}";
}

void SetFieldText::Show(std::ostream& os) const {
    os << "SetFieldText{";
    ShowText(os, text);
    os << "}";
}

namespace {
void ShowRect(std::ostream& os, Rect r) {
    os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
} // namespace

void MoveField::Show(std::ostream& os) const {
    os << "MoveField{";
    ShowRect(os, bounds);
    os << "}";
}

void MoveFieldByCore::Show(std::ostream& os) const {
    os << "MoveFieldByCore{";
    ShowRect(os, bounds);
    os << "}";
}

void PlaceForm::Show(std::ostream& os) const {
    os << "PlaceForm{";
    ShowRect(os, bounds);
    os << ", " << std::boolalpha << byCore << "}";
}

void ShowForm::Show(std::ostream& os) const {
    // Indexed by the enum's value, so the order here has to match FormShow's.
    const char* names[] = {"FormShow::Normal", "FormShow::Minimised", "FormShow::Maximised"};
    os << "ShowForm{" << names[static_cast<int>(show)] << "}";
}

void TrackSizes::Show(std::ostream& os) const {
    os << "TrackSizes{{" << min.x << ", " << min.y << "}, {" << max.x << ", " << max.y << "}}";
}

namespace {
// Writes a call to the helper that rebuilds the change, as in {TypeText("12")}; the last line
// closes both the call and the brace.
void ShowChange(std::ostream& os, const OutsideChange& change) {
    if (change.kind == OutsideChange::Kind::Type) {
        os << "{TypeText(";
        ShowText(os, change.text);
    } else {
        os << "{MoveFieldTo(";
        ShowRect(os, change.bounds);
    }
    os << ")}";
}
} // namespace

void DuringNextText::Show(std::ostream& os) const {
    os << "DuringNextText";
    ShowChange(os, change);
}

void DuringNextSpinMove::Show(std::ostream& os) const {
    os << "DuringNextSpinMove";
    ShowChange(os, change);
}

void Handler::Show(std::ostream& os) const {
    // The inner braces build the HandlerExtra held by Handler, as in
    // Handler{{HandlerExtra::Kind::SetMax, 5}}.
    os << "Handler{{HandlerExtra::Kind::" << Name(extra.kind) << ", " << extra.value << "}}";
}

} // namespace spin_inputs
