// The main window's class and its handler, which ties the spin control to its field and names the
// number's group of ten.
#include "unit1.h"

#include "brisk/text.h"

TForm1* Form1 = nullptr;
std::int32_t K = 0;

std::optional<std::string_view> DecadeCaption(std::int32_t k) {
    if (k >= 0 && k <= 10) return "Перший десяток";
    if (k > 10 && k <= 20) return "Другий десяток";
    if (k > 20 && k <= 30) return "Третій десяток";
    return std::nullopt;
}

void TForm1::UpDown1Click(brisk::TObject*, brisk::TUDBtnType) {
    // Tying on every call rewrites the field with the position, so whatever was typed there is
    // replaced before it is read.
    UpDown1->SetAssociate(Edit1);
    K = brisk::StrToInt(Edit1->Text());
    if (const auto caption = DecadeCaption(K)) Label1->SetCaption(*caption);
}

void TForm1::DeclarePublished(brisk::PublishedTable& table) {
    table.Field("Edit1", Edit1);
    table.Field("Label1", Label1);
    table.Field("UpDown1", UpDown1);
    table.Method("UpDown1Click", this, &TForm1::UpDown1Click);
}
