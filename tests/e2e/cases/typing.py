"""Typing: a character beyond the first 65,536 kept whole however it comes, and the caret kept
where the program corrects the field's text."""

from __future__ import annotations

from harness import Checks, quote

from .common import APART, case, retype, tied

GRINNING = "\U0001F600"  # two UTF-16 units: U+D83D U+DE00
TYPED = "ab" + GRINNING + "cd"


def units(text: str) -> list[int]:
    """The UTF-16 units a window holds for `text`."""
    raw = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(raw[i:i + 2], "little") for i in range(0, len(raw), 2)]


# How the character reaches the field: a person's keyboard (the system sends its two halves, one
# key each), two WM_CHAR halves posted, or one WM_UNICHAR.
WAYS = {
    "typed": f"type {quote(TYPED)}",
    "posted in halves": f"post-char edit {quote(TYPED)}",
    "posted whole": "\n".join(["post-char edit ab", "post-unichar edit 1f600",
                               "post-char edit cd"]),
}


@case("typed-whole-characters")
def typed_whole_characters(ctx):
    script = []
    for i, way in enumerate(WAYS.values()):
        # Keys reach the program after what is posted to it: the field is empty first.
        script += [retype(""), 'wait-text edit ""', way, f"wait-text edit {quote(TYPED)} => shown{i}",
                   f"text edit => text{i}", f"selection edit => caret{i}"]
    # The next step reads the field as usual: this text is no number, so it is ignored.
    script += ["click up", "wait-text edit 3 => ignored", APART, retype("25"), "click up",
               "wait-text edit 26 => stepped"]
    _, r = tied(ctx, "\n".join(script))
    c = Checks()
    for i, what in enumerate(WAYS):
        c.true(f"{what}: the field shows what was typed", r[f"shown{i}"]["ok"],
               r[f"shown{i}"]["value"])
        c.equal(f"{what}: its units", r[f"text{i}"]["units"], units(TYPED))
        c.equal(f"{what}: the caret after the last character",
                (r[f"caret{i}"]["start"], r[f"caret{i}"]["end"]), (6, 6))
    c.true("a step ignores the text and steps from 2", r["ignored"]["ok"], r["ignored"]["value"])
    c.true("then 25 typed steps to 26", r["stepped"]["ok"], r["stepped"]["value"])
    c.raise_if_failed()


# A person's Ctrl+V, or another program's WM_PASTE.
PASTES = {"Ctrl+V": "key v ctrl", "WM_PASTE": "paste edit"}


@case("pasted-lone-surrogate")
def pasted_lone_surrogate(ctx):
    # Half a character on the clipboard, pasted into the middle of "1234": the program holds the
    # replacement character for it, in the field too, and the caret stays after it.
    script = [f"clipboard {quote(chr(0xD800))}"]
    for i, paste in enumerate(PASTES.values()):
        script += [retype("1234"), "wait-text edit 1234", "select edit 2 2", paste,
                   f"wait-text edit {quote('12' + chr(0xFFFD) + '34')} => shown{i}",
                   f"text edit => text{i}", f"selection edit => caret{i}", "type 5",
                   f"wait-text edit {quote('12' + chr(0xFFFD) + '534')} => typed{i}"]
    script += ["click up", "wait-text edit 3 => ignored"]
    _, r = tied(ctx, "\n".join(script))
    c = Checks()
    for i, what in enumerate(PASTES):
        c.true(f"{what}: the half is replaced", r[f"shown{i}"]["ok"], r[f"shown{i}"]["value"])
        c.equal(f"{what}: the field's units", r[f"text{i}"]["units"], units("12\ufffd34"))
        c.equal(f"{what}: the caret after the pasted character",
                (r[f"caret{i}"]["start"], r[f"caret{i}"]["end"]), (3, 3))
        c.true(f"{what}: and typing goes on there", r[f"typed{i}"]["ok"], r[f"typed{i}"]["value"])
    c.true("a step ignores the text and steps from 2", r["ignored"]["ok"], r["ignored"]["value"])
    c.raise_if_failed()
