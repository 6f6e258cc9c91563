"""The tied field changed by another program: hidden, moved, disabled, edited."""

from __future__ import annotations

from harness import Checks

from .common import APART, case, tied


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
