"""The one start of the scripts that run a build's programs under Wine from the command line (the
soak, the monkey, the benchmarks against the floor, the screenshot): their common flags, which
build they run and that it is built, the build's Wine environment with its display to
themselves, and the verdict on how the program ended once they closed it.

    --preset win32|win64   the build (default: win32, the shipped one)
    --build DIR            its folder (default: the preset's, build/<preset>)
    --no-build             run what is built already
    --home DIR             the Wine environment's folder (default: the build's wine/)
    --keep                 leave the environment's display and wineserver running

A script adds its own flags to the parser that `parser` gives, then calls `prepare` with the
targets it runs; `session` is then the build's environment, and `judge_close` and `finish` its
verdict.
"""

from __future__ import annotations

import argparse
import contextlib
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

import winenv

ROOT = winenv.ROOT
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import process_endings  # noqa: E402

PRESETS = ("win32", "win64")
DEFAULT_PRESET = "win32"


def parser(doc: str) -> argparse.ArgumentParser:
    """A script's argument parser with the common flags; its description is the script's own."""
    p = argparse.ArgumentParser(description=doc,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--preset", choices=PRESETS, default=DEFAULT_PRESET,
                   help=f"the build to run (default: {DEFAULT_PRESET}, the shipped one)")
    p.add_argument("--build", type=Path, help="the build folder (default: the preset's)")
    p.add_argument("--no-build", action="store_true", help="run what is built already")
    p.add_argument("--home", help="the Wine environment's folder (default: the build's wine/)")
    p.add_argument("--keep", action="store_true",
                   help="leave the Wine environment's display and wineserver running")
    return p


@dataclass
class Build:
    """The build a script runs, ready: its folder and the environment flags it was given."""
    folder: Path
    home: str | None
    keep: bool

    def path(self, relative: str) -> Path:
        """A file of the build, which must be there."""
        found = self.folder / relative
        if not found.is_file():
            raise SystemExit(f"{found} was not built")
        return found

    def driver_argv(self, driver: str, app: Path, debug_log: Path) -> list[str]:
        """The start of the command line of a driver of the build (the soak's or the monkey's)
        that runs `app` with its diagnostic log in `debug_log` and the build's resource probe
        loaded into it."""
        return [str(self.path(driver)), "--app", str(app),
                "--probe", str(self.path("tools/remote/probe/resource_probe.dll")),
                "--debug-log", str(debug_log)]

    def fresh_log(self, relative: str) -> Path:
        """Where the program's diagnostic log goes, with none left there from an earlier run, which
        would speak for a program that wrote none."""
        log = self.folder / relative
        log.unlink(missing_ok=True)
        return log

    @contextlib.contextmanager
    def session(self):
        """The build's Wine environment with its display to ourselves (winenv.session)."""
        with winenv.session(self.folder, self.home, self.keep) as (env, environ):
            yield env, environ

    def run_driver(self, argv: list[str], timeout: float) -> tuple[int | None, str]:
        """Runs the driver `argv` in the build's environment, its output echoed as it comes and
        kept in the environment's logs (`<driver>.out`); its exit code and its output."""
        with self.session() as (env, environ):
            output = env.logs / f"{Path(argv[0]).stem}.out"
            code = winenv.run_program(environ, argv, output, timeout, echo=True)
            return code, output.read_text(errors="replace")


def prepare(args: argparse.Namespace, targets: list[str]) -> Build:
    """The build the flags name, with `targets` built in it unless --no-build: a preset's own
    folder is configured first if needed; a folder given with --build must be configured
    already."""
    folder = (args.build or ROOT / "build" / args.preset).resolve()
    if not args.no_build:
        if args.build:
            subprocess.run(["cmake", "--build", str(folder), "-j", "2", "--target", *targets],
                           check=True, stdout=subprocess.DEVNULL)
        else:
            folder = winenv.build(targets, args.preset)
    return Build(folder, args.home, args.keep)


def judge_close(driver_output: str, debug_log: Path, program: Path) -> list[str]:
    """What is wrong with how `program` ended once its driver closed it, by the harness's one rule
    (tests/e2e/process_endings.py) from the driver's output and the program's diagnostic log; the
    bitness is the program's own."""
    bits = 64 if winenv.is_64bit(program) else 32
    log = process_endings.read_log(debug_log)
    return process_endings.judge_close(driver_output, log, bits,
                                       emulated=bits == 32 and winenv.emulated_32bit())


def finish(name: str, problems: list[str], debug_log: Path, detail: str = "") -> int:
    """Prints each problem and the last line, `NAME: PASSED` or `NAME: FAILED` (with `detail`
    after a colon), and gives the exit code. A run that passed leaves no diagnostic log behind."""
    for problem in problems:
        print(f"{name}: {problem}")
    verdict = "FAILED" if problems else "PASSED"
    print(f"{name}: {verdict}" + (f": {detail}" if detail else ""), flush=True)
    if not problems:
        debug_log.unlink(missing_ok=True)
    return 1 if problems else 0
