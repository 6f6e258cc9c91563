"""What the end-to-end cases share: the registry of cases, the captions, the start that most
cases begin with, and small helpers for scripts and samples."""

from __future__ import annotations

from pathlib import Path

from harness import CheckFailed, quote


ROOT = Path(__file__).resolve().parents[3]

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


def retype(text: str) -> str:
    """Replaces the field's text the way a user does: select it all, delete, type."""
    lines = ["key end", "key home shift", "key delete"]
    if text:
        lines.append(f"type {quote(text)}")
    return "\n".join(lines)


def seen(sample: dict) -> list[str]:
    """The field's texts during a sample, starting with the one it had when sampling began."""
    return [sample["initial"]] + [value for _, value in sample["changes"]]
