// How a control presents itself to assistive technology (screen readers, voice control, switch
// access): what it is, what it is called, what it shows, what state it is in, where it is, which
// parts it has and what pressing them does. The core keeps this description; a back end translates
// it for the system's accessibility interfaces and passes on the events when it changes.
#pragma once

#include "brisk/types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brisk {

// An element of a control: 0 is the control itself, 1 to AccessibleChildCount() its parts.
using AccessibleChild = int;
inline constexpr AccessibleChild AccessibleSelf = 0;

enum class AccessibleRole {
    Client,     // a form's client area, holding the other controls
    Text,       // a field a person types into
    StaticText, // a caption
    SpinButton, // a spin control: a number stepped by its two buttons
    PushButton, // one of the spin control's buttons
};

enum class AccessibleState : std::uint8_t {
    None = 0,
    Unavailable = 1, // disabled, itself or through its parent
    Invisible = 2,   // hidden, itself or through its parent
    Pressed = 4,     // a button held down
    Focusable = 8,   // takes the keyboard focus
    HotTracked = 16, // the pointer is over it (a button shown hot)
};

constexpr AccessibleState operator|(AccessibleState a, AccessibleState b) {
    return static_cast<AccessibleState>(static_cast<std::uint8_t>(a) |
                                        static_cast<std::uint8_t>(b));
}
constexpr AccessibleState operator&(AccessibleState a, AccessibleState b) {
    return static_cast<AccessibleState>(static_cast<std::uint8_t>(a) &
                                        static_cast<std::uint8_t>(b));
}
constexpr bool Has(AccessibleState states, AccessibleState state) {
    return (states & state) != AccessibleState::None;
}

// A number within limits, as a spin control holds it.
struct AccessibleRange {
    std::int32_t Value = 0;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    std::int32_t SmallChange = 0;
    friend bool operator==(const AccessibleRange&, const AccessibleRange&) = default;
};

// One element as it is now.
struct AccessibleElement {
    AccessibleRole Role = AccessibleRole::Client;
    std::string Name;
    // What the element shows (the number of a spin control, the text of a field); empty for none.
    std::string Value;
    // More about the element than its name says (a spin control's limits).
    std::string Description;
    std::optional<AccessibleRange> Range;
    AccessibleState States = AccessibleState::None;
    // In screen coordinates.
    TRect Bounds{};
    // What the element does when activated, as a verb; empty when it does nothing.
    std::string DefaultAction;
};

// What changed, for the announcements a back end makes.
enum class AccessibleEvent {
    NameChanged,
    ValueChanged,
    StateChanged,
    LocationChanged,
    DescriptionChanged
};

// Moving from one element to another: by place on screen, or in the logical order.
enum class AccessibleNavigation { Up, Down, Left, Right, Next, Previous, FirstChild, LastChild };

} // namespace brisk
