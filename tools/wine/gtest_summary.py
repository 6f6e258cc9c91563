"""GoogleTest's own verdict, read from a test program's output: a run passes only if its output
ends with the summary of all its tests passed, whatever its exit code says (a process can exit 0
after a failed expectation, or die before its summary)."""

from __future__ import annotations

import re

RUN = re.compile(r"^\[ RUN      \] (\S+)", re.MULTILINE)
PASSED = re.compile(r"^\[  PASSED  \] (\d+) tests?\.", re.MULTILINE)
FAILED = "[  FAILED  ]"


def verdict(output: str) -> str | None:
    """None when every test passed by the output's own summary; else what went wrong, and where
    the run stopped if it never reached its summary."""
    passed = list(PASSED.finditer(output))
    if FAILED in output:
        failed = sorted({line.split("]", 1)[1].strip().split(" ")[0]
                         for line in output.splitlines()
                         if line.startswith(FAILED) and "," not in line and "listed" not in line})
        return "GoogleTest reported failures" + (f": {', '.join(failed)}" if failed else "")
    started = RUN.findall(output)
    if not passed or RUN.search(output, passed[-1].end()):
        where = f"the last test started was {started[-1]}" if started else "no test started"
        return f"the run ended before GoogleTest's summary ({where})"
    if int(passed[-1][1]) == 0:
        return "GoogleTest ran no test"
    return None
