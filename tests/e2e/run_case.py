#!/usr/bin/env -S python3 -B
"""Runs one end-to-end case against the real program under Wine.

    run_case.py --app decades.exe --automation automation.exe [--fail-app fail_app.exe]
                [--no-platform-app no_platform_app.exe] [--a11y-client a11y_client.exe] [--home DIR] [--logs DIR] CASE
    run_case.py --list
    run_case.py --summary LOGS [LOGS...] [--since SECONDS]

The build's bitness is read from the PE header of --app: the other programs are of the same build.

Each try runs in fresh instances of the programs, three tries at the most. A try is made again
when its only failures are timing checks (steps that come late on a busy machine are no fault;
steps that come early are, and fail every try), or when a program's window came later than the
wait for it.

How each program ended is judged by its own process and its diagnostic log (process_endings): a
failure line, a signal of its own process that is not the emulator's proven fault at exit, or an
end line that disagrees with the process's exit code fails the case, and is never tried again.
Fault lines that Wine's helper processes leave in the shared output are counted apart.

Every check a case collected fails it, whether the case raised it or not (harness.run_reporting).
When a program or the automation tool ended with no word (exit code 1, no output), a failed try's
report adds each instance's exit code, the wineserver and its log's tail.

Each case records its tries in LOGS/CASE/tries.json. `--summary` prints one line over the logs of
both builds (each folder's records say their build): for the 64-bit build, its faults (which must
be none); for the 32-bit build, the faults of our own processes, those forgiven, and apart the
helper processes' fault lines seen. It fails when the 64-bit build faulted, or when a case
forgiven on the 32-bit build did not pass on the 64-bit build.
"""

from __future__ import annotations

import argparse
import json
import sys
import time
import traceback
from pathlib import Path

from harness import (DEFAULT_LOCALE, CheckFailed, Instance, TimingFailed, clean_log_dir,
                     env_for_tests, program_path, run_reporting, silent_end_evidence, winenv)
from cases import CASES

ATTEMPTS = 3
WINDOW_LATE = "did not appear"
# Where each case's tries are recorded, in its folder of logs.
RECORD = "tries.json"
# Outcomes of a try that make another try (while there are tries left).
TRY_AGAIN = {"timing": "timing off", "late": "the window came later than the wait for it"}


class Context:
    """What a case uses: starting instances of the programs, all stopped when the case ends."""

    def __init__(self, args, env, display, log_dir: Path):
        self.programs = {"app": args.app, "fail_app": args.fail_app,
                         "no_platform_app": args.no_platform_app}
        self.automation = program_path(args.automation)
        self.a11y_client = program_path(args.a11y_client) if args.a11y_client else None
        self.env, self.display, self.log_dir = env, display, log_dir
        self.bits = args.bits
        self.emulated = args.bits == 32 and winenv.emulated_32bit()
        self.instances: list[Instance] = []

    def start(self, program: str = "app", locale: str = DEFAULT_LOCALE,
              keep_running: bool = False, **options) -> Instance:
        """A fresh instance of `program`, after the instances started before have been stopped
        (unless `keep_running`: then they run on beside it); `options` go to Instance (args,
        variables, cwd, debug_log, serves_com, fails)."""
        if not self.programs.get(program):
            raise CheckFailed(f"this case needs --{program.replace('_', '-')}")
        for running in self.instances if not keep_running else []:
            running.stop()
        instance = Instance(self.env, self.display, program_path(self.programs[program]),
                            self.log_dir / f"instance{len(self.instances) + 1}", locale,
                            self.automation, bits=self.bits, emulated=self.emulated,
                            **options)
        self.instances.append(instance)
        return instance

    def stop_all(self) -> None:
        for instance in self.instances:
            instance.stop()


def run_try(args, env, display, folder: Path) -> tuple[str, str, dict]:
    """One try in fresh instances: its outcome (passed, timing, late, faulted, failed or error),
    what to print about it, and its counts of the programs' endings (own faults, forgiven,
    helper processes' fault lines)."""
    ctx = Context(args, env, display, folder)
    outcome, report = "passed", ""
    try:
        run_reporting(CASES[args.case], ctx)
    except TimingFailed as failure:
        outcome, report = "timing", str(failure)
    except CheckFailed as failure:
        outcome, report = ("late" if WINDOW_LATE in str(failure) else "failed"), str(failure)
    except Exception:
        outcome, report = "error", traceback.format_exc()
    finally:
        ctx.stop_all()
    endings = {instance.log_dir.name: instance.ending() for instance in ctx.instances
               if not instance.fails}
    counts = {"faults": sum(e.faulted for e in endings.values()),
              "forgiven": sum(e.forgiven for e in endings.values()),
              "helper_fault_lines": sum(e.helper_fault_lines for e in endings.values())}
    for name, ending in endings.items():
        if ending.forgiven:
            print(f"note: {name}: signal {ending.signal} after the end line (exit code "
                  f"{ending.end_code}) in a process that served COM: the emulator's fault at "
                  f"exit, forgiven")
        if ending.helper_fault_lines:
            print(f"note: {name}: {ending.helper_fault_lines} fault lines of Wine's helper "
                  f"processes in the shared output; the program's own process ended with "
                  f"{ending.describe_process()}")
    if problems := [f"{name}: {problem}" for name, ending in endings.items()
                    for problem in ending.problems()]:
        outcome = "faulted" if counts["faults"] else "failed"
        report = "\n".join(problems + [report]).rstrip()
    if outcome != "passed":
        if evidence := silent_end_evidence(env, ctx.instances):
            report += f"\n{evidence}"
        report += f"\nlogs: {folder}"
        for instance in ctx.instances:
            if tail := instance.log_tail():
                report += f"\n--- {instance.log_dir.name}/{instance.app_log.name}\n{tail}"
    return outcome, report, counts


def run(args) -> int:
    env, display = env_for_tests(args.home)
    logs = Path(args.logs or env.home.parent / "e2e-logs").resolve()
    record = {"case": args.case, "bits": args.bits, "started": time.time(), "tries": []}
    with winenv.display_to_ourselves(env):
        return run_tries(args, env, display, logs, record)


def run_tries(args, env, display, logs: Path, record: dict) -> int:
    try:
        for attempt in range(1, ATTEMPTS + 1):
            folder = clean_log_dir(logs / args.case / f"try{attempt}")
            outcome, report, counts = run_try(args, env, display, folder)
            record["tries"].append({"try": attempt, "outcome": outcome, **counts})
            if outcome == "passed":
                print(f"{args.case}: passed" + (f" on try {attempt}" if attempt > 1 else ""))
                return 0
            if outcome in TRY_AGAIN and attempt < ATTEMPTS:
                print(f"{args.case}, try {attempt}: {TRY_AGAIN[outcome]}\n{report}")
                continue
            print(f"{args.case}: FAILED" + (f" ({TRY_AGAIN[outcome]})" if outcome in TRY_AGAIN
                                            else "") + f"\n{report}")
            return 1
        return 1
    finally:
        (logs / args.case / RECORD).write_text(json.dumps(record) + "\n")


def read_records(folders: list[Path], since: float) -> list[dict]:
    records = []
    for folder in folders:
        for path in sorted(folder.glob(f"*/{RECORD}")):
            try:
                record = json.loads(path.read_text())
            except (OSError, ValueError):
                continue
            if record.get("started", 0) >= since:
                records.append(record)
    return records


def summary(folders: list[Path], since: float) -> tuple[str, bool]:
    """One line over the cases run since `since` (seconds since the epoch) in the logs of both
    builds, and whether it is good: no fault on the 64-bit build, and every case forgiven on the
    32-bit build passed there."""
    records = read_records(folders, since)
    by_bits = {bits: [r for r in records if r.get("bits", 32) == bits] for bits in (64, 32)}

    def total(bits: int, key: str) -> int:
        return sum(t.get(key, 0) for r in by_bits[bits] for t in r.get("tries", []))

    def passed(record: dict) -> bool:
        return any(t.get("outcome") == "passed" for t in record.get("tries", []))

    def counted(bits: int) -> str:
        tries = sum(len(r.get("tries", [])) for r in by_bits[bits])
        return f"{len(by_bits[bits])} cases, {tries} tries"

    witnessed = {r["case"] for r in by_bits[64] if passed(r)}
    forgiven_cases = {r["case"] for r in by_bits[32]
                      if any(t.get("forgiven", 0) for t in r.get("tries", []))}
    unwitnessed = sorted(forgiven_cases - witnessed) if by_bits[64] else []
    parts = [f"64-bit: {counted(64)}, {total(64, 'faults')} faults" if by_bits[64]
             else "64-bit: not run",
             f"32-bit: {counted(32)}, {total(32, 'faults')} faults of our own processes, "
             f"{total(32, 'forgiven')} forgiven (the emulator's fault at exit after COM"
             + (f"; not passed on 64-bit: {', '.join(unwitnessed)}" if unwitnessed else "")
             + f"); {total(32, 'helper_fault_lines')} fault lines of Wine's helper processes seen"]
    good = total(64, "faults") == 0 and not unwitnessed
    return "end-to-end: " + "; ".join(parts), good


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the case names")
    parser.add_argument("--summary", metavar="LOGS", nargs="+",
                        help="count the recorded tries of the cases in these folders of logs")
    parser.add_argument("--since", type=float, default=0,
                        help="with --summary: only the cases run since (seconds since the epoch)")
    parser.add_argument("--app")
    parser.add_argument("--automation")
    parser.add_argument("--fail-app")
    parser.add_argument("--no-platform-app", help="the program whose platform cannot start")
    parser.add_argument("--a11y-client", help="the accessibility client (tests/e2e/accessibility)")
    parser.add_argument("--home", help="the Wine environment (see tools/wine/winerun)")
    parser.add_argument("--logs", help="where each try keeps its logs")
    parser.add_argument("case", nargs="?")
    args = parser.parse_args()
    if args.list:
        print(";".join(CASES))
        return 0
    if args.summary:
        line, good = summary([Path(folder) for folder in args.summary], args.since)
        print(line)
        return 0 if good else 1
    if args.case not in CASES or not args.automation or not args.app:
        parser.error(f"name a case ({', '.join(CASES)}), --app and --automation")
    args.bits = 64 if winenv.is_64bit(args.app) else 32
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
