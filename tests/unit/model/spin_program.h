// The counter window on the headless back end, driven with the model's inputs: the program's own
// TForm1 from its shipped definition, with a click handler that runs the program's handler and
// then what a test adds (a change of a setting, freeing the sender, a slow handler). Differences()
// names every way the library's state departs from the model's.
#pragma once

#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"
#include "spin_model.h"

#include <memory>
#include <optional>
#include <string>

class SpinProgram {
  public:
    SpinProgram();
    ~SpinProgram();
    SpinProgram(const SpinProgram&) = delete;
    SpinProgram& operator=(const SpinProgram&) = delete;

    // The model of the window as it starts.
    spin_model::SpinModel InitialModel() const;

    void MovePointer(spin_model::Point screen);
    void Press(spin_model::MouseButton button);
    void Release(spin_model::MouseButton button);
    void LoseCapture();
    void Advance(long long ms);
    void KeyDown(spin_model::ArrowKey key, brisk::Modifiers modifiers);
    void Type(const std::string& text);
    void MoveField(spin_model::Rect bounds);
    void ShowField(bool visible);
    void EnableField(bool enabled);
    void EnableForm(bool enabled);
    void DestroyField();
    void MoveFieldByCore(spin_model::Rect bounds);
    void SetFieldTextByCore(const std::string& text);
    void PlaceForm(spin_model::Rect bounds, bool byCore);
    void ShowForm(spin_model::FormShow show);
    // The system's adjustments from now on.
    void SetTrackSizes(spin_model::Point min, spin_model::Point max);
    void SetCoordinateLimit(int limit);
    void SetTextCapacity(int characters) { textCapacity_ = characters; }
    void DuringNextText(spin_model::OutsideChange change) { duringNextText_ = std::move(change); }
    void DuringNextSpinMove(spin_model::OutsideChange change) {
        spinMoves_.armed = std::move(change);
    }
    void Close();
    void SetHandlerExtra(spin_model::HandlerExtra extra) { extra_ = extra; }

    // Empty when the library agrees with the model; else one line per difference.
    std::string Differences(const spin_model::SpinModel& model) const;

    brisk::headless::HeadlessBackend& Headless() const { return *headless_; }

  private:
    void RunExtra();
    // What a window holds of a text the core gives it; an armed outside change comes first.
    std::string HeldText(const std::string& given);
    // Another program changes the field now, if it is still there.
    void OutsideChangeArrives(std::optional<spin_model::OutsideChange>& armed);
    // Hears the spin control's moves, and brings an armed change with the next one.
    struct SpinMoves final : brisk::ControlListener {
        explicit SpinMoves(SpinProgram& p) : program(p) {}
        void ControlMoved(brisk::TControl&) override { program.OutsideChangeArrives(armed); }
        SpinProgram& program;
        std::optional<spin_model::OutsideChange> armed;
    };

    brisk::headless::HeadlessBackend* headless_ = nullptr;
    brisk::headless::HeadlessSystem* system_ = nullptr;
    std::unique_ptr<brisk::Platform> platform_;
    spin_model::HandlerExtra extra_;
    int clicks_ = 0;
    int textCapacity_ = 0;
    std::optional<spin_model::OutsideChange> duringNextText_;
    SpinMoves spinMoves_{*this};
};
