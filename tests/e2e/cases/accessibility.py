"""Assistive technology: the spin control seen by a screen reader from another process."""

from __future__ import annotations

import json

import process_endings
from harness import CheckFailed, Checks, TimingFailed, winenv

from .common import FIRST, THIRD, case


# --- assistive technology -----------------------------------------------------------------------

ROLE_SPIN_BUTTON, ROLE_PUSH_BUTTON = 0x34, 0x2B
STATE_UNAVAILABLE = 0x1
# The button under the pointer is hot-tracked. The pointer rests wherever the cases before this one
# left it on the shared display, so the buttons' states are read without that bit here; the state
# itself is checked where the test puts the pointer
# (win32_tests: TheButtonUnderThePointerIsHotTracked).
STATE_HOTTRACKED = 0x80
S_OK, E_FAIL = "0x00000000", "0x80004005"
# What a call on an object whose window is gone may give: our own object's error, or the COM
# layer's for a server that disconnected or ended (the program's process may end during the call:
# the call then failed, RPC_S_CALL_FAILED, or its interface was gone, RPC_S_UNKNOWN_IF).
DISCONNECTED = {"0x80010108", "0x800401fd", "0x800706ba", "0x80010007", "0x80010012",
                "0x800706be", "0x800706b5"}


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
        failed = TimingFailed if app.emulated else CheckFailed
        raise failed(f"the accessibility client stalled for {CLIENT_LIMIT_S} s; its output:\n"
                     f"{output_file.read_text(errors='replace')}") from stalled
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
    for button in (upper, lower):
        button["state"] &= ~STATE_HOTTRACKED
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
