"""The end-to-end cases, one module per area; each case starts fresh instances of the program,
drives them with real input and checks what the window shows. `CASES` maps each case's name (the
CTest test e2e.NAME) to its function, in the order of the areas below.

A new case goes into the module of its area, registered with `@case("name")` from `common`; a new
area is a new module, imported here.
"""

from . import (  # noqa: F401  (each module registers its cases)
    window,
    look,
    clicks,
    hold,
    keys,
    typing,
    field,
    endings,
    session,
    executable,
    accessibility,
)
from .common import CASES

__all__ = ["CASES"]
