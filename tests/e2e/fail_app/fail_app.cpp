// A program whose spin-control handler fails, so that the tests can see the application's report
// of an error that escapes an event handler (the real program has no such error to show).
#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/text.h"
#include "brisk/updown.h"

#include <string>

class TFailForm : public brisk::TForm {
  public:
    using brisk::TForm::TForm;
    std::string ClassName() const override { return "TFailForm"; }

    brisk::TEdit* Edit1 = nullptr;
    brisk::TLabel* Label1 = nullptr;
    brisk::TUpDown* UpDown1 = nullptr;

    // Leaves a visible trace (the tie and the caption), then converts text that is no number.
    void UpDown1Click(brisk::TObject*, brisk::TUDBtnType) {
        UpDown1->SetAssociate(Edit1);
        Label1->SetCaption(Edit1->Text());
        static_cast<void>(brisk::StrToInt("abc"));
    }

  protected:
    void DeclarePublished(brisk::PublishedTable& table) override {
        table.Field("Edit1", Edit1);
        table.Field("Label1", Label1);
        table.Field("UpDown1", UpDown1);
        table.Method("UpDown1Click", this, &TFailForm::UpDown1Click);
    }
};

namespace {
TFailForm* FailForm = nullptr;
}

int main() {
    brisk::RequireDerivedFormResource = true;
    brisk::Application->Initialize();
    brisk::Application->CreateForm(FailForm);
    brisk::Application->Run();
    return 0;
}
