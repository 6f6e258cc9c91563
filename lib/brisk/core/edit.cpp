// The text field: its reaction to a new text, its description for assistive technology, and its
// stored class.
#include "brisk/edit.h"

#include "brisk/text.h"
#include "stored_property.h"
namespace brisk {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 80, 23);
}

TEdit::~TEdit() {
    BeginDestruction();
}

void TEdit::ReactToTextChange() {
    Announce(AccessibleEvent::ValueChanged);
}

// As a field of the system's dialogs does, so that what is typed next replaces the text.
void TEdit::ReactToTabArrival() {
    if (Peer()) Peer()->SelectAllText();
}

void TEdit::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::Text;
    element.Value = Text();
    element.States = AccessibleState::Focusable;
}

// ---- Stored properties ----------------------------------------------------------------------

namespace {
using namespace stored;
constexpr PropertyInfo EditProperties[] = {
    Property<TEdit>("Text", [](TEdit& e, V v, C) { e.SetText(ValueAsString(v)); }),
};
} // namespace

constexpr ClassInfo TEdit::StoredClass{.name = "TEdit",
                                       .parent = &TWinControl::StoredClass,
                                       .create = &Make<TEdit>,
                                       .properties = EditProperties};
namespace {
// StoredClass is a constant expression, so it is ready before this object's constructor runs,
// whatever order the files initialise in.
const ClassRegistration Registration{TEdit::StoredClass};
} // namespace

} // namespace brisk
