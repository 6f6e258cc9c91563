// Reading stored window definitions: what loads, and the errors for what does not.
#include "brisk/definition.h"
#include "brisk/errors.h"
#include "fixture.h"

using namespace brisk;

namespace {
std::string WithChild(const std::string& child) {
    return "Form1 : TForm1 {\n"
           "  Edit1 : TEdit { }\n"
           "  Label1 : TLabel { }\n"
           "  UpDown1 : TUpDown {\n" +
           child + "\n  }\n}\n";
}
} // namespace

class DefinitionTest : public HeadlessTest {
  protected:
    // Creates the form from `text`; returns the error message, or "" when it loaded.
    std::string Load(const std::string& text) {
        // Every call stores its text under the same resource name, so a test that loads several
        // texts relies on the newest one being read.
        system->AddResource("TFORM1", text);
        try {
            // On success the form stays in Application and Form1 points at it. A test that loads
            // again after a success must first destroy that form and clear the pointer.
            Application->CreateForm(Form1);
            return "";
        } catch (const DefinitionError& e) {
            // These checks run for each failing text, so every error case also proves that nothing
            // was left in Application.
            EXPECT_EQ(Form1, nullptr) << "a failed form is not left behind";
            EXPECT_EQ(Application->ComponentCount(), 0);
            return e.what();
        }
    }
};

TEST_F(DefinitionTest, ErrorsNameTheResourceTheLineAndTheFault) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "TFORM1:1:1: the definition is empty"},
        {"Form1 : TForm2 { }", "TFORM1:1: the definition describes a TForm2, not a TForm1"},
        {"Form1 : TForm1 {\n  X : TButton { }\n}", "TFORM1:2: unknown class 'TButton'"},
        {"Form1 : TForm1 {\n  X : TForm { }\n}", "TFORM1:2: a TForm cannot be made here"},
        {WithChild("Colour: 3"), "TFORM1:5: unknown property 'Colour' of class TUpDown"},
        {WithChild("Max: 40000"),
         "TFORM1:5: bad value for UpDown1.Max: a whole number from -32768 to 32767 expected"},
        {WithChild("Wrap: 1"), "TFORM1:5: bad value for UpDown1.Wrap: true or false expected"},
        {WithChild("Orientation: sideways"),
         "TFORM1:5: bad value for UpDown1.Orientation: one of udHorizontal, udVertical expected"},
        {WithChild("OnClick: Missing"),
         "TFORM1:5: bad value for UpDown1.OnClick: unknown handler 'Missing': TForm1 publishes no "
         "method of that name"},
        {WithChild("OnChanging: UpDown1Click"),
         "TFORM1:5: bad value for UpDown1.OnChanging: handler 'UpDown1Click' does not fit this "
         "event"},
        {WithChild("Associate: Nowhere"),
         "TFORM1:5: bad value for UpDown1.Associate: no control named 'Nowhere' to tie to"},
        {"Form1 : TForm1 {\n  Edit1 : TEdit { }\n  edit1 : TLabel { }\n}",
         "TFORM1:3: a second component named 'edit1'"},
        {"Form1 : TForm1 {\n  Edit1 : TEdit { }\n  UpDown1 : TUpDown { }\n}",
         "TFORM1:1: TForm1 needs a component named 'Label1'"},
        {"Form1 : TForm1 {\n  Edit1 : TLabel { }\n  Label1 : TLabel { }\n  UpDown1 : TUpDown { "
         "}\n}",
         "TFORM1:1: 'Edit1' is a TLabel, which does not fit TForm1.Edit1"},
        {"Form1 : TForm1 {\n  Caption: \"unterminated\n}",
         "TFORM1:2:12: string without its closing quote"},
        {"Form1 : TForm1 {\n  Caption: 'x'\n}", "TFORM1:2:12: unexpected character '''"},
        {"Form1 : TForm1 {\n  Caption: \x01\n}", "TFORM1:2:12: unexpected character 0x01"},
        {"Form1 : TForm1 {\n  Caption: \xC3\xA9\n}", "TFORM1:2:12: unexpected character 0xC3"},
        {"Form1 : TForm1 {\n  Left: 99999999999\n}", "TFORM1:2:9: number out of range"},
        {"Form1 : TForm1 {\n  Caption: \"\xff\"\n}", "TFORM1:2:13: string is not valid UTF-8"},
        {"Form1 : TForm1 {\n  Left 5\n}", "TFORM1:2:8: ':' expected"},
        {"Form1 : TForm1 {\n  Left: 5\n", "TFORM1:3:1: '}' missing at the end of Form1"},
        {"Form1 : TForm1 { } }", "TFORM1:1:20: text after the end of the definition"},
        {"Form1 : TForm1 {\n  Edit1 : TEdit { Inner : TLabel { } }\n}",
         "TFORM1:2: a TEdit cannot hold other components"},
        // Places that would overflow 32 bits on the way to the screen.
        {"Form1 : TForm1 {\n  Edit1 : TEdit {\n    Left: 2147483647\n    Width: 100\n  }\n}",
         "TFORM1:3: bad value for Edit1.Left: a whole number from -16777216 to 16777216 expected"},
        {"Form1 : TForm1 {\n  ClientWidth: -2147483648\n}",
         "TFORM1:2: bad value for Form1.ClientWidth: a whole number from -16777216 to 16777216 "
         "expected"},
    };
    // One Application serves the whole table because each text is expected to fail and leave it
    // empty.
    for (const auto& c : cases)
        EXPECT_EQ(Load(c.text), c.error) << c.text;
}

// A reader that went one call deeper for each level could run out of stack here, so the depth has
// to be limited during the reading.
TEST_F(DefinitionTest, DeepNestingIsRefusedNotOverflowed) {
    // The text has two more faults, since its braces are never closed and a TForm cannot be made
    // inside a form. The depth error must be met before either of them.
    std::string text = "Form1 : TForm1 {";
    for (int i = 0; i < 100000; ++i)
        text += " A : TForm {";
    // Looks for part of the message only, so the test does not depend on the exact depth or column
    // at which the reader stops.
    EXPECT_NE(Load(text).find("nested too deeply"), std::string::npos);
}

TEST_F(DefinitionTest, ReadsEscapesCommentsAndReferencesAnywhere) {
    const std::string text =
        "# a comment\n"
        "Form1 : TForm1 {\n"
        "  Caption: \"Tab\\tQuote\\\" \\u0456\" # trailing comment\n"
        "  UpDown1 : TUpDown { Associate: Edit1 Position: 7 AlignButton: udLeft }\n"
        "  Edit1 : TEdit { Left: 100 Width: 50 Height: 20 Text: \"x\" }\n"
        "  Label1 : TLabel { Caption: \"ab\" }\n"
        "}\n";
    ASSERT_EQ(Load(text), "");
    // The doubled backslashes leave the escapes for the definition reader to resolve, while those
    // in the expected string are resolved by the compiler.
    EXPECT_EQ(Form1->Caption(), "Tab\tQuote\" \u0456");
    EXPECT_EQ(Form1->UpDown1->Associate(), Form1->Edit1) << "tied to a field defined later";
    // The tie writes the position 7 over the stored text "x", although the field is defined after
    // the spin control.
    EXPECT_EQ(Form1->Edit1->Text(), "7");
    // With udLeft the right edge of the spin control meets the left edge of the field at 100, so
    // its own left is 100 less its width.
    EXPECT_EQ(Form1->UpDown1->Left(), 100 - Form1->UpDown1->Width());
    // The definition gives the label no width; it comes from the two characters of the caption.
    EXPECT_EQ(Form1->Label1->Width(), 2 * headless::HeadlessSystem::CharWidth);
}

// A form kept after its definition failed to load has nothing half built left in it: what the
// reading made is gone, its fields point at nothing, and it is a form like any other again (its
// window is made, and another definition loads into it).
TEST_F(DefinitionTest, FailedReadingLeavesNothingHalfBuilt) {
    // Made directly and without an owner, the form outlives its failed load, so its state can be
    // looked at afterwards.
    TForm1 form(nullptr);
    const std::string failing = "Form1 : TForm1 {\n  Caption: \"Kept\"\n"
                                "  Edit1 : TEdit { }\n  UpDown1 : TUpDown { Max: 99999 }\n}\n";
    EXPECT_THROW(form.LoadDefinition("TFORM1", failing), DefinitionError);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.Edit1, nullptr);
    EXPECT_EQ(form.UpDown1, nullptr);
    EXPECT_EQ(form.Caption(), "Kept") << "the form's own properties read before the error stay";
    form.Show();
    ASSERT_NE(headless->StateOf(form), nullptr) << "not left loading: its window is made";
    form.SetCaption("Changed");
    EXPECT_EQ(headless->StateOf(form)->text, "Changed");

    // Loading into the same form again would fail on a second component named Edit1 if the first
    // reading had left its own behind.
    form.LoadDefinition("TFORM1", ShippedDefinition());
    ASSERT_NE(form.UpDown1, nullptr);
    ASSERT_NE(headless->StateOf(*form.UpDown1), nullptr) << "the controls' windows are made";
    // The shipped position is 1, so one step up gives 2. The checks below read it from the field
    // and then from the field's window, which shows that both were connected by the second load.
    headless->Click(*form.UpDown1, TUDBtnType::btNext);
    EXPECT_EQ(form.Edit1->Text(), "2");
    EXPECT_EQ(headless->StateOf(*form.Edit1)->text, "2");
}

// The same when it fails while binding the fields: those bound before the failure are let go.
TEST_F(DefinitionTest, FailureWhileBindingTheFieldsLeavesNoneBound) {
    // Both texts are well formed and describe Edit1 and Label1 correctly. The fault is in UpDown1
    // alone, absent in the first and of the wrong class in the second, so the other two fields can
    // already be bound when it is found.
    const char* const failing[] = {
        "Form1 : TForm1 {\n  Edit1 : TEdit { }\n  Label1 : TLabel { }\n}\n",
        "Form1 : TForm1 {\n  Edit1 : TEdit { }\n  Label1 : TLabel { }\n  UpDown1 : TEdit { }\n}\n",
    };
    for (const char* text : failing) {
        // A new form for each text keeps the second case from starting with anything the first one
        // left.
        TForm1 form(nullptr);
        EXPECT_THROW(form.LoadDefinition("TFORM1", text), DefinitionError) << text;
        EXPECT_EQ(form.ComponentCount(), 0) << text;
        EXPECT_EQ(form.Edit1, nullptr) << text;
        EXPECT_EQ(form.Label1, nullptr) << text;
        EXPECT_EQ(form.UpDown1, nullptr) << text;
    }
}

TEST_F(DefinitionTest, PropertiesApplyInStoredOrderAndFireNoEvents) {
    int clicks = 0;
    ASSERT_EQ(Load(ShippedDefinition()), "");
    Form1->UpDown1->OnClick = [&](TObject*, TUDBtnType) { ++clicks; };
    // Max 30 came before Min 0 and Position 1: from the defaults (0..100, 0) that leaves 1.
    EXPECT_EQ(Form1->UpDown1->Position(), 1);
    EXPECT_EQ(Form1->UpDown1->TabOrder(), 0);
    EXPECT_EQ(Form1->Edit1->TabOrder(), 1);
    EXPECT_FALSE(Form1->Label1->ParentColor());
    EXPECT_EQ(Form1->LibraryVersion(), "1.6.0.4");
    EXPECT_EQ(clicks, 0);
    // The caption is empty, so the label is as wide as nothing and one line high.
    EXPECT_EQ(Form1->Label1->BoundsRect(),
              TRect::FromBounds(125, 89, 0, headless::HeadlessSystem::LineHeight));
    EXPECT_EQ(Form1->Width(), 320 + 16);
    EXPECT_EQ(Form1->Height(), 240 + 39);
}

// In the first case the property is given twice and the later value wins. In the second, Position
// 20 is cut to the Max of 10 that holds at that moment, and raising Max to 30 afterwards does not
// bring the 20 back. Collecting the properties and applying them in another order would give 20.
TEST_F(DefinitionTest, SpinControlPropertiesApplyInStoredOrder) {
    const struct {
        const char* properties;
        int position;
    } cases[] = {
        {"Position: 3\n Position: 7", 7},
        {"Max: 10\n Position: 20\n Max: 30", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        ASSERT_EQ(Load(WithChild(c.properties)), "");
        EXPECT_EQ(Form1->UpDown1->Position(), c.position);
        // The next Load has to start with an empty Application and no pointer to the freed form.
        Application->DestroyOwned(*Form1);
        Form1 = nullptr;
    }
}

TEST_F(DefinitionTest, ClassNamesAreReadWithoutRegardToCase) {
    const char* const definitions[] = {
        "Form1 : tform1 {\n  Edit1 : tedit { }\n  Label1 : tlabel { }\n  UpDown1 : tupdown { }\n}",
        "Form1 : TFORM1 {\n  Edit1 : TEDIT { }\n  Label1 : TLABEL { }\n  UpDown1 : TUPDOWN { }\n}",
    };
    for (const char* definition : definitions) {
        SCOPED_TRACE(definition);
        ASSERT_EQ(Load(definition), "");
        // The name comes from the class and not from the text, so it keeps its own capitals
        // whichever way the definition spells it.
        EXPECT_EQ(Form1->Edit1->ClassName(), "TEdit");
        EXPECT_EQ(Form1->Label1->ClassName(), "TLabel");
        EXPECT_EQ(Form1->UpDown1->ClassName(), "TUpDown");
        Application->DestroyOwned(*Form1);
        Form1 = nullptr;
    }
}

TEST_F(DefinitionTest, LabelSizesToItsCaptionAndKeepsItsCorner) {
    ASSERT_EQ(Load(ShippedDefinition()), "");
    // The width counts the 14 characters and not their 27 bytes, and the label grows to the right
    // from its corner at 125, 89.
    Form1->Label1->SetCaption("Перший десяток");
    EXPECT_EQ(Form1->Label1->BoundsRect(),
              TRect::FromBounds(125, 89, 14 * headless::HeadlessSystem::CharWidth,
                                headless::HeadlessSystem::LineHeight));
}

// A form stored visible is shown once read, as if Show() had been called then: its window and
// its controls' windows are made, and the form's is shown.
TEST_F(DefinitionTest, AFormStoredVisibleIsShownOnceRead) {
    // Inserts the property straight after the opening line of the form, so it is read before the
    // controls exist. Showing the form at that point would be too early.
    ASSERT_EQ(Load(WithChild("Max: 30").insert(std::string("Form1 : TForm1 {\n").size(),
                                               "  Visible: true\n")),
              "");
    // No test code calls Show, so a window found here was made by the loading.
    const auto* form = headless->StateOf(*Form1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->visible);
    EXPECT_NE(headless->StateOf(*Form1->Edit1), nullptr);
}
