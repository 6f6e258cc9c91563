"""Clicks on the arrows: the first click, steps from typed text, the decades and the limits, and
double clicks."""

from __future__ import annotations

from harness import Checks, quote

from .common import APART, FIRST, SECOND, START, THIRD, case, retype, seen, tied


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


# --- double clicks ------------------------------------------------------------------------------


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
