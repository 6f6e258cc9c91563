// Controls: components with a parent, bounds, enabled and visible states, and a peer on screen.
#pragma once

#include "brisk/accessible.h"
#include "brisk/component.h"
#include "brisk/types.h"
#include "brisk/window_system.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

struct ClassInfo;
class TControl;
class TForm;
class TWinControl;

// Something that follows another control's changes (a tied spin control follows its field).
class ControlListener {
  public:
    virtual void ControlMoved(TControl&) {}
    virtual void ControlEnabledChanged(TControl&) {}
    virtual void ControlVisibleChanged(TControl&) {}
    virtual void ControlDestroying(TControl&) {}
    // A key going down in the control. Return true to take it: the control then never sees it.
    virtual bool WantsKey(TControl&, Key, Modifiers) { return false; }
    virtual void TakeKey(TControl&, Key) {}

  protected:
    ~ControlListener() = default;
};

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner) : TComponent(owner) {}
    ~TControl() override;
    // The class's stored properties, as definitions name them.
    static const ClassInfo StoredClass;
    // The class of this control as stored definitions know it: its name, its stored properties,
    // and the class whose window a back end makes for it. Each class of the library answers its
    // own StoredClass; a class derived in a program answers its library class's.
    virtual const ClassInfo& Class() const { return StoredClass; }
    // The name of Class(), unless a derived class names itself (a program's form).
    std::string ClassName() const override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The form the control lies in (the form itself for a form); nullptr when it lies in none.
    TForm* ParentForm() const;

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TRect BoundsRect() const { return bounds_; }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    virtual void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    virtual void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    // Places beyond CoordinateLimit are brought back to it, sizes below 0 to 0.
    void SetBounds(int left, int top, int width, int height);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // The control's text: a field's contents, a caption, a form's title. Each class publishes it
    // under its own name (TEdit's Text, TLabel's and TForm's Caption); a control whose window
    // shows no text keeps it all the same.
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v) { parentColor_ = v; }

    // Converts a point in this control's client area to screen coordinates.
    virtual TPoint ClientToScreen(TPoint p) const;

    void AddListener(ControlListener& listener);
    void RemoveListener(ControlListener& listener);

    ControlPeer* Peer() const { return peer_.get(); }

    // ---- Entry points for a back end ---------------------------------------------------------
    // The control's window was changed by someone other than the core: a person, another program
    // or the system itself moved, sized, showed, hid, enabled or disabled it, or changed its text.
    // The control takes the new state and runs what depends on it (a tied spin control follows
    // its field). What the control holds as reported goes back to nobody: the window already
    // shows it. What it cannot hold as reported (bounds beyond CoordinateLimit or below a size of
    // 0, a text NormalizeText changes) it holds as it can, and writes that back to the window,
    // every time it comes, so that both sides hold the same. A window tells of its bounds and its
    // text once per change; a derived control may watch each such report, news or not (the
    // contract's tests count them).
    virtual void BoundsChangedBySystem(const TRect& bounds);
    void VisibleChangedBySystem(bool visible);
    void EnabledChangedBySystem(bool enabled);
    // A field's text as a person left it (typing, pasting, cutting, undoing, an input method) or
    // as another program set it; a caption set from outside.
    virtual void TextChangedBySystem(std::string_view text);
    // A mouse button went down or up over the control, or while it held the mouse; the point is
    // in its client coordinates. `doubleClick` marks the second press of a double click.
    virtual void MouseDown(TMouseButton, TPoint, bool /*doubleClick*/) {}
    virtual void MouseUp(TMouseButton, TPoint) {}
    // The pointer moved over the control, or anywhere while the control holds the mouse; the point
    // is in its client coordinates. MouseLeave: the pointer left the control's window.
    virtual void MouseMove(TPoint) {}
    virtual void MouseLeave() {}
    // The system ended a press, drag or other mode: the mouse capture was taken away, or the
    // window was told to cancel its mode (a box opened, the activation went elsewhere).
    void ModeCancelledBySystem() { EndMode(); }

    // Ends a press, drag or other mode now, whoever asks: the core when a box of its own opens or
    // a form is hidden, the system's report above. Each control ends its own, a container its
    // children's.
    virtual void EndMode() {}

    // ---- Assistive technology (see accessible.h) ----------------------------------------------
    // The name announced for the control. Empty: the control's own default (a caption's text, a
    // form's caption, else the component's name).
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::string name);
    // How many parts assistive technology reaches one by one (a spin control's two buttons).
    virtual int AccessibleChildCount() const { return 0; }
    // The control (AccessibleSelf) or one of its parts as it is now; nothing for a number that
    // names no element.
    std::optional<AccessibleElement>
    DescribeAccessible(AccessibleChild child = AccessibleSelf) const;
    // The element under a screen point; nothing when the point lies outside the control.
    std::optional<AccessibleChild> AccessibleHitTest(TPoint screen) const;
    // The element reached from `from` in a direction; nothing when there is none within the control
    // (the control's own neighbours are the back end's business).
    std::optional<AccessibleChild> AccessibleNavigate(AccessibleChild from,
                                                      AccessibleNavigation direction) const;
    // Entry point for a back end: assistive technology asks for an element's default action. It
    // runs the same code as the input it stands for. False when the element has no default action
    // or is unavailable or invisible now, in which case nothing happens.
    bool DoAccessibleDefaultAction(AccessibleChild child);

  protected:
    // What only the concrete control knows. DescribeSelf fills in the role, value, range,
    // description and default action of the control itself; DescribePart the same and the name of
    // a part (1 to AccessibleChildCount()), whose place is in client coordinates.
    virtual void DescribeSelf(AccessibleElement& element) const;
    virtual void DescribePart(AccessibleChild, AccessibleElement&, TRect&) const {}
    virtual std::string DefaultAccessibleName() const { return Name(); }
    // Runs an element's default action; called only when it has one and is available.
    virtual void RunDefaultAction(AccessibleChild) {}
    // Tells the peer, and through it assistive technology, that an element changed.
    void Announce(AccessibleEvent event, AccessibleChild child = AccessibleSelf) const;

    // Gives the control its peer, then the controls inside theirs.
    void SetPeer(std::unique_ptr<ControlPeer> peer);
    // Makes the peer when it can be made (the parent has one and the control is not loading),
    // showing the control as it is: place, visibility, enabled state and text.
    void CreatePeerIfPossible();
    // The start of the end, while the control is still whole: listeners hear of it, owned
    // components go, then the peers (children's first). Each concrete control calls it first
    // thing in its destructor, so that no listener and no window message meets a half-destroyed
    // control; the base destructor calls it too, for a control that did not.
    void BeginDestruction();
    // The control's own reaction to a change of its state, whoever made it, before listeners
    // hear of it (a spin control ends its press; a caption sizes itself to its new text).
    virtual void ReactToBoundsChange() {}
    virtual void ReactToEnabledChange() {}
    virtual void ReactToVisibleChange() {}
    virtual void ReactToTextChange() {}
    // The control's window went (the control left every window, moved into another, or is being
    // destroyed): what the window was telling it (where the pointer is) is over.
    virtual void ReactToWindowGone() {}
    // While a stored definition is read into the control, no peer is made for it: each window is
    // made once reading is over, already in its final state.
    bool Loading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }
    friend class DefinitionLoader;
    friend class TWinControl;

    template <class F> void NotifyListeners(F&& notify) {
        // Listeners may remove themselves while being told; walk a copy.
        auto copy = listeners_;
        for (ControlListener* l : copy)
            notify(*l);
    }
    const std::vector<ControlListener*>& Listeners() const { return listeners_; }

  private:
    // Who changed the state: the core tells the peer, the system's change is already on screen.
    enum class Origin { Core, System };
    // `windowDiffers`: the window reported bounds the core holds otherwise (clamped).
    void ChangeBounds(const TRect& bounds, Origin origin, bool windowDiffers);
    void ChangeEnabled(bool enabled, Origin origin);
    void ChangeVisible(bool visible, Origin origin);
    void ChangeText(std::string_view text, Origin origin);
    // Lets go of the peers of this control and of the controls inside it, innermost first.
    void DestroyPeer();

    TWinControl* parent_ = nullptr;
    TRect bounds_{};
    bool enabled_ = true;
    bool visible_ = true;
    bool parentColor_ = true;
    bool loading_ = false;
    std::string text_;
    std::string accessibleName_;
    bool destroying_ = false;
    std::vector<ControlListener*> listeners_;
    std::unique_ptr<ControlPeer> peer_;
};

// A control that may hold other controls and take keys.
class TWinControl : public TControl {
  public:
    using TControl::TControl;
    ~TWinControl() override;
    static const ClassInfo StoredClass;
    const ClassInfo& Class() const override { return StoredClass; }

    // Where Tab reaches the control among its parent's: lower first, controls of one TabOrder in
    // the order they came into the parent, and those with none (negative, the default) after all
    // that have one. The controls inside a control come right after it.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v) { tabOrder_ = v; }
    // Whether Tab stops at the control: true for a control that takes the focus (a field).
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    const std::vector<TControl*>& Controls() const { return controls_; }

    // Whether the control can take the keyboard focus now: its class takes it, it has a window,
    // and it and every control around it are visible and enabled.
    bool CanFocus() const;
    // Gives the control's window the keyboard focus, when it can take it.
    void SetFocus();

    // Whether a spin control may tie itself to this control.
    virtual bool CanBeSpinField() const { return true; }

    // Entry point for a back end: a key went down while this control had the focus. Returns true
    // when something took the key, in which case the control must not see it.
    // Tab and Shift+Tab that nothing else took move the focus on through the form.
    bool KeyDown(Key key, Modifiers modifiers);
    // Entry point for a back end: the control's window got the keyboard focus (a click, the
    // system, or the core's own SetFocus). The form remembers the control, to give it the focus
    // back when the form is next activated.
    virtual void FocusReceivedBySystem();

    void EndMode() override;

  protected:
    void CreateChildPeers();
    // Whether controls of the class ever take the keyboard focus (a spin control never does).
    virtual bool TakesFocus() const { return true; }
    // Tab brought the focus to the control (a field selects its whole text).
    virtual void ReactToTabArrival() {}
    friend class TForm;

  private:
    friend class TControl;
    friend class DefinitionLoader;
    void InsertControl(TControl& child);
    void RemoveControl(TControl& child);

    int tabOrder_ = -1;
    bool tabStop_ = true;
    std::vector<TControl*> controls_;
};

} // namespace brisk
