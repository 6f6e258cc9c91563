#include "brisk/label.h"

#include "brisk/platform.h"

namespace brisk {

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() {
    BeginDestruction();
}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_.assign(caption);
    if (auto* peer = PeerForChange(PeerChange::Text)) peer->SetText(caption_);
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
    if (!autoSize_ || Loading() || !HasBackend()) return;
    const TSize size = CurrentBackend().MeasureText(caption_);
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::Loaded() {
    AdjustSize();
}

std::unique_ptr<ControlPeer> TLabel::CreatePeer(Backend& backend, ControlPeer& parent) {
    return backend.CreateLabelPeer(*this, parent);
}

void TLabel::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::StaticText;
}

} // namespace brisk
