// Random sequences of input to the counter window, each checked against the model after every
// input: the library's state, its windows and its timers agree with the rules, and nothing leaks.
// A failure shrinks to the shortest sequence that shows it and prints it as lines that replay it
// (see model/inputs.h).
#include "model/inputs.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

using namespace spin_inputs;

namespace {

long long sequencesRun = 0;
long long commandsRun = 0;

// ---- Generating inputs ------------------------------------------------------------------------

// Each input is made for the state it meets, so that it is one the window can get then.
template <class Input> Input Generate(const SpinModel&);

template <> MovePointer Generate(const SpinModel&) {
    return {*rc::gen::element(Spot::NextArrow, Spot::PrevArrow, Spot::Middle, Spot::LeftEdge,
                              Spot::RightEdge, Spot::BottomEdge, Spot::FormEmpty, Spot::OffForm),
            *rc::gen::inRange(-3, 4), *rc::gen::inRange(-3, 4)};
}
template <> Mouse Generate(const SpinModel& m) {
    const auto button = *rc::gen::element(MouseButton::Left, MouseButton::Left, MouseButton::Right,
                                          MouseButton::Middle);
    return {button, !m.buttonsDown.contains(button)};
}
template <> DoubleClick Generate(const SpinModel&) {
    return {};
}
template <> LoseCapture Generate(const SpinModel&) {
    return {};
}
template <> Advance Generate(const SpinModel&) {
    // The schedule's own gaps and their neighbours, and any time up to a few seconds.
    return {*rc::gen::oneOf(rc::gen::element(1LL, 25LL, 99LL, 100LL, 275LL, 299LL, 300LL, 301LL),
                            rc::gen::inRange(0LL, 3000LL))};
}
template <> KeyDown Generate(const SpinModel&) {
    using brisk::Modifiers;
    return {*rc::gen::element(ArrowKey::Up, ArrowKey::Down, ArrowKey::Left, ArrowKey::Right,
                              ArrowKey::Tab, ArrowKey::Other),
            *rc::gen::element(Modifiers::None, Modifiers::None, Modifiers::Shift, Modifiers::Ctrl,
                              Modifiers::Alt, Modifiers::LeftWin,
                              Modifiers::Shift | Modifiers::Ctrl)};
}
// Texts a window can show but the core cannot hold as given: a NUL inside, an encoded lone
// surrogate (what a window's lone UTF-16 surrogate arrives as), a cut sequence, a stray byte.
std::string UnholdableText() {
    return *rc::gen::element(std::string("1\0"
                                         "2",
                                         3),
                             std::string("\xED\xA0\x80"), std::string("2\xC3"),
                             std::string("\xFF"
                                         "5"));
}
// Texts with characters beyond the first 65,536 (an emoji, a rare CJK character), which the
// system types in two halves and the field holds whole: never a number.
std::string BeyondFirstPlaneText() {
    return *rc::gen::element<std::string>("\xF0\x9F\x98\x80", "2\xF0\x9F\x98\x80",
                                          "\xF0\xA0\xAE\xB7"
                                          "25",
                                          "1\xF0\x9F\x98\x80"
                                          "2");
}
std::string FieldText() {
    return *rc::gen::oneOf(rc::gen::element<std::string>("25", " 7 ", "45", "-3", "abc", "", "1,0",
                                                         "1,,2", ",", "99999999999999999999",
                                                         "\t12\n", "1.5", "0030", "3 0",
                                                         "\x01"
                                                         "5",
                                                         "  ", "30", "0", "Двадцять"),
                           rc::gen::exec(UnholdableText), rc::gen::exec(BeyondFirstPlaneText));
}
template <> Type Generate(const SpinModel&) {
    return {FieldText()};
}
template <> SetFieldText Generate(const SpinModel&) {
    return {FieldText()};
}
// A field's place: kept clear of the caption, so that the spin control beside the field stays
// reachable; or beyond the system's or the core's coordinate limit, or sized below nothing.
Rect FieldBounds() {
    return *rc::gen::oneOf(
        rc::gen::exec([] {
            return Rect{*rc::gen::element(100, 129, 150), *rc::gen::element(30, 47, 60),
                        *rc::gen::element(50, 106), *rc::gen::element(20, 21, 24)};
        }),
        rc::gen::exec([] {
            return Rect{*rc::gen::element(129, -40000, 40000, 1 << 25),
                        *rc::gen::element(47, -40000, 1 << 25), *rc::gen::element(106, -5, 1 << 25),
                        *rc::gen::element(21, -1, 40000)};
        }));
}
template <> MoveField Generate(const SpinModel&) {
    return {FieldBounds()};
}
template <> MoveFieldByCore Generate(const SpinModel&) {
    return {FieldBounds()};
}
template <> PlaceForm Generate(const SpinModel& m) {
    // As it was; below the minimum track size (refused, also a second time); beyond the maximum;
    // elsewhere on the screen; beyond the coordinate limit.
    const bool byCore = m.formShow != FormShow::Normal || *rc::gen::arbitrary<bool>();
    return {{*rc::gen::element(164, 0, -50, 40000), *rc::gen::element(123, 0, 40000),
             *rc::gen::element(336, 30, 500, 2000), *rc::gen::element(279, 10, 400, 2000)},
            byCore};
}
template <> ShowForm Generate(const SpinModel&) {
    return {*rc::gen::element(FormShow::Minimised, FormShow::Maximised, FormShow::Normal)};
}
template <> TrackSizes Generate(const SpinModel&) {
    // A minimum may lie above the maximum (320 x 240 above 250 x 200).
    return {*rc::gen::element(Point{112, 27}, Point{200, 150}, Point{320, 240}),
            *rc::gen::element(Point{1036, 780}, Point{500, 400}, Point{250, 200})};
}
template <> SystemCoordinateLimit Generate(const SpinModel&) {
    return {*rc::gen::element(32767, 1 << 26)};
}
template <> TextCapacity Generate(const SpinModel&) {
    return {*rc::gen::element(0, 1, 3)};
}
OutsideChange AnOutsideChange() {
    return *rc::gen::oneOf(rc::gen::exec([] { return TypeText(FieldText()); }),
                           rc::gen::exec([] { return MoveFieldTo(FieldBounds()); }));
}
template <> DuringNextText Generate(const SpinModel&) {
    return {AnOutsideChange()};
}
template <> DuringNextSpinMove Generate(const SpinModel&) {
    return {AnOutsideChange()};
}
template <> ShowField Generate(const SpinModel&) {
    return {*rc::gen::arbitrary<bool>()};
}
template <> EnableField Generate(const SpinModel&) {
    return {*rc::gen::arbitrary<bool>()};
}
template <> EnableForm Generate(const SpinModel&) {
    return {*rc::gen::arbitrary<bool>()};
}
template <> DestroyField Generate(const SpinModel&) {
    return {};
}
template <> Close Generate(const SpinModel&) {
    return {};
}
template <> Handler Generate(const SpinModel&) {
    using K = HandlerExtra::Kind;
    const K kind = *rc::gen::element(K::None, K::SetMin, K::SetMax, K::SetPosition, K::SetIncrement,
                                     K::SetWrap, K::FreeSender, K::Busy);
    int value = 0;
    switch (kind) {
    case K::SetMin:
        value = *rc::gen::element(-5, 0, 3, 10, 40);
        break;
    case K::SetMax:
        value = *rc::gen::element(-2, 5, 20, 30, 999);
        break;
    case K::SetPosition:
        value = *rc::gen::element(-3, 0, 15, 30, 500);
        break;
    case K::SetIncrement:
        value = *rc::gen::element(1, 3, 7);
        break;
    case K::SetWrap:
        value = *rc::gen::element(0, 1);
        break;
    case K::Busy:
        value = *rc::gen::element(50, 150, 400);
        break;
    default:
        break;
    }
    return {{kind, value}};
}

// ---- Commands ---------------------------------------------------------------------------------

template <class Input> struct Command : rc::state::Command<SpinModel, SpinProgram> {
    explicit Command(const SpinModel& m) : input(Generate<Input>(m)) {}
    Input input;

    // Shrinking drops inputs before this one, which may make it one the window cannot get.
    void checkPreconditions(const SpinModel& m) const override { RC_PRE(input.Allowed(m)); }
    void apply(SpinModel& m) const override { input.To(m); }
    void run(const SpinModel& before, SpinProgram& program) const override {
        ++commandsRun;
        SpinModel after = before;
        input.To(after);
        input.To(program, before);
        RC_ASSERT(program.Differences(after) == std::string());
    }
    void show(std::ostream& os) const override {
        os << "EXPECT_EQ(s.Apply(";
        input.Show(os);
        os << "), \"\");";
    }
};

// Prints how much the property ran, for the README's figures and the reports.
class CountCommands : public ::testing::Environment {
  public:
    void TearDown() override {
        std::printf("spin model: %lld sequences, %lld inputs run\n", sequencesRun, commandsRun);
    }
};
const auto* const countCommands = ::testing::AddGlobalTestEnvironment(new CountCommands);

} // namespace

// Every sequence ends with the window closing, as every run of the program does; nothing comes
// after that.
RC_GTEST_PROP(SpinModelProperty, AnySequenceOfInputKeepsTheRules, ()) {
    ++sequencesRun;
    SpinProgram program;
    SpinModel model = program.InitialModel();
    RC_ASSERT(program.Differences(model) == std::string());
    const auto commands = *rc::state::gen::commands(
        model,
        rc::state::gen::execOneOfWithArgs<
            Command<MovePointer>, Command<MovePointer>, Command<Mouse>, Command<Mouse>,
            Command<Mouse>, Command<DoubleClick>, Command<LoseCapture>, Command<Advance>,
            Command<Advance>, Command<KeyDown>, Command<KeyDown>, Command<Type>, Command<MoveField>,
            Command<ShowField>, Command<EnableField>, Command<DestroyField>, Command<Handler>,
            // The program's own changes and the system's adjustments of them, the form's show
            // state, and changes from outside that arrive while the core's are on their way.
            Command<MoveFieldByCore>, Command<SetFieldText>, Command<PlaceForm>, Command<ShowForm>,
            Command<ShowForm>, Command<EnableForm>, Command<TrackSizes>,
            Command<SystemCoordinateLimit>, Command<TextCapacity>, Command<DuringNextText>,
            Command<DuringNextText>, Command<DuringNextSpinMove>>());
    rc::state::runAll(commands, model, program);
    rc::state::applyAll(commands, model);
    Command<Close>(model).run(model, program);
}
