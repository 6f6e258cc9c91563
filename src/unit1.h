// The main window: a spin control stepping 0..30, the field that shows the number, and a caption
// naming its group of ten.
#pragma once

#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/label.h"
#include "brisk/updown.h"

#include <cstdint>
#include <optional>
#include <string_view>

class TForm1 : public brisk::TForm {
  public:
    using brisk::TForm::TForm;
    std::string ClassName() const override { return "TForm1"; }

    brisk::TEdit* Edit1 = nullptr;
    brisk::TLabel* Label1 = nullptr;
    brisk::TUpDown* UpDown1 = nullptr;

    // Runs after every step of UpDown1: ties it to Edit1, reads the number and names its decade.
    void UpDown1Click(brisk::TObject* Sender, brisk::TUDBtnType Button);

  protected:
    void DeclarePublished(brisk::PublishedTable& table) override;
};

// The caption for the group of ten that `k` belongs to; none outside 0..30.
std::optional<std::string_view> DecadeCaption(std::int32_t k);

extern TForm1* Form1;
// The last number read by UpDown1Click.
extern std::int32_t K;
