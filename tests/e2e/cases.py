"""The end-to-end cases: each starts fresh instances of the program, drives them with real input
and checks what the window shows."""

from __future__ import annotations

import json
import subprocess
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from statistics import median

import pe_resources
import process_endings
from harness import CheckFailed, Checks, TimingFailed, quote, windows_path, winenv

ROOT = Path(__file__).resolve().parents[2]

FIRST = "Перший десяток"
SECOND = "Другий десяток"
THIRD = "Третій десяток"

# Starting the program under the processor emulator takes seconds; on a loaded machine more.
START = "wait-window Form1 60000"
# Two clicks closer together than the double-click time would make a double click.
APART = "settle 700"

CASES = {}


def tied(ctx, script: str, prelude: str = "", **start):
    """A fresh instance after the start that most cases share: the window is up, and the first
    click on the up arrow has tied the field and shows "2". Then runs `script` (after `prelude`,
    which comes before the window is looked for). Returns the instance and the results."""
    app = ctx.start(**start)
    r = app.run(f"""
        {prelude}
        {START}
        click up
        wait-text edit 2 => tied
        {APART}
        {script}
    """)
    if not r["tied"]["ok"]:
        raise CheckFailed(f"the first click did not give 2: {r['tied']['value']!r}")
    return app, r


def case(name):
    def register(function):
        CASES[name] = function
        return function

    return register


def repeat_times(count: int) -> list[float]:
    """When the repeats of a held button are due, in ms after the press: the first after 300 ms,
    each later gap 25 ms shorter than the one before, down to 100 ms."""
    times, gap, t = [], 300, 0
    for _ in range(count):
        t += gap
        times.append(t)
        gap = max(100, gap - 25)
    return times


def retype(text: str) -> str:
    """Replaces the field's text the way a user does: select it all, delete, type."""
    lines = ["key end", "key home shift", "key delete"]
    if text:
        lines.append(f"type {quote(text)}")
    return "\n".join(lines)


def seen(sample: dict) -> list[str]:
    """The field's texts during a sample, starting with the one it had when sampling began."""
    return [sample["initial"]] + [value for _, value in sample["changes"]]


def check_pointer_followed(pointer: dict) -> None:
    """A held arrow repeats only while the system says the pointer is on it. Under Wine that
    answer comes from the X server's pointer, which the input sent here moves only while no X
    client holds a pointer grab; had it stayed behind, the program saw the pointer away from the
    arrow and rightly did not repeat (a program without our code, bench/wine/floor, does the
    same). Checked first: it names the cause instead of the missing steps."""
    if not pointer["follows_input"]:
        raise CheckFailed(
            f"the system's pointer is at {pointer['at']}, not at {pointer['input']} where the "
            "input put it: the X server's pointer did not follow the input (does another X "
            "client hold a pointer grab on the display?), so a held arrow sees it away")


def check_consecutive(t: Checks, what: str, start: str, changes: list) -> None:
    """Each change is one step up. Counted with the timing checks: a poll that a busy machine
    held up for longer than a repeat would miss a value without any fault of the program."""
    values = [int(v) for _, v in changes]
    expected = list(range(int(start) + 1, int(start) + 1 + len(values)))
    t.timing(f"{what}: one step at a time", values == expected, f"{values}")


# --- the window as stored -----------------------------------------------------------------------


@case("initial")
def initial(ctx):
    r = ctx.start().run(f"""
        {START}
        rect form   => form
        rect updown => updown
        rect edit   => edit
        rect label  => label
        text edit   => edit_text
        text label  => label_text
        focus       => focus
        # Typing changes nothing but the field.
        type 7
        settle 500
        rect updown => updown_after_typing
        text edit   => edit_after_typing
        text label  => label_after_typing
    """)
    c = Checks()
    form = r["form"]
    c.equal("window position", (form["outer"]["left"], form["outer"]["top"]), (164, 123))
    c.equal("client size", (form["client"]["width"], form["client"]["height"]), (320, 240))
    c.equal("UpDown1 as stored", r["updown"]["rect"], dict(left=53, top=44, width=42, height=91))
    c.equal("Edit1 as stored", r["edit"]["rect"], dict(left=129, top=47, width=106, height=21))
    c.equal("Label1 place", (r["label"]["rect"]["left"], r["label"]["rect"]["top"]), (125, 89))
    c.equal("Edit1 text", r["edit_text"]["value"], "")
    c.equal("Label1 text", r["label_text"]["value"], "")
    c.equal("focus at start", r["focus"]["focus"], "edit")
    c.equal("UpDown1 after typing", r["updown_after_typing"]["rect"], r["updown"]["rect"])
    c.equal("Edit1 after typing", r["edit_after_typing"]["value"], "7")
    c.equal("Label1 after typing", r["label_after_typing"]["value"], "")
    c.raise_if_failed()


# --- the first click ----------------------------------------------------------------------------


def first_click(ctx, button: str, expected: str) -> None:
    r = ctx.start().run(f"""
        {START}
        type 25
        wait-text edit 25  => typed
        press {button}
        sample 150         => held
        release
        wait-text edit {expected} => stepped
        rect updown        => updown
        rect edit          => edit
        text label         => label
        rect label         => label_place
        focus              => focus
    """)
    c = Checks()
    c.true("typing reaches the field", r["typed"]["ok"], r["typed"]["value"])
    c.equal("a press alone does not step", seen(r["held"]), ["25"])
    c.true(f"the first {button} click ignores the typed text and gives {expected}",
           r["stepped"]["ok"], r["stepped"]["value"])
    edit = r["edit"]["rect"]
    c.equal("the spin control sits at the field's right edge", r["updown"]["rect"],
            dict(left=edit["left"] + edit["width"], top=edit["top"], width=42,
                 height=edit["height"]))
    c.equal("that place", (edit["left"] + edit["width"], edit["top"], edit["height"]),
            (235, 47, 21))
    c.equal("caption", r["label"]["value"], FIRST)
    # The caption sizes itself to its text from its fixed top-left corner: stored at 1 x 1, it
    # would show nothing.
    label = r["label_place"]["rect"]
    c.equal("caption corner", (label["left"], label["top"]), (125, 89))
    c.true("caption sized to its text", label["width"] >= 50 and label["height"] >= 8, str(label))
    c.equal("focus after the click", r["focus"]["focus"], "edit")
    c.raise_if_failed()


@case("first-click-up")
def first_click_up(ctx):
    first_click(ctx, "up", "2")


@case("first-click-down")
def first_click_down(ctx):
    first_click(ctx, "down", "0")


# --- steps from typed text, decades and limits --------------------------------------------------


def step_table(ctx, rows, locale=None, prelude="", check=None) -> None:
    """Rows of (text to type or None to leave the field, button, field after, caption after),
    run one after another in one instance after a first click that gives 2."""
    # Some rows leave the field or the caption as they were, so nothing shows that their click
    # was handled: every click gets time for that before the checks (which also keeps it apart
    # from the next click).
    script = []
    for i, (typed, button, value, caption) in enumerate(rows):
        if typed is not None:
            script += [retype(typed), f"wait-text edit {quote(typed)} => typed{i}"]
        script += [f"click {button}", APART, f"wait-text label {quote(caption)} => label{i}",
                   f"wait-text edit {value} => value{i}"]
    _, r = tied(ctx, "\n".join(script), prelude, **({"locale": locale} if locale else {}))
    c = Checks()
    if check:
        check(r, c)
    for i, (typed, button, value, caption) in enumerate(rows):
        row = f"{typed!r} then {button}" if typed is not None else f"{button} again"
        if typed is not None:
            c.true(f"{row}: typing reaches the field", r[f"typed{i}"]["ok"])
        c.equal(f"{row}: field", r[f"value{i}"]["value"], value)
        c.equal(f"{row}: caption", r[f"label{i}"]["value"], caption)
    c.raise_if_failed()


@case("typed-text")
def typed_text(ctx):
    step_table(ctx, [
        ("25", "up", "26", THIRD),
        ("-5", "up", "27", THIRD),     # a sign: ignored, steps from 26
        ("abc", "down", "26", THIRD),  # letters: ignored
        ("1.5", "up", "27", THIRD),    # a decimal point: ignored
        ("", "up", "28", THIRD),       # empty: ignored
        (" 7 ", "up", "8", FIRST),     # blanks around are trimmed
        ("1 5", "down", "7", FIRST),   # a blank inside: ignored
        ("1,5", "up", "16", SECOND),   # the locale's thousands separator is dropped
        ("45", "up", "30", THIRD),     # above the maximum: limited to 30 first
        ("99999999999999999999", "down", "29", THIRD),  # any number of digits
    ])


@case("decades-and-limits")
def decades_and_limits(ctx):
    step_table(ctx, [
        ("9", "up", "10", FIRST),
        (None, "up", "11", SECOND),
        (None, "down", "10", FIRST),
        ("19", "up", "20", SECOND),
        (None, "up", "21", THIRD),
        (None, "down", "20", SECOND),
        # At a limit the value stays and the handler still runs: the caption follows.
        ("30", "up", "30", THIRD),
        (None, "up", "30", THIRD),
        ("0", "down", "0", FIRST),
        (None, "down", "0", FIRST),
    ])


@case("thousands-uk")
def thousands_uk(ctx):
    # The Ukrainian locale separates thousands with a no-break space. The automation tool runs
    # in the same locale as the program and reports the separator it sees there.
    def separator_is_no_break_space(r, c):
        c.equal("thousands separator of uk_UA", r["separator"]["value"], "\u00a0")

    step_table(ctx, [
        ("1\u00a05", "up", "16", SECOND),         # the separator is dropped
        ("1 5", "up", "17", SECOND),              # an ordinary blank inside is not
        ("\u00a02\u00a09\u00a0", "down", "28", THIRD),  # separators anywhere, not trimmed
    ], locale="uk_UA.UTF-8", prelude="thousands => separator", check=separator_is_no_break_space)


# --- mouse: double clicks and holding -----------------------------------------------------------


@case("double-click")
def double_click(ctx):
    _, r = tied(ctx, f"""
        dblclick up
        wait-text edit 4  => double
        {APART}
        text edit         => after_double
        # The second press of a double click steps at once; its release adds nothing.
        click up
        press up
        sample 150        => second_press
        release
        settle 500
        text edit         => final
        focus             => focus
    """)
    c = Checks()
    c.true("a double click gives two steps", r["double"]["ok"], r["double"]["value"])
    c.equal("and no more", r["after_double"]["value"], "4")
    c.equal("a double click's release does not step", r["final"]["value"], "6")
    c.equal("focus after clicks", r["focus"]["focus"], "edit")
    c.raise_if_failed()
    t = Checks()
    t.timing("the second press steps before its release", "6" in seen(r["second_press"]),
           str(seen(r["second_press"])))
    t.raise_if_failed()


# Timing bounds. A step may come late (a loaded machine, the processor emulator), never early.
EARLY_MS = 5          # polling and clock granularity
FIRST_LATE_MS = 300   # the first repeat may be this late
FLOOR_GAP_MS = 170    # the gaps once accelerated: 100 ms plus generous lateness
LATE_ALLOWANCE_MS = 100  # how much a late step may shorten the gap after it


@case("hold")
def hold(ctx):
    _, r = tied(ctx, """
        press up
        sample 3000       => hold
        release
        settle 500
        text edit         => final
        pointer           => pointer
    """)
    check_pointer_followed(r["pointer"])
    changes = r["hold"]["changes"]
    c = Checks()
    last = int(changes[-1][1]) if changes else 2
    # A repeat may still come between the end of sampling and the release.
    c.true("the release over the button steps once more",
           int(r["final"]["value"]) in (last + 1, last + 2), r["final"]["value"])
    c.raise_if_failed()

    t = Checks()
    check_consecutive(t, "holding", "2", changes)
    times = [time for time, _ in changes]
    due = repeat_times(len(times))
    early = [(round(got), want) for got, want in zip(times, due) if got < want - EARLY_MS]
    t.timing("no repeat before it is due", not early, f"(seen, due) {early}")
    t.timing("the first repeat comes at 300 ms", bool(times) and times[0] <= 300 + FIRST_LATE_MS,
             str(times[:1]))
    gaps = [b - a for a, b in zip(times, times[1:])]
    t.timing("the repeats accelerate to 100 ms apart",
             len(gaps) >= 10 and median(gaps[-4:]) <= FLOOR_GAP_MS, f"gaps {gaps}")
    t.raise_if_failed()


@case("hold-away")
def hold_away(ctx):
    _, r = tied(ctx, """
        press up
        wait-text edit 4 3000  => two_repeats
        move away         => out
        sample 1000       => outside
        move up           => back
        sample 1000       => resumed
        move away
        sample 300        => away_again
        release
        sample 700        => released
        pointer           => pointer
    """)
    check_pointer_followed(r["pointer"])
    c = Checks()
    c.true("two repeats while held", r["two_repeats"]["ok"], r["two_repeats"]["value"])
    c.equal("no step while the pointer is away", seen(r["outside"]), ["4"])
    c.equal("no step after a release away from the button", seen(r["released"]),
            seen(r["away_again"])[-1:])
    c.raise_if_failed()

    # The interval was 250 ms when the pointer left and does not shrink while it is away: after
    # coming back the gaps run 225, 200, ... again, together 425 ms for the next two. Had it
    # gone on shrinking through the four repeats away, they would be 225 ms together at most.
    # A step that came late shortens the gap after it, hence the allowance.
    t = Checks()
    resumed = r["resumed"]["changes"]
    check_consecutive(t, "after moving back", r["resumed"]["initial"], resumed)
    times = [time for time, _ in resumed]
    t.timing("stepping resumes within one interval",
             bool(times) and times[0] <= r["back"]["t"] + 250 + FIRST_LATE_MS, str(times))
    t.timing("the gaps go on from where they stopped",
             len(times) >= 3 and times[2] - times[0] >= 225 + 200 - LATE_ALLOWANCE_MS,
             f"steps at {times}")
    t.raise_if_failed()


# How a hold can end other than by the left button's release: any other button's release, or the
# mouse capture taken by another window.
HOLD_ENDINGS = [
    ("the right button's release", "click up right"),
    ("the middle button's release", "click up middle"),
    ("a side button's release", "click up side1"),
    ("the loss of the mouse capture", "take-capture => taken"),
]


@case("hold-ended")
def hold_ended(ctx):
    c = Checks()
    for ending, command in HOLD_ENDINGS:
        _, r = tied(ctx, f"""
            press up
            wait-text edit 4 3000  => repeating
            {command}
            settle 300
            text edit              => ended
            capture                => capture
            sample 1200            => after
            release up
            sample 500             => released
            pointer                => pointer
        """)
        check_pointer_followed(r["pointer"])
        c.true(f"{ending}: the held arrow repeats first", r["repeating"]["ok"],
               r["repeating"]["value"])
        if "taken" in r:
            c.equal(f"{ending}: the spin control held the capture", r["taken"]["before"],
                    "updown")
            c.true(f"{ending}: another window took it", r["taken"]["taken"])
        c.equal(f"{ending}: the spin control holds no capture after it", r["capture"]["capture"],
                "none")
        c.equal(f"{ending}: no repeat after it", seen(r["after"]), [r["ended"]["value"]])
        c.equal(f"{ending}: nor a step at the left button's release", seen(r["released"]),
                [r["ended"]["value"]])
    c.raise_if_failed()


# --- keys ---------------------------------------------------------------------------------------


@case("arrow-keys")
def arrow_keys(ctx):
    r = ctx.start().run(f"""
        {START}
        # Before the first click the arrow keys do nothing to the spin control: had these two
        # stepped it, the click would give 4.
        key up
        key up
        settle 500
        text edit          => untied_text
        rect updown        => untied_place
        click up
        wait-text edit 2   => tied
        key up
        wait-text edit 3   => up
        key down
        key down
        wait-text edit 1   => down
        key-repeat up 3
        wait-text edit 4   => repeated
        # With a modifier the keys go to the field; sideways keys are the field's anyway.
        # Each group goes one way, so that a wrong step up cannot hide behind one down.
        key up shift
        key up ctrl
        key up alt
        key up lwin
        key right
        settle 500
        text edit          => modified_up
        key down shift
        key down ctrl
        key down alt
        key down lwin
        key left
        settle 500
        text edit          => modified_down
        key up
        wait-text edit 5   => after
        focus              => focus
    """)
    c = Checks()
    c.equal("arrow keys before the first click leave the field", r["untied_text"]["value"], "")
    c.equal("and the spin control", r["untied_place"]["rect"],
            dict(left=53, top=44, width=42, height=91))
    c.true("so the first click gives 2", r["tied"]["ok"], r["tied"]["value"])
    c.true("Up steps up", r["up"]["ok"], r["up"]["value"])
    c.true("Down steps down", r["down"]["ok"], r["down"]["value"])
    c.true("the keyboard's auto-repeat steps each time", r["repeated"]["ok"],
           r["repeated"]["value"])
    c.equal("Up with a modifier, and Right, do not step", r["modified_up"]["value"], "4")
    c.equal("Down with a modifier, and Left, do not step", r["modified_down"]["value"], "4")
    c.true("and the next plain Up steps from there", r["after"]["ok"], r["after"]["value"])
    c.equal("the focus stays in the field", r["focus"]["focus"], "edit")
    c.raise_if_failed()


@case("char-after-arrow")
def char_after_arrow(ctx):
    # A character that comes without a key-down of its own (an input method, Alt and the numeric
    # pad) right after an arrow key that the spin control took still reaches the field.
    _, r = tied(ctx, """
        key up
        wait-text edit 3   => stepped
        post-char edit 7
        settle 500
        text edit          => after
    """)
    c = Checks()
    c.true("the arrow key steps", r["stepped"]["ok"], r["stepped"]["value"])
    c.equal("the posted character is in the field", sorted(r["after"]["value"]), ["3", "7"])
    c.raise_if_failed()


@case("editing-keys")
def editing_keys(ctx):
    """Keys that make no character still change the text, and the next step starts from it."""
    _, r = tied(ctx, f"""
        {retype("25")}
        wait-text edit 25  => typed
        click up
        wait-text edit 26  => stepped
        {APART}
        key home
        key delete
        wait-text edit 6   => deleted
        click up
        wait-text edit 7   => after
    """)
    c = Checks()
    c.true("typing reaches the field", r["typed"]["ok"], r["typed"]["value"])
    c.true("25 steps up to 26", r["stepped"]["ok"], r["stepped"]["value"])
    c.true("Home and Delete make it 6", r["deleted"]["ok"], r["deleted"]["value"])
    c.true("the next step up starts from 6", r["after"]["ok"], r["after"]["value"])
    c.raise_if_failed()


# --- the tied field changed by another program --------------------------------------------------


def beside(field: dict) -> dict:
    """Where the tied spin control sits: at the field's right edge, as tall as the field."""
    return dict(left=field["left"] + field["width"], top=field["top"], width=42,
                height=field["height"])


def field_changed(ctx, changes) -> None:
    """Another program changes the tied field by each of `changes` (what, automation command,
    what the field then is) in turn. After each the spin control has the field's visible and
    enabled states and sits beside it; after them all a click still steps."""
    script = []
    for i, (_, command, _) in enumerate(changes):
        script += [command, "settle 300", f"state edit => field{i}", f"state updown => spin{i}"]
    _, r = tied(ctx, "\n".join(script + ["click up", "wait-text edit 3 => stepped"]))
    c = Checks()
    for i, (what, _, expected) in enumerate(changes):
        field, spin = r[f"field{i}"], r[f"spin{i}"]
        c.equal(f"{what}: the field", {key: field[key] for key in expected}, expected)
        c.equal(f"{what}: the spin control follows",
                (spin["visible"], spin["enabled"], spin["rect"]),
                (field["visible"], field["enabled"], beside(field["rect"])))
    c.true("then a click still steps", r["stepped"]["ok"], r["stepped"]["value"])
    c.raise_if_failed()


FIELD_CHANGES = {
    "field-hidden": [("hidden", "hide edit", {"visible": False}),
                     ("shown again", "show edit", {"visible": True})],
    "field-moved": [("moved", "place edit 40 150 80 21",
                     {"rect": dict(left=40, top=150, width=80, height=21)}),
                    ("resized", "place edit 40 150 120 30",
                     {"rect": dict(left=40, top=150, width=120, height=30)})],
    "field-disabled": [("disabled", "disable edit", {"enabled": False}),
                       ("enabled again", "enable edit", {"enabled": True})],
}
for name, changes in FIELD_CHANGES.items():
    case(name)(lambda ctx, changes=changes: field_changed(ctx, changes))


@case("field-edited")
def field_edited(ctx):
    """Another program edits the field's text between steps: a replaced selection, a paste, and
    an undo of a paste. Each step starts from what the field shows."""
    _, r = tied(ctx, f"""
        select edit 0 -1
        replace-selection edit 15  => replaced
        click up
        wait-text edit 16          => after_replace
        {APART}
        clipboard 20
        select edit 0 -1
        paste edit                 => pasted
        click up
        wait-text edit 21          => after_paste
        {APART}
        select edit 0 -1
        replace-selection edit 12
        clipboard 28
        select edit 0 -1
        paste edit                 => pasted_again
        undo edit                  => undone
        click up
        wait-text edit 13          => after_undo
    """)
    c = Checks()
    c.equal("the replaced selection", r["replaced"]["value"], "15")
    c.true("15 steps up to 16", r["after_replace"]["ok"], r["after_replace"]["value"])
    c.equal("the paste", r["pasted"]["value"], "20")
    c.true("20 steps up to 21", r["after_paste"]["ok"], r["after_paste"]["value"])
    c.equal("the paste over 12", r["pasted_again"]["value"], "28")
    c.equal("the undo brings back what the paste replaced",
            (r["undone"]["undone"], r["undone"]["value"]), (True, "12"))
    c.true("12 steps up to 13", r["after_undo"]["ok"], r["after_undo"]["value"])
    c.raise_if_failed()


# --- closing ------------------------------------------------------------------------------------

# A closed program's process is gone within this many seconds, however loaded the machine.
PROCESS_GONE_S = 30


@case("close")
def close(ctx):
    c = Checks()
    for way, command in [("the close box", "click close-box"), ("WM_CLOSE", "close"),
                         ("Alt+F4", "key f4 alt")]:
        app, r = tied(ctx, f"""
            {command}
            wait-gone 20000  => gone
        """)
        c.true(f"{way}: the window goes", r["gone"]["ok"])
        c.equal(f"{way}: the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
        # The platform's own last line, once the program's teardown is over.
        log = (app.debug_log_text() or "").splitlines()
        c.equal(f"{way}: the diagnostic log's last line", log[-1:],
                [END_LINE.format(code=0)])
    c.raise_if_failed()


@case("close-during-report")
def close_during_report(ctx):
    # The window closed while the report of a handler error is open: the report goes with it and
    # the process ends, rather than wait unseen for an answer.
    app = ctx.start("fail_app")
    r = app.run("""
        wait-window FailForm 60000
        click up
        wait-dialog fail_app 20000  => report
        close
        wait-gone 20000             => gone
    """)
    c = Checks()
    c.true("the window goes", r["gone"]["ok"])
    c.equal("the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
    c.raise_if_failed()


# --- the report of an error that escapes a handler ----------------------------------------------

REPORT = ('"abc" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n'
          "Press Cancel to kill the program.")


@case("handler-error")
def handler_error(ctx):
    # The helper program's handler ties the field, copies its text to the caption and then
    # fails to convert "abc".
    app = ctx.start("fail_app")
    r = app.run(f"""
        wait-window FailForm 60000
        click up
        wait-dialog fail_app 20000  => first_report
        dialog-click OK
        wait-text edit 2            => kept_field
        text label                  => kept_caption
        {APART}
        click up
        wait-text edit 3            => still_running
        wait-dialog fail_app 20000  => second_report
        dialog-click Cancel         => cancel
    """)
    c = Checks()
    report = r["first_report"]
    c.equal("report text", report["text"].replace("\r\n", "\n"), REPORT)
    c.equal("report buttons", report["buttons"], ["OK", "Cancel"])
    c.true("OK keeps the state the handler left", r["kept_field"]["ok"], r["kept_field"]["value"])
    c.equal("OK keeps the caption", r["kept_caption"]["value"], "2")
    c.true("the program goes on after OK", r["still_running"]["ok"])
    c.equal("Cancel ends the program with exit code 1", app.wait_exit(), 1)
    c.raise_if_failed()


# --- the diagnostic log -------------------------------------------------------------------------

# The line the library writes to the diagnostic log when it reports the helper program's error.
DEBUG_LINE = 'Error in an event handler: "abc" is an invalid integer'
# The platform's own last line, once the program's own code is done.
END_LINE = "The program ended with exit code {code}"


@case("debug-log")
def debug_log(ctx):
    """The log's file: the last --debug-log=FILE argument, else the variable
    <executable stem>_debuglog (for the helper program, fail_app_debuglog); with neither, no
    file at all. Each row runs in a folder of its own, also the program's working folder."""
    rows = [
        ("the last of two arguments, over the variable",
         lambda d: [f"--debug-log={windows_path(d / 'first.log')}",
                    f"--debug-log={windows_path(d / 'last.log')}"],
         lambda d: {"fail_app_debuglog": windows_path(d / "variable.log")}, "last.log"),
        ("the variable alone", lambda d: [],
         lambda d: {"fail_app_debuglog": windows_path(d / "variable.log")}, "variable.log"),
        ("neither", lambda d: [], lambda d: {}, None),
    ]
    c = Checks()
    for number, (what, args, variables, written) in enumerate(rows, 1):
        folder = ctx.log_dir / f"debug-log{number}"
        folder.mkdir()
        # The case names the log itself: the harness adds no variable of its own.
        app = ctx.start("fail_app", args=args(folder), variables=variables(folder), cwd=folder,
                        debug_log=folder / written if written else False)
        app.run("""
            wait-window FailForm 60000
            click up
            wait-dialog fail_app 20000
            dialog-click Cancel
        """)
        c.equal(f"{what}: the program ends with exit code 1", app.wait_exit(), 1)
        files = {f.name: f.read_text(errors="replace").splitlines() for f in folder.iterdir()}
        c.equal(f"{what}: the files written", files,
                {written: [DEBUG_LINE, END_LINE.format(code=1)]} if written else {})
    c.raise_if_failed()


@case("error-after-close")
def error_after_close(ctx):
    """A failure that escapes once the window has closed (the helper program throws out of its
    start) is a planned end, the report of an escaped error: a line in the log, no box (nobody is
    left to answer one, and a box would keep the process waiting), the end line and exit code 1."""
    app = ctx.start("fail_app", args=["--fail-after-close"])
    r = app.run("""
        wait-window FailForm 60000
        close
        wait-gone 20000  => gone
    """)
    c = Checks()
    c.true("the window goes", r["gone"]["ok"])
    c.equal("the process ends by itself (no box waits) with exit code 1",
            app.wait_exit(PROCESS_GONE_S), 1)
    c.equal("the log's last lines", (app.debug_log_text() or "").splitlines()[-2:],
            ["Error that ended the program: a failure after the window closed",
             END_LINE.format(code=1)])
    c.raise_if_failed()


# The last line of a process that failed, and its exit code.
FAILURE_LINE = "The program failed: {what}"
STATIC_GONE = "A static object of the program is gone"


@case("endings")
def endings(ctx):
    """What the log and the exit code say of each way the helper program ends (--end=WAY): a
    planned end logs its true code as the very last line, after the program's static objects are
    gone (or at once, for an immediate end); a failure of the process logs what failed and ends
    with the failure code, and the harness's rule never takes it for an end."""
    c = Checks()
    planned = [("return-3", 3, [STATIC_GONE, END_LINE.format(code=3)]),
               ("halt-4", 4, [END_LINE.format(code=4)])]
    for way, code, lines in planned:
        app = ctx.start("fail_app", args=[f"--end={way}"])
        c.equal(f"{way}: the exit code", app.wait_exit(PROCESS_GONE_S), code)
        c.equal(f"{way}: the log", (app.debug_log_text() or "").splitlines(), lines)
    failures = [("terminate", "terminate called"), ("abort", "abort"),
                ("pure-virtual", "pure virtual method called"),
                ("access-violation", "access violation")]
    for way, what in failures:
        app = ctx.start("fail_app", args=[f"--end={way}"], fails=True)
        c.equal(f"{way}: the exit code", app.wait_exit(PROCESS_GONE_S),
                process_endings.FAILURE_EXIT_CODE)
        log = (app.debug_log_text() or "").splitlines()
        if app.emulated and log == [FAILURE_LINE.format(what="illegal instruction")]:
            # The emulator passes Wine a fault's trap number that makes an access violation an
            # illegal instruction: the write is a plain `mov` to address 16, and the 64-bit build,
            # which runs natively, names it right. A failure either way, never forgiven.
            print(f"note: {way}: named an illegal instruction under the processor emulator")
            what = "illegal instruction"
        c.equal(f"{way}: the log", log, [FAILURE_LINE.format(what=what)])
        ending = app.ending()
        c.true(f"{way}: judged a failure, never forgiven", ending.faulted and not ending.forgiven
               and what in " ".join(ending.problems()), str(ending.problems()))
    c.raise_if_failed()


# --- the built executable -----------------------------------------------------------------------

ICON_SIZES = [256, 128, 64, 48, 32, 16]
MANIFEST_NS = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
               "compat": "urn:schemas-microsoft-com:compatibility.v1"}
SUPPORTED_OS = [
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10
]


@case("executable-resources")
def executable_resources(ctx):
    """The resources as the built file carries them, read back from the file itself."""
    resources = pe_resources.read_resources(Path(ctx.programs["app"]))
    c = Checks()
    c.true("TFORM1 is byte for byte the stored definition",
           resources.get((pe_resources.RT_RCDATA, "TFORM1")) ==
           (ROOT / "resources" / "form1.form").read_bytes())
    images = pe_resources.icon_group(resources, "MAINICON")
    c.equal("MAINICON's sizes", [(i["width"], i["height"]) for i in images],
            [(n, n) for n in ICON_SIZES])
    c.equal("MAINICON's bits per pixel, as listed and in each image",
            [(i["bits"], i["image_bits"]) for i in images], [(32, 32)] * len(ICON_SIZES))
    c.equal("no version resource",
            [name for kind, name in resources if kind == pe_resources.RT_VERSION], [])
    manifests = [name for kind, name in resources if kind == pe_resources.RT_MANIFEST]
    c.equal("one application manifest, number 1", manifests, [1])
    if manifests == [1]:
        check_manifest(c, resources[(pe_resources.RT_MANIFEST, 1)])
    c.raise_if_failed()


def check_manifest(c: Checks, data: bytes) -> None:
    root = ElementTree.fromstring(data.decode("utf-8"))
    identity = root.find("v1:assemblyIdentity", MANIFEST_NS)
    c.equal("the manifest's identity", dict(identity.attrib) if identity is not None else None,
            {"type": "win32", "name": "CompanyName.ProductName.YourApp", "version": "1.0.0.0",
             "processorArchitecture": "*"})
    c.equal("its description", root.findtext("v1:description", None, MANIFEST_NS),
            "Your application description here.")
    dependency = root.find("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", MANIFEST_NS)
    c.equal("the common controls of version 6",
            (dependency.get("name"), dependency.get("version")) if dependency is not None else None,
            ("Microsoft.Windows.Common-Controls", "6.0.0.0"))
    level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/"
                      "v3:requestedExecutionLevel", MANIFEST_NS)
    c.equal("the execution level", dict(level.attrib) if level is not None else None,
            {"level": "asInvoker", "uiAccess": "false"})
    c.equal("the systems it supports",
            [os.get("Id") for os in root.findall("compat:compatibility/compat:application/"
                                                 "compat:supportedOS", MANIFEST_NS)],
            SUPPORTED_OS)


# --- the window ---------------------------------------------------------------------------------

# How much wider and taller the window is made.
GROW = (120, 90)


@case("resize")
def resize(ctx):
    """The window has the frame of an ordinary window (sizable, with its sizing corner, the
    maximize and minimize boxes) and takes a new size as one; the controls stay where they are
    (the spin control beside the field, where the first click put it) and still work."""
    _, r = tied(ctx, f"""
        rect form    => form
        rect updown  => updown
        rect edit    => edit
        rect label   => label
        move sizing-corner => corner
        resize {GROW[0]} {GROW[1]}
        settle 500
        rect form    => form_after
        rect updown  => updown_after
        rect edit    => edit_after
        rect label   => label_after
        click up
        wait-text edit 3 => stepped
    """)
    c = Checks()
    before, after = r["form"], r["form_after"]
    c.equal("an ordinary window's frame",
            (before["sizable"], before["maximize_box"], before["minimize_box"]),
            (True, True, True))
    c.true("with a sizing corner", r["corner"]["exact"])
    for part in ("outer", "client"):
        c.equal(f"the {part} size after resizing",
                (after[part]["width"], after[part]["height"]),
                (before[part]["width"] + GROW[0], before[part]["height"] + GROW[1]))
        c.equal(f"the {part} corner stays", (after[part]["left"], after[part]["top"]),
                (before[part]["left"], before[part]["top"]))
    for control in ("updown", "edit", "label"):
        c.equal(f"{control} keeps its place", r[f"{control}_after"]["rect"], r[control]["rect"])
    c.true("the spin control still steps", r["stepped"]["ok"], r["stepped"]["value"])
    c.raise_if_failed()


# --- assistive technology -----------------------------------------------------------------------

ROLE_SPIN_BUTTON, ROLE_PUSH_BUTTON = 0x34, 0x2B
STATE_UNAVAILABLE = 0x1
S_OK, E_FAIL = "0x00000000", "0x80004005"
# What a call on an object whose window is gone may give: our own object's error, or the COM
# layer's for a server that disconnected or ended.
DISCONNECTED = {"0x80010108", "0x800401fd", "0x800706ba", "0x80010007", "0x80010012"}


# The client's whole run takes seconds, a minute on a loaded emulator.
CLIENT_LIMIT_S = 180


def run_a11y_client(ctx, app) -> dict:
    """Runs the screen reader's stand-in (tests/e2e/accessibility/a11y_client.cpp) against the
    running instance; its JSON lines by step."""
    if not ctx.a11y_client:
        raise CheckFailed("this case needs --a11y-client")
    # Under the processor emulator, Wine's RPC layer crashes a client that calls or releases a
    # proxy whose server has gone: there the client leaves once the program's window is gone.
    argv = [str(ctx.a11y_client)] + (["--leave-at-close"] if app.emulated else [])
    output_file = app.log_dir / "a11y_client.out"
    try:
        code = winenv.run_program(app.environ, argv, output_file, CLIENT_LIMIT_S)
    except TimeoutError as stalled:
        # Seen only under the processor emulator, where a cross-process call now and then never
        # returns (the program stays responsive to messages): tried again in a fresh instance.
        # Natively a stall is a fault.
        raise (TimingFailed if emulated else CheckFailed)(f"the accessibility client stalled for {CLIENT_LIMIT_S} s; its "
                           f"output:\n{output_file.read_text(errors='replace')}") from stalled
    output = output_file.read_bytes()
    lines = [json.loads(line) for line in output.decode(errors="replace").splitlines()
             if line.startswith("{")]
    steps = {}
    for line in lines:
        steps.setdefault(line["step"], []).append(line)
    # The client used cross-process COM too: under the emulator its own process may end by the
    # emulator's fault at exit (signal 11) once its last step is done; what came before counts.
    # Nothing else is forgiven, and nothing at all on the 64-bit build.
    exit_fault = code == -process_endings.EXIT_FAULT_SIGNAL and "closed" in steps and app.emulated
    if (code != 0 and not exit_fault) or "closed" not in steps:
        raise CheckFailed(f"the accessibility client stopped (exit {code}):\n"
                          + output.decode(errors="replace")[-4000:])
    return steps


@case("accessibility")
def accessibility(ctx):
    app = ctx.start(serves_com=True)
    s = run_a11y_client(ctx, app)
    c = Checks()
    c.equal("the client listens from another process", s["hook"][0],
            {"step": "hook", "set": True, "other_process": True})
    c.equal("the spin control's window gives an object", (s["object"][0]["hr"],
                                                          s["object"][0]["got"]), (S_OK, True))
    first = s["initial"][0]
    x, y, w, h = first["window"]
    c.equal("the spin control", {k: first[k] for k in (
        "role", "name", "value", "description", "state", "action", "children", "location")},
        dict(role=ROLE_SPIN_BUTTON, name="UpDown1", value="1",
             description="Minimum 0, maximum 30", state=0, action="", children=2,
             location=[x, y, w, h]))
    upper, lower = s["child"]
    c.equal("the increasing button", {k: upper[k] for k in (
        "role", "name", "action", "state", "location")},
        dict(role=ROLE_PUSH_BUTTON, name="Increase", action="press", state=0,
             location=[x, y, w, h // 2]))
    c.equal("the decreasing button", {k: lower[k] for k in (
        "role", "name", "action", "state", "location")},
        dict(role=ROLE_PUSH_BUTTON, name="Decrease", action="press", state=0,
             location=[x, y + h // 2 + h % 2, w, h // 2]))
    c.equal("hit testing", s["hit"][0], {"step": "hit", "upper": 1, "lower": 2, "outside": -1})
    c.equal("navigation", s["navigate"][0], {"step": "navigate", "first": 1, "last": 2,
                                             "next_of_1": 2, "down_of_1": 2, "up_of_2": 1,
                                             "next_of_2": -1})
    press = s["press"][0]
    c.equal("pressing the increasing button", (press["hr"], press["field"], press["caption"],
                                               press["value"]), (S_OK, "2", FIRST, "2"))
    c.true("the value change is announced", press["value_event"], str(press))
    limit = s["limit"][0]
    c.equal("at 30 the press keeps 30 and runs the handler",
            (limit["hr"], limit["hr_again"], limit["value"], limit["rewritten"], limit["field"],
             limit["caption"]), (S_OK, S_OK, "30", True, "30", THIRD))
    off = s["disabled"][0]
    c.true("a disabled field makes the spin control unavailable",
           off["unavailable"] and off["spin_window_disabled"], str(off))
    c.true("its buttons too", off["child_state"] & STATE_UNAVAILABLE != 0, str(off))
    c.equal("an unavailable button refuses its action", off["press_hr"], E_FAIL)
    c.true("the state change is announced", off["state_event"], str(off))
    c.true("enabled again, it is available again", s["enabled"][0]["available"])
    c.true("the window closes while the client holds the object", s["closed"][0]["window_gone"])
    if "after-close" in s:
        after = s["after-close"][0]
        c.true("a call after that fails as disconnected",
               after["name_hr"] in DISCONNECTED and after["count_hr"] in DISCONNECTED, str(after))
    else:
        print("note: under the processor emulator the client leaves when the program closes; the "
              "disconnected error is checked in the program's own process (win32_tests)")
    c.equal("the program ends with exit code 0", app.wait_exit(), 0)
    c.raise_if_failed()


# --- every way out writes its true last line; a shared log keeps its lines whole ----------------

@case("exit-and-stack-overflow")
def exit_and_stack_overflow(ctx):
    """exit() called by the program itself is a planned end: the end line with its code is the
    log's last line, after the program's static objects are gone. A stack overflow is a failure
    like any other: its line, written from the stack the system keeps for the handler, and the
    failure code."""
    c = Checks()
    app = ctx.start("fail_app", args=["--end=exit-5"])
    c.equal("exit(5): the exit code", app.wait_exit(PROCESS_GONE_S), 5)
    c.equal("exit(5): the log", (app.debug_log_text() or "").splitlines(),
            [STATIC_GONE, END_LINE.format(code=5)])
    app = ctx.start("fail_app", args=["--end=stack-overflow"], fails=True)
    c.equal("stack overflow: the exit code", app.wait_exit(PROCESS_GONE_S),
            process_endings.FAILURE_EXIT_CODE)
    c.equal("stack overflow: the log", (app.debug_log_text() or "").splitlines(),
            [FAILURE_LINE.format(what="stack overflow")])
    c.raise_if_failed()


SHARED_LOG_LINES = 3000


@case("shared-log-whole-lines")
def shared_log_whole_lines(ctx):
    """Two programs write into one diagnostic log at once, 3,000 lines each: every line arrives
    whole and once, each program's in its own order, and each program's end line is there."""
    log = ctx.log_dir / "shared.debug.log"
    shared = {"debug_log": log, "variables": {"fail_app_debuglog": windows_path(log)}}
    writers = [ctx.start("fail_app", args=["--share-log", tag], keep_running=True, **shared)
               for tag in "AB"]
    c = Checks()
    for tag, writer in zip("AB", writers):
        c.equal(f"writer {tag}: the exit code", writer.wait_exit(PROCESS_GONE_S), 0)
    lines = log.read_text(errors="replace").splitlines()
    expected = {tag: [f"writer {tag} line {i} {tag * 48}" for i in range(SHARED_LOG_LINES)]
                for tag in "AB"}
    whole = set(expected["A"]) | set(expected["B"])
    for tag in "AB":
        arrived = [line for line in lines if line in whole and line.startswith(f"writer {tag} ")]
        c.equal(f"writer {tag}: its lines that arrived whole, and all once in order",
                (len(arrived), arrived == expected[tag]), (SHARED_LOG_LINES, True))
    c.equal("the lines that are no writer's line: some broken (the first three)",
            [line for line in lines if line.startswith("writer ") and line not in whole][:3], [])
    c.equal("the other lines: each writer's ready line and end line",
            sorted(line for line in lines if not line.startswith("writer ")),
            sorted(["ready A", "ready B"] + [END_LINE.format(code=0)] * 2))

# --- the end of the system's session ------------------------------------------------------------

# The reasons Windows gives in WM_QUERYENDSESSION and WM_ENDSESSION, as the automation names them.
SESSION_END_REASONS = [("log-off", "logoff"), ("shutdown", "shutdown"),
                       ("a program closed for an update", "closeapp"), ("a critical end", "critical")]


def held(ctx, script: str = ""):
    """A fresh instance, tied, with the up arrow held until it has repeated twice; then runs
    `script`."""
    app, r = tied(ctx, f"""
        press up
        wait-text edit 4 3000        => repeating
        {script}
    """)
    if not r["repeating"]["ok"]:
        raise CheckFailed(f"the held arrow did not repeat: {r['repeating']['value']!r}")
    return app, r


def check_ended_by_the_session(c: Checks, what: str, app, r, log_before: list[str]) -> None:
    """The program said yes to the end, and had ended before WM_ENDSESSION returned, in order:
    exit code 0 and the end line last in its log."""
    c.equal(f"{what}: the end may come", (r["query"]["sent"], r["query"]["answer"]), (True, 1))
    c.true(f"{what}: the process ended before the end returned", r["end"]["process_ended"],
           json.dumps(r["end"]))
    c.equal(f"{what}: the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
    c.equal(f"{what}: the diagnostic log", (app.debug_log_text() or "").splitlines(),
            log_before + [END_LINE.format(code=0)])


@case("session-end")
def session_end(ctx):
    """Another program sends what Windows sends at a log-off, a shutdown or a restart that closes
    programs, while an arrow is held: the program ends by itself before the end returns."""
    c = Checks()
    for what, reason in SESSION_END_REASONS:
        app, r = held(ctx, f"""
            query-end-session {reason}   => query
            end-session yes {reason}     => end
            release
        """)
        check_ended_by_the_session(c, what, app, r, [])
    # The report of a handler's error is open: it goes with the program.
    app = ctx.start("fail_app")
    r = app.run("""
        wait-window FailForm 60000
        click up
        wait-dialog fail_app 20000   => report
        query-end-session logoff     => query
        end-session yes logoff       => end
    """)
    check_ended_by_the_session(c, "with the report open", app, r, [DEBUG_LINE])
    c.raise_if_failed()


@case("session-end-called-off")
def session_end_called_off(ctx):
    """The end was called off (another program refused it): the program goes on as it was."""
    app, r = held(ctx, """
        query-end-session logoff     => query
        end-session no logoff        => end
        sample 1000                  => after
        release
        settle 300
        close
        wait-gone 20000              => gone
    """)
    c = Checks()
    c.equal("the end may come", (r["query"]["sent"], r["query"]["answer"]), (True, 1))
    c.equal("the called-off end is answered, the program still runs",
            (r["end"]["sent"], r["end"]["process_ended"]), (True, False))
    c.true("the held arrow goes on stepping", len(r["after"]["changes"]) >= 2,
           str(seen(r["after"])))
    c.true("the window closes as ever", r["gone"]["ok"])
    c.equal("the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
    c.equal("the diagnostic log's last line", (app.debug_log_text() or "").splitlines()[-1:],
            [END_LINE.format(code=0)])
    c.raise_if_failed()
    t = Checks()
    check_consecutive(t, "after the called-off end", r["after"]["initial"], r["after"]["changes"])
    t.raise_if_failed()


@case("session-end-wineboot")
def session_end_wineboot(ctx):
    """Wine's own end of the session (`wineboot --end-session`) reaches the program's window
    with an arrow held: it ends by itself, in order."""
    app, _ = held(ctx)
    output = ctx.log_dir / "wineboot.log"
    with open(output, "wb") as out:
        ended = subprocess.run([winenv.WINE64, "wineboot", "--end-session"],
                               env=ctx.env.environ(ctx.display), stdin=subprocess.DEVNULL,
                               stdout=out, stderr=subprocess.STDOUT, timeout=120)
    code = app.wait_exit(PROCESS_GONE_S)
    app.run("release")
    c = Checks()
    c.equal("wineboot's end of the session succeeds", ended.returncode, 0)
    c.equal("the process ends with exit code 0", code, 0)
    c.equal("the diagnostic log", (app.debug_log_text() or "").splitlines(),
            [END_LINE.format(code=0)])
    c.raise_if_failed()


# --- a hold when the window goes away from the person -------------------------------------------

HOLD_AWAY_FROM_PERSON = [("the window minimised", "minimize"),
                         ("another program's window activated", "activate-other")]


@case("hold-window-away")
def hold_window_away(ctx):
    c = Checks()
    for way, command in HOLD_AWAY_FROM_PERSON:
        _, r = held(ctx, f"""
            {command}            => away
            settle 300
            text edit            => ended
            capture              => capture
            sample 1200          => after
            release
            sample 500           => released
        """)
        c.true(f"{way}: done", r["away"].get("minimized", r["away"].get("foreground")),
               json.dumps(r["away"]))
        c.equal(f"{way}: the spin control holds no capture after it", r["capture"]["capture"],
                "none")
        c.equal(f"{way}: no repeat after it", seen(r["after"]), [r["ended"]["value"]])
        c.equal(f"{way}: nor a step at the release", seen(r["released"]), [r["ended"]["value"]])
    c.raise_if_failed()
