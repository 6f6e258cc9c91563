// The window of the test programs (the counting program, the failing-handler program): the
// program's three controls under their stored names, and the spin control's click handler, whose
// work each program gives as Clicked. They start as the program does (RunProgram of start.h).
#pragma once

#include "brisk/application.h"
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"

class TSpinTestForm : public brisk::TForm {
  public:
    using brisk::TForm::TForm;

    brisk::TEdit* Edit1 = nullptr;
    brisk::TLabel* Label1 = nullptr;
    brisk::TUpDown* UpDown1 = nullptr;

    void UpDown1Click(brisk::TObject*, brisk::TUDBtnType) { Clicked(); }

  protected:
    virtual void Clicked() = 0;

    void DeclarePublished(brisk::PublishedTable& table) override {
        table.Field("Edit1", Edit1);
        table.Field("Label1", Label1);
        table.Field("UpDown1", UpDown1);
        table.Method("UpDown1Click", this, &TSpinTestForm::UpDown1Click);
    }
};
