"""How the spin control looks on the screen: the button under the pointer changes its look alone
and changes back when the pointer leaves, stepping nothing and waking no timer; where visual
styles are off, the control is drawn in the system's colours alone."""

from __future__ import annotations

from harness import Checks

from .common import START, case

WM_TIMER = 0x0113
# Long enough for a timer that a hover had armed to come (the repeat's first gap is 300 ms).
QUIET_MS = 2000


# The control as it shows with the pointer off the window, then over the upper button.
AWAY_THEN_OVER_UP = f"""
    {START}
    move away
    settle 500
    pixels updown => away
    move up
    settle 500
    pixels updown => over_up
"""


def buttons(shot: dict) -> dict[str, list[int]]:
    """The pixels of each button, by its place: the upper one H div 2 high at the top, the lower
    one H div 2 high from H div 2 + H mod 2."""
    width, height, pixels = shot["width"], shot["height"], shot["pixels"]
    half = height // 2
    lower_top = half + height % 2
    return {"upper": pixels[:half * width],
            "lower": pixels[lower_top * width:(lower_top + half) * width]}


def not_system_colours(shot: dict) -> int:
    """Pixels of a colour that none of the system's colours has: drawn by the theme."""
    system = set(shot["system_colours"])
    return sum(pixel not in system for pixel in shot["pixels"])


def timer_wake_ups(log: str | None) -> int:
    """Wake-ups of the program's event loop by its own timers, as --debug-wake-ups writes them."""
    return sum(line.strip().endswith(f"by message {WM_TIMER}")
               for line in (log or "").splitlines())


@case("hover-look")
def hover_look(ctx):
    app = ctx.start(args=["--debug-wake-ups"])
    r = app.run(AWAY_THEN_OVER_UP + f"""
        move down
        settle 500
        pixels updown => over_down
        move away
        settle {QUIET_MS}
        pixels updown => left
        text edit => text
        text label => label
    """)
    c = Checks()
    away = buttons(r["away"])
    c.true("the faces are the theme's (colours that no system colour has)",
           not_system_colours(r["away"]) > 0, f"{not_system_colours(r['away'])} pixels")
    for moment, hot, other in (("over_up", "upper", "lower"), ("over_down", "lower", "upper")):
        seen = buttons(r[moment])
        c.true(f"the pointer over the {hot} button changes how it looks", seen[hot] != away[hot])
        c.true(f"the pointer over the {hot} button leaves the {other} one as it was",
               seen[other] == away[other])
    c.true("the pointer gone, both buttons look as before", buttons(r["left"]) == away)
    c.equal("nothing stepped: the field", r["text"]["value"], "")
    c.equal("nothing stepped: the caption", r["label"]["value"], "")
    app.stop()
    c.equal("wake-ups by the program's own timers", timer_wake_ups(app.debug_log_text()), 0)
    c.raise_if_failed()


@case("look-without-styles")
def look_without_styles(ctx):
    with ctx.env.visual_styles_off(ctx.display):
        app = ctx.start()
        r = app.run(AWAY_THEN_OVER_UP)
        app.stop()
    c = Checks()
    for moment in ("away", "over_up"):
        c.equal(f"pointer {moment.replace('_', ' ')}: pixels of no system colour",
                not_system_colours(r[moment]), 0)
    c.raise_if_failed()
