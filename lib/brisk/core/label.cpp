// The caption: its size fitted to its text, its description for assistive technology, and its
// stored properties.
#include "brisk/label.h"

#include "brisk/platform.h"
#include "brisk/text.h"
#include "stored_property.h"

namespace brisk {

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() {
    BeginDestruction();
}

void TLabel::ReactToTextChange() {
    // The window shows the new text already; the size that fits it is the core's to set.
    AdjustSize();
    if (AccessibleName().empty()) Announce(AccessibleEvent::NameChanged);
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    AdjustSize();
}

// The label grows or shrinks to its text and keeps its top-left corner. While a definition is
// being read the stored size stands; the size is fitted once loading ends.
void TLabel::AdjustSize() {
    if (!autoSize_ || Loading() || !HasServices()) return;
    const TSize size = Services().MeasureText(Text());
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::Loaded() {
    AdjustSize();
}

void TLabel::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::StaticText;
}

// ---- Stored properties ----------------------------------------------------------------------

namespace {
using namespace stored;
constexpr PropertyInfo LabelProperties[] = {
    Property<TLabel>("Caption", [](TLabel& l, V v, C) { l.SetCaption(ValueAsString(v)); }),
    Property<TLabel>("AutoSize", [](TLabel& l, V v, C) { l.SetAutoSize(ValueAsBool(v)); }),
};
} // namespace

constexpr ClassInfo TLabel::StoredClass{.name = "TLabel",
                                        .parent = &TControl::StoredClass,
                                        .create = &Make<TLabel>,
                                        .properties = LabelProperties};
namespace {
const ClassRegistration Registration{TLabel::StoredClass};
} // namespace

} // namespace brisk
