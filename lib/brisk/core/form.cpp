#include "brisk/form.h"

#include "brisk/application.h"
#include "brisk/definition.h"
#include "brisk/definition_loader.h"
#include "brisk/platform.h"

#include <algorithm>
#include <cassert>

namespace brisk {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // A form stays hidden until the application shows it.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    if (HasBackend()) SetPeer(CurrentBackend().CreateFormPeer(*this));
}

TForm::~TForm() {
    BeginDestruction();
    if (Application) Application->FormDestroyed(*this);
}

void TForm::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    if (auto* peer = PeerForChange(PeerChange::Text)) peer->SetText(caption_);
    if (AccessibleName().empty()) Announce(AccessibleEvent::NameChanged);
}

// The form's element is its client area, which holds the controls.
void TForm::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::Client;
    const TPoint origin = ClientToScreen({0, 0});
    element.Bounds = TRect::FromBounds(origin.X, origin.Y, ClientWidth(), ClientHeight());
}

FrameInsets TForm::Frame() const {
    return Peer() ? static_cast<FormPeer*>(Peer())->Frame() : FrameInsets{};
}

int TForm::ClientWidth() const {
    return Width() - Frame().Left - Frame().Right;
}
int TForm::ClientHeight() const {
    return Height() - Frame().Top - Frame().Bottom;
}
void TForm::SetClientWidth(int width) {
    SetWidth(std::clamp(width, -CoordinateLimit, CoordinateLimit) + Frame().Left + Frame().Right);
}
void TForm::SetClientHeight(int height) {
    SetHeight(std::clamp(height, -CoordinateLimit, CoordinateLimit) + Frame().Top + Frame().Bottom);
}

TPoint TForm::ClientToScreen(TPoint p) const {
    if (Peer()) {
        const TPoint origin = static_cast<FormPeer*>(Peer())->ClientOrigin();
        return {origin.X + p.X, origin.Y + p.Y};
    }
    return {Left() + p.X, Top() + p.Y};
}

void TForm::LoadDefinition(std::string_view resourceName, std::string_view text) {
    DefinitionLoader::Load(*this, ParseDefinition(text, resourceName), resourceName);
}

const PublishedTable& TForm::Published() {
    if (!published_) {
        published_ = std::make_unique<PublishedTable>();
        DeclarePublished(*published_);
    }
    return *published_;
}

void TForm::Close() {
    Hide();
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::BoundsChangedBySystem(const TRect& outer) {
    SetBounds(outer.Left, outer.Top, outer.Width(), outer.Height());
}

std::unique_ptr<ControlPeer> TForm::CreatePeer(Backend&, ControlPeer&) {
    assert(!"a form is a top-level window and gets its peer when it is made");
    return nullptr;
}

void TForm::VisibleChanged() {
    // A press or other mode inside a window that goes away must not run on unseen.
    if (!Visible()) CancelMode();
}

} // namespace brisk
