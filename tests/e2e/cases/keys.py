"""Keys: the arrow keys with and without modifiers, a character after an arrow, editing keys
between steps."""

from __future__ import annotations

from harness import Checks

from .common import APART, START, case, retype, tied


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
