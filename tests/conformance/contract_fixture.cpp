// The contract's fixture made: the form, its three counting controls and their listener, shown on
// the window system under test.
#include "contract_fixture.h"

namespace conformance {

using namespace brisk;

// Tests compare these strings rather than the rectangles, so a failed check prints place and size.
// FormPlace, whose four values are its edges, reads "140,110 300x200".
std::string Describe(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) +
           "x" + std::to_string(r.Height());
}

// The references bind to controls that the form owns, so form has to be declared before them in
// the class; it is also declared after windows and heard, and so is destroyed before either.
ContractTest::ContractTest()
    : edit(form->CreateOwned<Counting<TEdit>>()), label(form->CreateOwned<Counting<TLabel>>()),
      spin(form->CreateOwned<Counting<TUpDown>>()) {
    form->SetName("ContractForm");
    form->SetCaption("Contract");
    form->SetBounds(FormPlace.Left, FormPlace.Top, FormPlace.Width(), FormPlace.Height());
    edit.SetName("Edit1");
    edit.SetParent(form.get());
    edit.SetBounds(20, 30, 90, 24);
    label.SetName("Label1");
    label.SetParent(form.get());
    label.SetBounds(20, 70, 90, 16);
    label.SetCaption("Caption");
    spin.SetName("UpDown1");
    spin.SetParent(form.get());
    spin.SetBounds(120, 30, 17, 24);
    spin.SetMax(30);
    // Listening starts after the placing and before Show, so heard leaves out the setup's moves
    // but can count what showing brings.
    for (TControl* c : {static_cast<TControl*>(form.get()), static_cast<TControl*>(&edit),
                        static_cast<TControl*>(&label), static_cast<TControl*>(&spin)})
        c->AddListener(heard);
    form->Show();
}

// Controls are told apart by address. A stranger fails the test and yields -1, which no real count
// can be.
int ContractTest::BoundsReports(const TControl& c) const {
    if (&c == form.get()) return form->boundsReports;
    if (&c == &edit) return edit.boundsReports;
    if (&c == &label) return label.boundsReports;
    if (&c == &spin) return spin.boundsReports;
    ADD_FAILURE() << c.Name() << " is none of the fixture's controls";
    return -1;
}

} // namespace conformance
