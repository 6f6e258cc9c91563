#!/usr/bin/env python3
"""Runs one end-to-end case against the real program under Wine.

    run_case.py --app decades.exe --automation automation.exe [--fail-app fail_app.exe]
                [--home DIR] [--logs DIR] CASE
    run_case.py --list

A case whose only failures are timing checks is tried again in fresh instances, up to three
times in all: steps that come late on a busy machine are not a fault, steps that come early are
and fail every try. So is a case whose program's window came later than the wait for it, or in
whose programs the processor emulator (where it runs Wine's 32-bit half) failed.
"""

from __future__ import annotations

import argparse
import sys
import traceback
from pathlib import Path

# The modules beside this script are imported from the source tree: leave no caches there.
sys.dont_write_bytecode = True

from harness import (DEFAULT_LOCALE, CheckFailed, Instance, TimingFailed, clean_log_dir,
                     env_for_tests, program_path, winenv)
from cases import CASES

ATTEMPTS = 3
# The processor emulator's report of a fault in its own translation: segmentation fault, illegal
# instruction, bus error (a program stopped by the harness is reported with signal 15).
EMULATOR_FAULTS = [f"qemu: uncaught target signal {signal} " for signal in (4, 7, 11)]
WINDOW_LATE = "did not appear"


class Context:
    """What a case uses: starting instances of the programs, all stopped when the case ends."""

    def __init__(self, args, env, display, log_dir: Path):
        self.programs = {"app": args.app, "fail_app": args.fail_app}
        self.automation = program_path(args.automation)
        self.a11y_client = program_path(args.a11y_client) if args.a11y_client else None
        self.env, self.display, self.log_dir = env, display, log_dir
        self.instances: list[Instance] = []

    def start(self, program: str = "app", locale: str = DEFAULT_LOCALE, **options) -> Instance:
        """A fresh instance of `program`; `options` go to Instance (args, variables, cwd)."""
        if not self.programs.get(program):
            raise CheckFailed(f"this case needs --{program.replace('_', '-')}")
        for running in self.instances:
            running.stop()
        instance = Instance(self.env, self.display, program_path(self.programs[program]),
                            self.log_dir / f"instance{len(self.instances) + 1}", locale,
                            self.automation, **options)
        self.instances.append(instance)
        return instance

    def stop_all(self) -> None:
        for instance in self.instances:
            instance.stop()


def not_the_programs_fault(ctx: Context, failure: CheckFailed) -> str | None:
    """Why a failed try says nothing about the program, if it does not: the processor emulator
    that runs Wine's 32-bit half here failed inside a program (a fault in its own translation,
    reported as its uncaught signal), or a program's window was late beyond the wait for it.
    Such a try is made again in fresh instances; a fault of the program fails every try."""
    if winenv.emulated_32bit() and any(fault in instance.log_tail() for fault in EMULATOR_FAULTS
                                       for instance in ctx.instances):
        return "the processor emulator failed inside the program"
    if WINDOW_LATE in str(failure):
        return "the window came later than the wait for it"
    return None


def run(args) -> int:
    env, display = env_for_tests(args.home)
    logs = Path(args.logs or env.home.parent / "e2e-logs").resolve()
    for attempt in range(1, ATTEMPTS + 1):
        ctx = Context(args, env, display, clean_log_dir(logs / args.case / f"try{attempt}"))
        try:
            CASES[args.case](ctx)
            print(f"{args.case}: passed" + (f" on try {attempt}" if attempt > 1 else ""))
            return 0
        except TimingFailed as failure:
            print(f"{args.case}, try {attempt}: timing off\n{failure}")
            if attempt == ATTEMPTS:
                return 1
        except CheckFailed as failure:
            if (reason := not_the_programs_fault(ctx, failure)) and attempt < ATTEMPTS:
                print(f"{args.case}, try {attempt}: {reason}\n{failure}\nlogs: {ctx.log_dir}")
                continue
            print(f"{args.case}: FAILED\n{failure}\nlogs: {ctx.log_dir}")
            for instance in ctx.instances:
                if tail := instance.log_tail():
                    print(f"--- {instance.app_log.name}\n{tail}")
            return 1
        except Exception:
            traceback.print_exc()
            return 1
        finally:
            ctx.stop_all()
    return 1


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the case names")
    parser.add_argument("--app")
    parser.add_argument("--automation")
    parser.add_argument("--fail-app")
    parser.add_argument("--a11y-client", help="the accessibility client (tests/e2e/accessibility)")
    parser.add_argument("--home", help="the Wine environment (see tools/wine/winerun)")
    parser.add_argument("--logs", help="where each try keeps its logs")
    parser.add_argument("case", nargs="?")
    args = parser.parse_args()
    if args.list:
        print(";".join(CASES))
        return 0
    if args.case not in CASES or not args.automation:
        parser.error(f"name a case ({', '.join(CASES)}) and --automation")
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
