// A program whose spin-control handler fails, so that the tests can see the application's report
// of an error that escapes an event handler (the real program has no such error to show).
#include "brisk/text.h"
#include "spin_test_form.h"

#include <string>

class TFailForm : public TSpinTestForm {
  public:
    using TSpinTestForm::TSpinTestForm;
    std::string ClassName() const override { return "TFailForm"; }

  protected:
    // Leaves a visible trace (the tie and the caption), then converts text that is no number.
    void Clicked() override {
        UpDown1->SetAssociate(Edit1);
        Label1->SetCaption(Edit1->Text());
        static_cast<void>(brisk::StrToInt("abc"));
    }
};

namespace {
TFailForm* FailForm = nullptr;
}

int main() {
    return RunSpinTestProgram(FailForm);
}
