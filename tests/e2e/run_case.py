#!/usr/bin/env -S python3 -B
"""Runs one end-to-end case against the real program under Wine.

    run_case.py --app decades.exe --automation automation.exe [--fail-app fail_app.exe]
                [--a11y-client a11y_client.exe] [--home DIR] [--logs DIR] CASE
    run_case.py --list
    run_case.py --summary LOGS [--since SECONDS]

Each try runs in fresh instances of the programs, three tries at the most. A try is made again
when its only failures are timing checks (steps that come late on a busy machine are no fault;
steps that come early are, and fail every try), or when a program's window came later than the
wait for it.

Faults of the processor emulator (where it runs Wine's 32-bit half, see emulator_faults): every
instance runs with its diagnostic log, whose last line the platform writes once the program's
teardown is over: "The program ended with exit code N".
- A fault after that line is a fault at exit, and forgiven: the program ended with the line's
  code N, which the case checks against the code it expects, as it checks any exit code.
- A fault without that line is a fault during the run. The exit fails as any other would, and
  the try is made again in fresh instances whether its checks passed or not: a case passes only
  on a try in which no instance faulted so, and fails if its last try did.
- Each case records its tries in LOGS/CASE/tries.json. `--summary` counts the tries of the cases
  run since a time, those that faulted and the faults forgiven, so that a rate that grows is seen
  (script/test prints it after the tests under Wine, whether they passed or not).
"""

from __future__ import annotations

import argparse
import json
import sys
import time
import traceback
from pathlib import Path

from harness import (DEFAULT_LOCALE, CheckFailed, Instance, TimingFailed, clean_log_dir,
                     env_for_tests, program_path, winenv)
from cases import CASES

ATTEMPTS = 3
WINDOW_LATE = "did not appear"
# Where each case's tries are recorded, in its folder of logs.
RECORD = "tries.json"
# Outcomes of a try that make another try (while there are tries left).
TRY_AGAIN = {"timing": "timing off", "late": "the window came later than the wait for it",
             "faulted": "the processor emulator faulted before a program's end"}


class Context:
    """What a case uses: starting instances of the programs, all stopped when the case ends."""

    def __init__(self, args, env, display, log_dir: Path):
        self.programs = {"app": args.app, "fail_app": args.fail_app}
        self.automation = program_path(args.automation)
        self.a11y_client = program_path(args.a11y_client) if args.a11y_client else None
        self.env, self.display, self.log_dir = env, display, log_dir
        self.instances: list[Instance] = []

    def start(self, program: str = "app", locale: str = DEFAULT_LOCALE, **options) -> Instance:
        """A fresh instance of `program`; `options` go to Instance (args, variables, cwd,
        debug_log)."""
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


def run_try(args, env, display, folder: Path) -> tuple[str, str, int]:
    """One try in fresh instances: its outcome (passed, timing, late, faulted, failed or error),
    what to print about it, and how many faults at exit were forgiven."""
    ctx = Context(args, env, display, folder)
    outcome, report = "passed", ""
    try:
        CASES[args.case](ctx)
    except TimingFailed as failure:
        outcome, report = "timing", str(failure)
    except CheckFailed as failure:
        outcome, report = ("late" if WINDOW_LATE in str(failure) else "failed"), str(failure)
    except Exception:
        outcome, report = "error", traceback.format_exc()
    finally:
        ctx.stop_all()
    endings = {instance.log_dir.name: instance.ending() for instance in ctx.instances}
    for name, ending in endings.items():
        if ending.fault_at_exit:
            print(f"note: {name}: the processor emulator faulted after the program's end line "
                  f"(exit code {ending.end_code}): forgiven")
    if in_run := [name for name, ending in endings.items() if ending.fault_in_run]:
        outcome = "faulted"
        report = f"a fault before the end line in {', '.join(in_run)}\n{report}".rstrip()
    if outcome != "passed":
        report += f"\nlogs: {folder}"
        for instance in ctx.instances:
            if tail := instance.log_tail():
                report += f"\n--- {instance.log_dir.name}/{instance.app_log.name}\n{tail}"
    return outcome, report, sum(ending.fault_at_exit for ending in endings.values())


def run(args) -> int:
    env, display = env_for_tests(args.home)
    logs = Path(args.logs or env.home.parent / "e2e-logs").resolve()
    # A fault of a 64-bit build is the program's own (Wine runs it natively): never tried again.
    native = winenv.is_64bit(args.app)
    record = {"case": args.case, "started": time.time(), "bits": 64 if native else 32,
              "tries": []}
    try:
        for attempt in range(1, ATTEMPTS + 1):
            folder = clean_log_dir(logs / args.case / f"try{attempt}")
            outcome, report, forgiven = run_try(args, env, display, folder)
            record["tries"].append({"try": attempt, "outcome": outcome, "forgiven": forgiven})
            if outcome == "passed":
                print(f"{args.case}: passed" + (f" on try {attempt}" if attempt > 1 else ""))
                return 0
            if outcome in TRY_AGAIN and attempt < ATTEMPTS and not (native and
                                                                     outcome == "faulted"):
                print(f"{args.case}, try {attempt}: {TRY_AGAIN[outcome]}\n{report}")
                continue
            print(f"{args.case}: FAILED" + (f" ({TRY_AGAIN[outcome]})" if outcome in TRY_AGAIN
                                            else "") + f"\n{report}")
            return 1
        return 1
    finally:
        (logs / args.case / RECORD).write_text(json.dumps(record) + "\n")


def summary(logs: Path, since: float) -> str:
    """One line: the cases run since `since` (seconds since the epoch), their tries, and those
    in which the emulator faulted, before a program's end or forgiven after it."""
    records = []
    for path in sorted(logs.glob(f"*/{RECORD}")):
        try:
            records.append(json.loads(path.read_text()))
        except (OSError, ValueError):
            continue
    tries = [t for r in records if r.get("started", 0) >= since for t in r.get("tries", [])]
    cases = sum(r.get("started", 0) >= since for r in records)
    faulted = sum(t.get("outcome") == "faulted" for t in tries)
    forgiven = sum(t.get("forgiven", 0) for t in tries)
    return (f"end-to-end: {cases} cases, {len(tries)} tries; {faulted} tries faulted before a "
            f"program's end; {forgiven} faults at exit forgiven after the end line")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the case names")
    parser.add_argument("--summary", metavar="LOGS",
                        help="count the recorded tries of the cases in LOGS")
    parser.add_argument("--since", type=float, default=0,
                        help="with --summary: only the cases run since (seconds since the epoch)")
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
    if args.summary:
        print(summary(Path(args.summary), args.since))
        return 0
    if args.case not in CASES or not args.automation:
        parser.error(f"name a case ({', '.join(CASES)}) and --automation")
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
