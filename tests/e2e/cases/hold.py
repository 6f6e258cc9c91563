"""A held arrow: its repeats on schedule, the pointer moved away and back, and each way a hold
ends."""

from __future__ import annotations

import json
from statistics import median

from harness import CheckFailed, Checks

from .common import case, seen, tied


def repeat_times(count: int) -> list[float]:
    """When the repeats of a held button are due, in ms after the press: the first after 300 ms,
    each later gap 25 ms shorter than the one before, down to 100 ms."""
    times, gap, t = [], 300, 0
    for _ in range(count):
        t += gap
        times.append(t)
        gap = max(100, gap - 25)
    return times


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


# --- a hold when the window goes away from the person -------------------------------------------

HOLD_AWAY_FROM_PERSON = [("the window minimised", "minimise"),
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
        c.true(f"{way}: done", r["away"].get("minimised", r["away"].get("foreground")),
               json.dumps(r["away"]))
        c.equal(f"{way}: the spin control holds no capture after it", r["capture"]["capture"],
                "none")
        c.equal(f"{way}: no repeat after it", seen(r["after"]), [r["ended"]["value"]])
        c.equal(f"{way}: nor a step at the release", seen(r["released"]), [r["ended"]["value"]])
    c.raise_if_failed()
