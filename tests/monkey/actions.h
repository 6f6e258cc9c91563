// What the monkey does: a person's input on the spin control and the field, and the changes
// another program makes to the field. An action is drawn from the seed alone, never from what the
// program shows, so one seed always gives the same actions; where it lands (a point on an arrow, a
// new place for the field) is worked out from the program's windows when it is done.
#pragma once

#include "remote/input.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <windows.h>

namespace monkey {

enum class ActionKind {
    Click,       // left button on an arrow
    EdgeClick,   // left button on the row between the arrows
    OtherClick,  // another button on an arrow
    DoubleClick, // left button twice on an arrow
    Hold,        // left button held on an arrow, maybe moved off and back, released
    Hover,       // the pointer over an arrow, maybe the other one after it, then away
    Key,         // an arrow key or Tab in the field, with or without modifiers
    Type,        // characters typed into the field
    FieldMove,   // another program moves the field
    FieldSize,   // another program sizes it
    FieldHide,
    FieldShow,
    FieldDisable,
    FieldEnable,
    FieldSetText, // another program sets its text
};

struct Action {
    ActionKind kind = ActionKind::Click;
    bool up = true; // which arrow
    double x = 0.5; // where on it, as fractions of its width and height
    double y = 0.5;
    remote::Button button = remote::Button::Left;
    int holdMs = 0;          // a hold: how long in all
    bool moveOff = false;    // a hold: the pointer leaves the control and comes back meanwhile
    bool releaseOff = false; // a hold: the button is released off the control
    int restMs = 0;          // a hover: how long the pointer rests on each arrow
    bool otherArrow = false; // a hover: the pointer goes on to the other arrow
    bool offForm = false;    // a hover: the pointer goes away off the form, not only the control
    WORD key = 0;
    std::vector<WORD> modifiers;
    std::wstring text;                                     // typed or set
    double placeX = 0, placeY = 0, placeW = 0, placeH = 0; // a move or size, as fractions

    std::string Describe() const;
    // Whether the action may step the spin control.
    bool MayStep() const;
};

// Draws the next action from `random`.
Action DrawAction(std::mt19937_64& random);

} // namespace monkey
