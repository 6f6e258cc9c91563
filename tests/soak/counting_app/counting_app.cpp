// A window on the library like the program's, whose spin-control handler counts its own runs and
// shows the count in its caption label. The soak driver presses the arrows thousands of times and
// compares the count with the presses it made: the program's own range 0..30 could not count them.
// Like the program, it carries no resource probe: the driver loads one into it from outside.
#include "brisk/program_start.h"
#include "spin_test_form.h"
#include "start.h"

#include <string>

class TCountForm : public TSpinTestForm {
  public:
    using TSpinTestForm::TSpinTestForm;
    std::string ClassName() const override { return "TCountForm"; }

  protected:
    void Clicked() override {
        ++runs_;
        Label1->SetCaption(std::to_string(runs_));
    }

  private:
    unsigned long long runs_ = 0;
};

namespace {
TCountForm* CountForm = nullptr;
}

int brisk::ProgramStart(int, char**) {
    return RunProgram(CountForm);
}
