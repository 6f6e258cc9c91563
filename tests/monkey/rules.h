// The program's rules as a person sees them, checked after every action once the program has
// settled:
//   - once the handler has run (the first step), the field shows a number from 0 to 30 until a
//     person types or another program sets its text, and the caption names that number's group of
//     ten; before it, the caption is empty as at the start;
//   - a step changes the field and the caption only to such a number and its group; what cannot
//     step (typing, changes from outside) leaves the caption as it was; a text set from outside is
//     the field's text; what a person types into a shown and enabled field is in it, whole and in
//     order (a character beyond the first 65,536 as well);
//   - Tab and Shift+Tab leave the focus in a shown and enabled field (the window's one tab stop),
//     type nothing and select its whole text, and never give the focus to the spin control;
//   - a click on an arrow steps once, a double click twice, from the number the field showed; a
//     held arrow only moves the number its way; the pointer over the arrows steps nothing;
//   - once tied, the spin control stands beside the field (at its right edge, with its top and
//     height, at its own width) and takes the field's enabled and visible state whenever that
//     changes (a tie made to a disabled or hidden field copies nothing); before, it stays as
//     stored;
//   - no other window of the program (a message box) is shown, and no press is left holding the
//     mouse.
#pragma once

#include "actions.h"
#include "program_under_test.h"

#include <optional>
#include <string>
#include <vector>

namespace monkey {

class Rules {
  public:
    explicit Rules(const Observation& initial);

    // What the field must show once `action` from `before` has been handled, where that is
    // known; the monkey waits for it.
    std::optional<std::wstring> ExpectedField(const Action& action,
                                              const Observation& before) const;
    // Checks what `action` gave; returns the rules broken, one line each.
    std::vector<std::string> Check(const Action& action, const Observation& before,
                                   const Observation& after);
    long Checks() const { return checks_; }
    LONG SpinWidth() const { return spinWidth_; }

  private:
    void Expect(std::vector<std::string>& broken, bool holds, const std::string& rule);
    void CheckTie(std::vector<std::string>& broken, const Observation& before,
                  const Observation& after);

    ControlState storedSpin_;
    LONG spinWidth_;
    // The spin control's state as the rules have it: as stored, then as the tied field last
    // became.
    bool spinEnabled_;
    bool spinVisible_;
    // The handler has run: the spin control is tied to the field.
    bool tied_ = false;
    // The field's text is the program's own (written by the last step), not typed or set.
    bool fieldIsOurs_ = false;
    long checks_ = 0;
};

} // namespace monkey
