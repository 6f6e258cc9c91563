"""How the harness judges the end of one program it started: by how the program's own process
ended (its exit code, or the signal that ended it) and by the program's diagnostic log, never by
what an output shared with other processes says.

Every program on the library ends its log with one of two lines of its own:
- "The program ended with exit code N", the very last thing of an end the program planned (its
  start returned N, an immediate end, Cancel in the error report): N must be the process's own
  exit code (of which Wine's Unix side keeps the low byte);
- "The program failed: WHAT" for a failure of the process itself (terminate, a pure virtual call,
  abort, an access violation or another exception that no handler took), which ends with
  FAILURE_EXIT_CODE. Such a run is never forgiven.

The program's process under Wine is the `wine` process the harness started: the Windows program
runs in it (under the processor emulator, the emulator is that process). A signal that ended it is
the program's own fault. One alone is forgiven, the emulator's proven fault at exit: on the 32-bit
build under the emulator, signal 11 after the end line, in a process that served cross-process
COM (the emulator then reads a descriptor of an ended RPC thread as the process exits). On the
64-bit build, which runs natively, nothing is forgiven.

A driver that closes the program itself (the soak, the monkey) prints the exit code of the
program's process as a CLOSED line; `judge_close` applies the same rule to it and its log, and
wants exit code 0.

The log is read as the program writes it, as bytes (`read_log`), and its lines end in CR LF and
nowhere else (`log_lines`): a lone CR or LF stays inside its line, and a last line cut before its
CR LF is marked so, so that neither is taken for a line the program wrote whole.

Lines such as "qemu: uncaught target signal 11" or glibc's "*** stack smashing detected ***" in
the output are no verdict: Wine's helper processes (its desktop process among them) inherit the
starter's output, and their faults land there. They are counted apart, for the summary.
"""

from __future__ import annotations

import re
import signal as signals
from dataclasses import dataclass

END_LINE = re.compile(r"The program ended with exit code (-?\d+)")
FAILURE_LINE = re.compile(r"The program failed: (.+)")
# The exit code of a failed process (the library's FailureExitCode).
FAILURE_EXIT_CODE = 222
# What a fault prints into an output that other processes share.
FAULT_LINES = ("qemu: uncaught target signal", "*** stack smashing detected ***")
# The emulator's fault at the exit of a process that served cross-process COM.
EXIT_FAULT_SIGNAL = signals.SIGSEGV


def end_line(code: int) -> str:
    """The line a planned end writes last to the log."""
    return f"The program ended with exit code {code}"


def failure_line(what: str) -> str:
    """The line a failure of the process writes last to the log."""
    return f"The program failed: {what}"


# Marks a log's last line that ends without its CR LF.
CUT = " [cut: no CR LF at its end]"


def read_log(path) -> str | None:
    """A diagnostic log's text as its bytes say (no line ending translated), or None when the
    file cannot be read."""
    try:
        with open(path, "rb") as file:
            return file.read().decode(errors="replace")
    except OSError:
        return None


def log_lines(text: str | None) -> list[str]:
    """The lines of a log's text (from read_log), each ended by CR LF."""
    if not text:
        return []
    *whole, rest = text.split("\r\n")
    return whole + ([rest + CUT] if rest else [])


def last_line(debug_log: str | None) -> str:
    lines = log_lines(debug_log)
    return lines[-1] if lines else ""


def fault_lines(output: str) -> int:
    """How many lines of a shared output report a fault of some process."""
    return sum(any(fault in line for fault in FAULT_LINES) for line in output.splitlines())


@dataclass(frozen=True)
class Ending:
    """How one program's process ended."""

    returncode: int | None  # the process's own: its exit code, or minus the signal that ended it
    debug_log: str | None  # the log's text ("" when named but not written); None: none named
    output: str = ""  # the output it shares with Wine's helper processes
    bits: int = 32  # the build's: 32 or 64
    emulated: bool = False  # 32-bit code runs under the processor emulator
    served_com: bool = False  # the process served cross-process COM
    stopped: bool = False  # the harness ended it

    @property
    def signal(self) -> int | None:
        return -self.returncode if self.returncode is not None and self.returncode < 0 else None

    @property
    def end_code(self) -> int | None:
        """The code of the end line, when it is the log's last line."""
        match = END_LINE.fullmatch(last_line(self.debug_log))
        return int(match[1]) if match else None

    @property
    def failure(self) -> str | None:
        """What failed, when the log's last line is a failure line."""
        match = FAILURE_LINE.fullmatch(last_line(self.debug_log))
        return match[1] if match else None

    @property
    def forgiven(self) -> bool:
        """The emulator's proven fault at exit, and nothing else."""
        return (self.signal == EXIT_FAULT_SIGNAL and not self.stopped and self.bits == 32
                and self.emulated and self.served_com and self.end_code is not None)

    @property
    def helper_fault_lines(self) -> int:
        """Fault lines in the shared output that cannot be the program's: its own process ended
        with an exit code and wrote no failure line (else the lines are counted as its own)."""
        return 0 if self.faulted or self.signal is not None else fault_lines(self.output)

    @property
    def faulted(self) -> bool:
        """The program's process failed or was ended by a signal that is not forgiven."""
        return self.failure is not None or (self.signal is not None and not self.stopped
                                            and not self.forgiven)

    def problems(self) -> list[str]:
        """What is wrong with this end, as the case's report says it; none for a good end."""
        if self.failure is not None:
            return [f"the program failed: {self.failure} (process ended with "
                    f"{self.describe_process()})"]
        if self.stopped or self.returncode is None or self.forgiven:
            return []
        if self.signal is not None:
            where = "after its end line" if self.end_code is not None else "before its end line"
            return [f"the program's own process was ended by signal {self.signal} {where}"]
        if self.debug_log is None:
            return []
        if self.end_code is None:
            return [f"the process ended with exit code {self.returncode} without the end line"]
        if self.end_code & 0xFF != self.returncode:
            return [f"the end line says exit code {self.end_code}, the process ended with "
                    f"{self.returncode}"]
        return []

    def exit_code(self) -> int | None:
        """The code the program ended with, for a case to compare: the process's own, or after
        the forgiven fault at exit the code of the end line."""
        return self.end_code if self.forgiven else self.returncode

    def describe_process(self) -> str:
        return (f"signal {self.signal}" if self.signal is not None
                else f"exit code {self.returncode}")


# --- a program that a driver closed -------------------------------------------------------------

# What a driver (soak_driver, monkey) prints once the program it closed has ended.
CLOSED = re.compile(r"^\w+: the program's process ended with exit code (\d+)\r?$", re.MULTILINE)


def judge_close(driver_output: str, debug_log: str | None, bits: int,
                emulated: bool = False) -> list[str]:
    """What is wrong with how a program ended after its driver closed it: this module's rule for
    its exit code and diagnostic log, and exit code 0. Nothing when the driver printed no CLOSED
    line (it did not close the program, or the program did not end: the driver's own verdict
    says so)."""
    closed = CLOSED.search(driver_output)
    if closed is None:
        return []
    ending = Ending(int(closed[1]), debug_log or "", bits=bits, emulated=emulated)
    if problems := ending.problems():
        return problems
    if ending.exit_code() != 0:
        return [f"a close ends the program with exit code 0, not {ending.describe_process()}"]
    return []
