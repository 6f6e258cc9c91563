// The spin control: two arrow buttons that step a whole number between Min and Max, optionally
// tied to a text field that shows the number.
#pragma once

#include "brisk/control.h"
#include "brisk/timer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace brisk {

class TEdit;

enum class TUDBtnType { btNext, btPrev };
enum class TUDAlignButton { udLeft, udRight, udTop, udBottom };
enum class TUDOrientation { udHorizontal, udVertical };
enum class TUpDownDirection { updNone, updUp, updDown };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TUDChangingEventEx = std::function<void(TObject* Sender, bool& AllowChange,
                                              std::int16_t NewValue, TUpDownDirection Direction)>;

class TUpDown : public TWinControl, private ControlListener {
  public:
    explicit TUpDown(TComponent* owner);
    ~TUpDown() override;
    static const ClassInfo StoredClass;
    const ClassInfo& Class() const override { return StoredClass; }

    // Settings. Setters clamp, return early when nothing changes, and fire no events.
    std::int16_t Min() const { return min_; }
    void SetMin(std::int16_t value);
    std::int16_t Max() const { return max_; }
    void SetMax(std::int16_t value);
    std::int16_t Position() const { return position_; }
    void SetPosition(std::int16_t value);
    std::int32_t Increment() const { return increment_; }
    void SetIncrement(std::int32_t value) { increment_ = value; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value) { wrap_ = value; }
    bool ArrowKeys() const { return arrowKeys_; }
    void SetArrowKeys(bool value) { arrowKeys_ = value; }
    bool Thousands() const { return thousands_; }
    void SetThousands(bool value);
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation value);
    TUDAlignButton AlignButton() const { return alignButton_; }
    void SetAlignButton(TUDAlignButton value);

    // The tied text field, or nullptr.
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* field);

    TUDChangingEvent OnChanging;
    TUDChangingEventEx OnChangingEx;
    TUDClickEvent OnClick;

    // Activates a button: reads the tied field, steps, and fires OnClick.
    void Step(TUDBtnType button);

    // Button geometry, in the control's client coordinates.
    TRect ButtonRect(TUDBtnType button) const;
    std::optional<TUDBtnType> ButtonAt(TPoint clientPoint) const;
    // The button held down by the mouse right now, if any (for painting the pressed look).
    std::optional<TUDBtnType> PressedButton() const;
    // The button the pointer is over right now, if any (for painting the hot look). It follows
    // the pointer's moves, and clears when the pointer leaves, or the control is disabled, hidden
    // or loses its window; it comes back only with the pointer's next move.
    std::optional<TUDBtnType> HotButton() const { return hot_; }

    // Assistive technology: the control is a spin button whose value is the position as the tied
    // field shows it; its parts are the two buttons, the increasing one first.
    int AccessibleChildCount() const override { return 2; }
    static AccessibleChild AccessibleChildOf(TUDBtnType button) {
        return button == TUDBtnType::btNext ? 1 : 2;
    }
    // The position written as the tied field shows it (with the thousands separator if on).
    std::string PositionText() const;

    // Entry points for a back end. `doubleClick` marks the second press of a double click.
    void MouseDown(TMouseButton button, TPoint clientPoint, bool doubleClick) override;
    void MouseUp(TMouseButton button, TPoint clientPoint) override;
    void MouseMove(TPoint clientPoint) override;
    void MouseLeave() override;
    void EndMode() override;

  protected:
    void ReactToBoundsChange() override;
    void ReactToEnabledChange() override;
    void ReactToVisibleChange() override;
    void ReactToWindowGone() override;
    bool CanBeSpinField() const override { return false; }
    // Neither the control nor its buttons ever take the keyboard focus: it stays in the field.
    bool TakesFocus() const override { return false; }
    void DescribeSelf(AccessibleElement& element) const override;
    void DescribePart(AccessibleChild child, AccessibleElement& element,
                      TRect& place) const override;
    std::string DefaultAccessibleName() const override;
    void RunDefaultAction(AccessibleChild child) override;

  private:
    // A mouse press on one of the buttons, from the press until it ends.
    struct Press {
        TUDBtnType button;
        TRect screenRect;          // the button's place on screen at the press
        bool stepOnRelease;        // false after the second press of a double click
        long long steppingRepeats; // repeats so far that stepped
    };

    static TUDBtnType ButtonOf(AccessibleChild child) {
        return child == 1 ? TUDBtnType::btNext : TUDBtnType::btPrev;
    }
    std::string NumberText(std::int64_t value) const;
    // Sets the position as it is, limited by the caller, and writes it into the tied field.
    void ChangePosition(std::int16_t value);
    std::int16_t NextValue(std::int16_t base, TUDBtnType button) const;
    bool ChangeAllowed(std::int16_t newValue, TUDBtnType button);
    void ReadField();
    void WriteField();
    void PlaceBesideField();
    void Untie();
    void BeginPress(TUDBtnType button, bool stepOnRelease);
    Timer& RepeatTimer();
    void Repaint();
    // The pointer is over `button` now (nothing: over neither); repaints and announces a change.
    void SetHot(std::optional<TUDBtnType> button);
    void EndPress();
    void RepeatTick();
    void RestartRepeatsAfterHandler(std::chrono::milliseconds gap);

    // Following the tied field.
    void ControlMoved(TControl&) override;
    void ControlEnabledChanged(TControl&) override;
    void ControlVisibleChanged(TControl&) override;
    void ControlDestroying(TControl&) override;
    bool WantsKey(TControl&, Key key, Modifiers modifiers) override;
    void TakeKey(TControl&, Key key) override;

    std::int16_t min_ = 0;
    std::int16_t max_ = 100;
    std::int16_t position_ = 0;
    std::int32_t increment_ = 1;
    bool wrap_ = false;
    bool arrowKeys_ = true;
    bool thousands_ = true;
    TUDOrientation orientation_ = TUDOrientation::udVertical;
    TUDAlignButton alignButton_ = TUDAlignButton::udRight;
    TWinControl* associate_ = nullptr;
    std::optional<Press> press_;
    std::optional<TUDBtnType> hot_;
    std::unique_ptr<Timer> repeatTimer_;
};

} // namespace brisk
