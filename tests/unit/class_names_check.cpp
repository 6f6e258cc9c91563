// A program that names none of the library's controls in its code, only in a stored definition:
// the library still knows each of them by name. A program of its own, since the unit tests'
// program names them all in code (and so links them whichever way the library is linked).
#include "brisk/application.h"
#include "brisk/form.h"
#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A form with no fields: nothing in this program refers to a control's class.
class TBareForm : public brisk::TForm {
  public:
    using brisk::TForm::TForm;
    std::string ClassName() const override { return "TBareForm"; }
};

TEST(ClassNames, EveryLibraryControlIsKnownToAProgramThatNamesItOnlyInADefinition) {
    brisk::headless::HeadlessBackend* headless = nullptr;
    brisk::headless::HeadlessSystem* system = nullptr;
    const auto platform = brisk::headless::MakeHeadlessPlatform(headless, system);
    system->AddResource("TBAREFORM", "Form1 : TBareForm {\n"
                                     "  Edit1 : TEdit { Text: \"x\" }\n"
                                     "  Label1 : TLabel { Caption: \"y\" }\n"
                                     "  UpDown1 : TUpDown { Associate: Edit1 }\n"
                                     "}\n");
    TBareForm* form = nullptr;
    brisk::Application->CreateForm(form);
    std::vector<std::string> made;
    for (const char* name : {"Edit1", "Label1", "UpDown1"})
        if (const brisk::TComponent* component = form->FindComponent(name))
            made.push_back(component->ClassName());
    EXPECT_EQ(made, (std::vector<std::string>{"TEdit", "TLabel", "TUpDown"}));
}

} // namespace
