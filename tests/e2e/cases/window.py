"""The window: as its stored definition makes it, and resized."""

from __future__ import annotations

from harness import Checks

from .common import START, case, tied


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


# --- resized ------------------------------------------------------------------------------------

# How much wider and taller the window is made.
GROW = (120, 90)


@case("resize")
def resize(ctx):
    """The window has the frame of an ordinary window (sizable, with its sizing corner, the
    maximise and minimise boxes) and takes a new size as one; the controls stay where they are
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
            (before["sizable"], before["maximise_box"], before["minimise_box"]),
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
