// A window on the library like the program's, whose spin-control handler counts its own runs and
// shows the count in its caption label. The soak driver presses the arrows thousands of times and
// compares the count with the presses it made: the program's own range 0..30 could not count them.
#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"
#include "resource_probe_window.h"

#include <string>

class TCountForm : public brisk::TForm {
  public:
    using brisk::TForm::TForm;
    std::string ClassName() const override { return "TCountForm"; }

    brisk::TEdit* Edit1 = nullptr;
    brisk::TLabel* Label1 = nullptr;
    brisk::TUpDown* UpDown1 = nullptr;

    void UpDown1Click(brisk::TObject*, brisk::TUDBtnType) {
        ++runs_;
        Label1->SetCaption(std::to_string(runs_));
    }

  protected:
    void DeclarePublished(brisk::PublishedTable& table) override {
        table.Field("Edit1", Edit1);
        table.Field("Label1", Label1);
        table.Field("UpDown1", UpDown1);
        table.Method("UpDown1Click", this, &TCountForm::UpDown1Click);
    }

  private:
    unsigned long long runs_ = 0;
};

namespace {
TCountForm* CountForm = nullptr;
}

int main() {
    brisk::RequireDerivedFormResource = true;
    brisk::Application->Initialize();
    brisk::Application->CreateForm(CountForm);
    const soak::ResourceProbeWindow probe;
    brisk::Application->Run();
    return 0;
}
