// A program whose spin-control handler fails, so that the tests can see the application's report
// of an error that escapes an event handler (the real program has no such error to show). With
// --fail-after-close it also fails once its window has closed: that failure escapes main().
#include "brisk/errors.h"
#include "brisk/text.h"
#include "spin_test_form.h"
#include "start.h"

#include <string>
#include <string_view>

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

int main(int argc, char** argv) {
    const int code = RunProgram(FailForm);
    if (argc > 1 && std::string_view(argv[1]) == "--fail-after-close")
        throw brisk::Error("a failure after the window closed");
    return code;
}
