// A top-level window whose layout comes from a stored definition.
#pragma once

#include "brisk/control.h"
#include "brisk/published.h"

#include <string>
#include <string_view>

namespace brisk {

class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    static const ClassInfo StoredClass;
    const ClassInfo& Class() const override { return StoredClass; }

    // The caption is the control's text: the window's title.
    const std::string& Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    const std::string& LibraryVersion() const { return libraryVersion_; }
    void SetLibraryVersion(std::string v) { libraryVersion_ = std::move(v); }

    TPoint ClientToScreen(TPoint p) const override;

    // Reads the stored definition `text` (named `resourceName` in errors) into this form: its own
    // properties, then its children in order, then the published fields and event handlers. When
    // reading fails, what it made is gone again and the form is no longer loading.
    void LoadDefinition(std::string_view resourceName, std::string_view text);

    // Makes the form's window, and its controls', now rather than when it is first shown.
    void HandleNeeded();

    // Entry points for a back end.
    // The person asked to close the window (its close box, Alt+F4, the system menu): the form is
    // hidden, and the program ends when it is the main form.
    void CloseRequestedBySystem();
    // The window went away from the person: the system minimised it, or another window (of this
    // program or another) took the activation from it. A press or other mode inside it ends.
    void MinimisedBySystem() { EndMode(); }
    void DeactivatedBySystem() { EndMode(); }
    // The form's window became the active one: the focus goes to the control that had it last,
    // when that can still take it (it has not gone, been hidden or disabled), else to the first
    // tab stop; the form's own window takes it when no control can.
    void ActivatedBySystem();
    // The form's own window got the focus (the control that had it was hidden, or someone gave
    // it to the form): it goes on to a control as at an activation.
    void FocusReceivedBySystem() override;

    // ---- The keyboard focus among the form's controls -----------------------------------------
    // The control that has the focus, or had it last; nullptr when none has had it.
    TWinControl* ActiveControl() const { return activeControl_; }
    // The control that Tab (forward) or Shift+Tab reaches from `from`: the next that can take the
    // focus and is a tab stop, in tab order, wrapping at the ends (`from` itself when no other
    // can). From nullptr: the first (or last) of them. Nullptr when none can take the focus.
    TWinControl* FindNextControl(const TWinControl* from, bool forward) const;
    // Moves the focus there, as Tab does: a field reached so selects its whole text.
    void SelectNext(const TWinControl* from, bool forward);

    const PublishedTable& Published();

  protected:
    // Derived forms name their fields and handlers here.
    virtual void DeclarePublished(PublishedTable&) {}
    void ReactToVisibleChange() override;
    void ReactToTextChange() override;
    void DescribeSelf(AccessibleElement& element) const override;
    std::string DefaultAccessibleName() const override { return Text(); }

  private:
    friend class TControl;
    friend class TWinControl;
    static FrameInsets Frame();
    // Gives the focus to the control that had it last, or else to the first tab stop; false when
    // no control can take it.
    bool GiveFocusToControl();
    // A control leaves the form (it moves elsewhere or is destroyed): if it held the focus, or a
    // control inside it did, the form no longer remembers it.
    void ControlLeaving(const TControl& control);

    TWinControl* activeControl_ = nullptr;
    std::string libraryVersion_;
    std::unique_ptr<PublishedTable> published_;
};

} // namespace brisk
