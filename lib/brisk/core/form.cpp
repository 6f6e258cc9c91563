// Forms: the client area inside the frame, the definition read in, the close the person asks for,
// and the form's stored properties.
#include "brisk/form.h"

#include "brisk/application.h"
#include "brisk/definition.h"
#include "brisk/definition_loader.h"
#include "brisk/platform.h"
#include "brisk/text.h"
#include "stored_property.h"

#include <algorithm>

namespace brisk {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // A form stays hidden until the application shows it; its window is made then.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    BeginDestruction();
    if (Application) Application->FormDestroyed(*this);
}

void TForm::ReactToTextChange() {
    if (AccessibleName().empty()) Announce(AccessibleEvent::NameChanged);
}

// The form's element is its client area, which holds the controls.
void TForm::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::Client;
    const TPoint origin = ClientToScreen({0, 0});
    element.Bounds = TRect::FromBounds(origin.X, origin.Y, ClientWidth(), ClientHeight());
}

FrameInsets TForm::Frame() {
    return HasWindowing() ? Windowing().FormFrame() : FrameInsets{};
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
    const FrameInsets frame = Frame();
    return {Left() + frame.Left + p.X, Top() + frame.Top + p.Y};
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

void TForm::CloseRequestedBySystem() {
    Hide();
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::HandleNeeded() {
    if (Peer() || Loading() || !HasWindowing()) return;
    // Made hidden; shown once the windows of its controls exist, so that it never appears empty.
    SetPeer(Windowing().CreateFormPeer(*this));
    if (Visible()) Peer()->SetVisible(true);
}

void TForm::ReactToVisibleChange() {
    // The first showing makes the window.
    if (Visible()) HandleNeeded();
    // A press or other mode inside a window that goes away must not run on unseen.
    if (!Visible()) EndMode();
}

// ---- Stored properties ----------------------------------------------------------------------

namespace {
using namespace stored;
constexpr PropertyInfo FormProperties[] = {
    Property<TForm>("Caption", [](TForm& f, V v, C) { f.SetCaption(ValueAsString(v)); }),
    Property<TForm>("ClientWidth",
                    [](TForm& f, V v, C) { f.SetClientWidth(ValueAsCoordinate(v)); }),
    Property<TForm>("ClientHeight",
                    [](TForm& f, V v, C) { f.SetClientHeight(ValueAsCoordinate(v)); }),
    Property<TForm>("LibraryVersion",
                    [](TForm& f, V v, C) { f.SetLibraryVersion(ValueAsString(v)); }),
};
} // namespace

// Forms are made by the application, not by name.
constexpr ClassInfo TForm::StoredClass{.name = "TForm",
                                       .parent = &TWinControl::StoredClass,
                                       .children = StoredChildren::Held,
                                       .properties = FormProperties};
namespace {
const ClassRegistration Registration{TForm::StoredClass};
} // namespace

} // namespace brisk
