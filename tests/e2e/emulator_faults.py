"""How the harness judges a fault of the processor emulator in a program it started.

Where Wine's 32-bit half runs under qemu-i386, a process that has served a cross-process COM call
dies at its exit with "qemu: uncaught target signal 11", after the program's own teardown is
over: the emulator's fault, not the program's. A memory fault of ours can end in the very same
line, so the fault is forgiven only with the evidence that the program's end was reached: the
platform's own last line in the diagnostic log, "The program ended with exit code N", written
once the teardown is over (or right before the process is ended at once).

- A fault after that line (it is the log's last line) is a fault at exit, and forgiven: the
  program ended with the line's code N, and that code is what the case compares with the code it
  expects the program to end with, as it would compare the process's own exit code.
- A fault without that line is a fault during the run: the process's exit code stands (and fails
  a check that expected the program to end well), and the try counts as faulted.
"""

from __future__ import annotations

import re
from dataclasses import dataclass

# The emulator's report of a fault in its own translation: segmentation fault, illegal
# instruction, bus error (a program stopped by the harness is reported with signal 15).
FAULTS = tuple(f"qemu: uncaught target signal {signal} " for signal in (4, 7, 11))
END_LINE = re.compile(r"The program ended with exit code (-?\d+)")


def emulator_faulted(output: str) -> bool:
    """Whether a program's output holds the emulator's report of a fault."""
    return any(fault in output for fault in FAULTS)


def end_code(debug_log: str | None) -> int | None:
    """The code of the platform's end line when it is the diagnostic log's last line."""
    lines = (debug_log or "").splitlines()
    match = END_LINE.fullmatch(lines[-1].strip()) if lines else None
    return int(match[1]) if match else None


@dataclass(frozen=True)
class Ending:
    """How one program's process ended, as its output and its diagnostic log tell."""

    faulted: bool  # the emulator reported a fault in the process
    end_code: int | None  # the code of the end line, if the log ends with it

    @property
    def fault_at_exit(self) -> bool:
        return self.faulted and self.end_code is not None

    @property
    def fault_in_run(self) -> bool:
        return self.faulted and self.end_code is None

    def exit_code(self, process_code: int | None) -> int | None:
        """What the program ended with: after a fault at exit the end line's code, else the
        process's own exit code."""
        return self.end_code if self.fault_at_exit else process_code


def ending(output: str, debug_log: str | None) -> Ending:
    return Ending(emulator_faulted(output), end_code(debug_log))
