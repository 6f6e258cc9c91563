"""Running one instance of a Windows program under Wine and driving it with the automation tool.

A script is a block of automation commands, one a line. A line may end in `=> name`: its result
is then available as results["name"]. Every result is a dict parsed from the tool's JSON line.
"""

from __future__ import annotations

import contextvars
import dataclasses
import json
import signal
import subprocess
import sys
import time
from pathlib import Path

import process_endings

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "wine"))
import winenv  # noqa: E402

SCRIPT_TIMEOUT_S = 180
EXIT_TIMEOUT_S = 30
# A fixed locale unless a case asks for another: the thousands separator depends on it.
DEFAULT_LOCALE = "en_US.UTF-8"


class CheckFailed(AssertionError):
    pass


class TimingFailed(CheckFailed):
    """A step came at an unexpected time: retried in a fresh instance before it counts."""


# The checks made while a case runs (run_reporting): each reports, raised by the case or not.
_collected: contextvars.ContextVar[list[Checks] | None] = contextvars.ContextVar(
    "collected_checks", default=None)


class Checks:
    """Collects failed checks so one run reports all of them. Made while a case runs, it reports
    its failures when the case ends even if the case never raises them (run_reporting)."""

    def __init__(self):
        self.failures: list[tuple[str, bool]] = []
        # How many of the failures a raise has reported already.
        self.reported = 0
        if (collected := _collected.get()) is not None:
            collected.append(self)

    def equal(self, what: str, actual, expected) -> None:
        if actual != expected:
            self.failures.append((f"{what}: got {actual!r}, expected {expected!r}", False))

    def true(self, what: str, condition: bool, detail: str = "") -> None:
        if not condition:
            self.failures.append((f"{what}{': ' + detail if detail else ''}", False))

    def timing(self, what: str, condition: bool, detail: str = "") -> None:
        if not condition:
            self.failures.append((f"timing: {what}{': ' + detail if detail else ''}", True))

    def raise_if_failed(self) -> None:
        if not self.failures:
            return
        self.reported = len(self.failures)
        raise _failed(self.failures)

    def unreported(self) -> list[tuple[str, bool]]:
        return self.failures[self.reported:]


def _failed(failures: list[tuple[str, bool]], before: CheckFailed | None = None) -> CheckFailed:
    """The failure that reports `failures` (after the failure `before` that a case raised): a
    timing failure when every one of them is a timing check."""
    timing = all(timing for _, timing in failures) and \
        (before is None or isinstance(before, TimingFailed))
    text = "\n".join(([str(before)] if before else []) +
                     [f"  - {message}" for message, _ in failures])
    return (TimingFailed if timing else CheckFailed)(text)


def run_reporting(case, *args) -> None:
    """Runs a case; every check it collected fails it, whether or not the case raised them. A
    failure the case raised is reported with the collected checks it did not raise (a timing
    failure beside a failed check is no timing failure: it is not tried again)."""
    collected: list[Checks] = []
    token = _collected.set(collected)
    try:
        try:
            case(*args)
        except CheckFailed as raised:
            if left := [failure for checks in collected for failure in checks.unreported()]:
                raise _failed(left, raised) from raised
            raise
        if left := [failure for checks in collected for failure in checks.unreported()]:
            raise _failed(left)
    finally:
        _collected.reset(token)


class Results(dict):
    def __init__(self, lines: list[dict], tags: dict[int, str]):
        super().__init__()
        self.lines = lines
        for index, tag in tags.items():
            if index < len(lines):
                self[tag] = lines[index]

    def __getitem__(self, tag: str) -> dict:
        if tag not in self:
            raise CheckFailed(f"the script ended before the step {tag!r}:\n{self.dump()}")
        return super().__getitem__(tag)

    def dump(self) -> str:
        return "\n".join(json.dumps(line, ensure_ascii=False) for line in self.lines)


def quote(text: str) -> str:
    """A word of the automation script holding any text (a lone surrogate included): each
    character beyond ASCII as its UTF-16 units."""
    units = text.encode("utf-16-le", "surrogatepass")
    escaped = "".join(
        chr(unit) if chr(unit).isascii() and chr(unit).isprintable() and chr(unit) not in '"\\'
        else f"\\u{unit:04x}"
        for unit in (int.from_bytes(units[i:i + 2], "little") for i in range(0, len(units), 2)))
    return f'"{escaped}"'


class Instance:
    """One run of a Windows program, stopped by its process id when the case is done.

    Each runs with its diagnostic log (see process_endings for how the harness judges its end).
    With `debug_log` True, the harness names it: a file in `log_dir`, through the variable
    <executable stem>_debuglog. A case that tests the log itself gives the path it names
    through `args` or `variables`, which are then given exactly as they are, or False for a run
    with no log at all. `serves_com`: the case has another process call it through COM, the one
    condition under which the emulator's fault at exit is forgiven (on `bits` 32, `emulated`).
    `fails`: the case makes the program fail and checks that failure itself; the try is not
    judged by it."""

    def __init__(self, env: winenv.WineEnv, display: str, program: Path, log_dir: Path,
                 locale: str = DEFAULT_LOCALE, automation: Path | None = None,
                 args: list[str] | None = None, variables: dict | None = None,
                 cwd: Path | None = None, debug_log: Path | bool = True, bits: int = 32,
                 emulated: bool = False, serves_com: bool = False, fails: bool = False):
        self.automation = automation
        self.env = env
        self.environ = env.environ(display)
        self.environ.update(LANG=locale, LC_ALL=locale)
        self.log_dir = log_dir
        log_dir.mkdir(parents=True, exist_ok=True)
        self.app_log = log_dir / f"{program.stem}.log"
        # The variables are the program's alone, not the automation tool's.
        program_environ = dict(self.environ)
        if debug_log is True:
            debug_log = log_dir / f"{program.stem}.debug.log"
            program_environ[f"{program.stem}_debuglog"] = winenv.windows_path(debug_log)
        self.debug_log = debug_log or None
        program_environ.update(variables or {})
        self.bits, self.emulated, self.serves_com = bits, emulated, serves_com
        self.fails = fails
        self.stopped = False
        # An automation script that ended with no word of the tool (see silent_end).
        self.silent_script: str | None = None
        with open(self.app_log, "wb") as log:
            self.process = subprocess.Popen(
                [winenv.loader(program), str(program), *(args or [])], env=program_environ,
                cwd=cwd, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
        self.scripts = 0

    def run(self, script: str, timeout: float = SCRIPT_TIMEOUT_S) -> Results:
        lines, tags = [], {}
        for raw in script.strip().splitlines():
            command, _, tag = raw.partition("=>")
            command = command.strip()
            if not command or command.startswith("#"):
                continue
            if tag.strip():
                tags[len(lines)] = tag.strip()
            lines.append(command)
        self.scripts += 1
        stem = self.log_dir / f"script{self.scripts}"
        script_file = stem.with_suffix(".txt")
        script_file.write_text("\n".join(lines) + "\n", encoding="utf-8")
        out_file = stem.with_suffix(".out")
        try:
            code = winenv.run_program(self.environ, [str(self.automation)], out_file, timeout,
                                      stdin=script_file)
        except TimeoutError as error:
            raise CheckFailed(f"the automation script ran longer than {timeout} s") from error
        output = out_file.read_bytes().decode(errors="replace")
        parsed = [json.loads(line) for line in output.splitlines() if line.startswith("{")]
        results = Results(parsed, tags)
        errors = [line for line in parsed if "error" in line]
        if code != 0 and not output.strip():
            self.silent_script = f"{script_file.name}: the automation tool ended with exit code " \
                f"{code} and no output"
        if errors or code != 0:
            raise CheckFailed(f"the automation script stopped (exit {code}):\n"
                              f"{results.dump()}\n{output[-2000:]}")
        return results

    def wait_exit(self, timeout: float = EXIT_TIMEOUT_S) -> int | None:
        """The code the program's own process ended with (minus the signal that ended it), None
        if it still runs after `timeout`. After the emulator's forgiven fault at exit, the code
        of the end line (process_endings)."""
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        return self.ending().exit_code()

    def ending(self) -> process_endings.Ending:
        """How the program's process ended: its own exit code or signal, and its log."""
        log = self.debug_log_text()
        return process_endings.Ending(
            self.process.poll(), "" if self.debug_log and log is None else log, self.output(),
            self.bits, self.emulated, self.serves_com, self.stopped)

    def stop(self) -> None:
        if self.process.poll() is not None:
            return
        self.stopped = True
        self.process.send_signal(signal.SIGTERM)
        if self.wait_exit(5) is None:
            self.process.kill()
            self.process.wait(EXIT_TIMEOUT_S)
        # Let the wineserver drop the window of the ended process before the next case looks.
        time.sleep(0.5)

    def output(self) -> str:
        try:
            return self.app_log.read_text(errors="replace")
        except OSError:
            return ""

    def log_tail(self, limit: int = 3000) -> str:
        return self.output()[-limit:]

    def debug_log_text(self) -> str | None:
        """The diagnostic log as its bytes say (process_endings.read_log)."""
        return process_endings.read_log(self.debug_log) if self.debug_log else None

    def debug_log_lines(self) -> list[str]:
        """The diagnostic log's lines, each ended by CR LF (process_endings.log_lines)."""
        return process_endings.log_lines(self.debug_log_text())

    def silent_end(self) -> str | None:
        """What ended with no word, if anything: the automation tool's run of a script, or the
        program's own process (an exit code 1 with no output and nothing in the diagnostic log it
        was given)."""
        if self.silent_script:
            return self.silent_script
        if self.debug_log and self.process.poll() == 1 and not self.output().strip() and \
                not self.debug_log_text():
            return "the program ended with exit code 1, no output and no diagnostic log"
        return None


def silent_end_evidence(env: winenv.WineEnv, instances: list[Instance]) -> str:
    """The record of a try in which a program or the automation tool ended with no word: what
    ended so, every instance's exit code, the wineserver and its log's tail."""
    silent = [f"{instance.log_dir.name}: {what}" for instance in instances
              if (what := instance.silent_end())]
    if not silent:
        return ""
    codes = ", ".join(f"{instance.log_dir.name} {instance.process.poll()}"
                      for instance in instances)
    return "\n".join(["--- an end with no word:", *silent, f"exit codes: {codes}",
                      env.silent_end_evidence()])


def env_for_tests(home: str | None) -> tuple[winenv.WineEnv, str]:
    env = winenv.WineEnv(winenv.resolve_home(home))
    return env, env.ensure()


def clean_log_dir(path: Path) -> Path:
    if path.exists():
        for item in sorted(path.rglob("*"), reverse=True):
            item.rmdir() if item.is_dir() else item.unlink()
    path.mkdir(parents=True, exist_ok=True)
    return path


def program_path(path: str) -> Path:
    resolved = Path(path).resolve()
    if not resolved.is_file():
        raise SystemExit(f"no such program: {resolved}")
    return resolved
