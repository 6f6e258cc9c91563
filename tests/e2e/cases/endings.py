"""How the program ends: a close, a close during the error report, the report of an error that
escapes a handler, the diagnostic log, and each planned end and failure of the helper program."""

from __future__ import annotations

import process_endings
from harness import Checks, winenv

from .common import APART, case, tied


# --- closing ------------------------------------------------------------------------------------

# A closed program's process is gone within this many seconds, however loaded the machine.
PROCESS_GONE_S = 30


@case("close")
def close(ctx):
    c = Checks()
    for way, command in [("the close box", "click close-box"), ("WM_CLOSE", "close"),
                         ("Alt+F4", "key f4 alt")]:
        app, r = tied(ctx, f"""
            {command}
            wait-gone 20000  => gone
        """)
        c.true(f"{way}: the window goes", r["gone"]["ok"])
        c.equal(f"{way}: the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
        # The platform's own last line, once the program's teardown is over.
        log = app.debug_log_lines()
        c.equal(f"{way}: the diagnostic log's last line", log[-1:],
                [process_endings.end_line(0)])
    c.raise_if_failed()


@case("close-during-report")
def close_during_report(ctx):
    # The window closed while the report of a handler error is open: the report goes with it and
    # the process ends, rather than wait unseen for an answer.
    app = ctx.start("fail_app")
    r = app.run("""
        wait-window FailForm 60000
        click up
        wait-dialog fail_app 20000  => report
        close
        wait-gone 20000             => gone
    """)
    c = Checks()
    c.true("the window goes", r["gone"]["ok"])
    c.equal("the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
    c.raise_if_failed()


# --- the report of an error that escapes a handler ----------------------------------------------

REPORT = ('"abc" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n'
          "Press Cancel to kill the program.")


@case("handler-error")
def handler_error(ctx):
    # The helper program's handler ties the field, copies its text to the caption and then
    # fails to convert "abc".
    app = ctx.start("fail_app")
    r = app.run(f"""
        wait-window FailForm 60000
        click up
        wait-dialog fail_app 20000  => first_report
        dialog-click OK
        wait-text edit 2            => kept_field
        text label                  => kept_caption
        {APART}
        click up
        wait-text edit 3            => still_running
        wait-dialog fail_app 20000  => second_report
        dialog-click Cancel         => cancel
    """)
    c = Checks()
    report = r["first_report"]
    c.equal("report text", report["text"].replace("\r\n", "\n"), REPORT)
    c.equal("report buttons", report["buttons"], ["OK", "Cancel"])
    c.true("OK keeps the state the handler left", r["kept_field"]["ok"], r["kept_field"]["value"])
    c.equal("OK keeps the caption", r["kept_caption"]["value"], "2")
    c.true("the program goes on after OK", r["still_running"]["ok"])
    c.equal("Cancel ends the program with exit code 1", app.wait_exit(), 1)
    c.raise_if_failed()


# --- the diagnostic log -------------------------------------------------------------------------

# The line the library writes to the diagnostic log when it reports the helper program's error.
DEBUG_LINE = 'Error in an event handler: "abc" is an invalid integer'


@case("debug-log")
def debug_log(ctx):
    """The log's file: the last --debug-log=FILE argument, else the variable
    <executable stem>_debuglog (for the helper program, fail_app_debuglog); with neither, no
    file at all. Each row runs in a folder of its own, also the program's working folder."""
    rows = [
        ("the last of two arguments, over the variable",
         lambda d: [f"--debug-log={winenv.windows_path(d / 'first.log')}",
                    f"--debug-log={winenv.windows_path(d / 'last.log')}"],
         lambda d: {"fail_app_debuglog": winenv.windows_path(d / "variable.log")}, "last.log"),
        ("the variable alone", lambda d: [],
         lambda d: {"fail_app_debuglog": winenv.windows_path(d / "variable.log")}, "variable.log"),
        ("neither", lambda d: [], lambda d: {}, None),
    ]
    c = Checks()
    for number, (what, args, variables, written) in enumerate(rows, 1):
        folder = ctx.log_dir / f"debug-log{number}"
        folder.mkdir()
        # The case names the log itself: the harness adds no variable of its own.
        app = ctx.start("fail_app", args=args(folder), variables=variables(folder), cwd=folder,
                        debug_log=folder / written if written else False)
        app.run("""
            wait-window FailForm 60000
            click up
            wait-dialog fail_app 20000
            dialog-click Cancel
        """)
        c.equal(f"{what}: the program ends with exit code 1", app.wait_exit(), 1)
        files = {f.name: process_endings.log_lines(process_endings.read_log(f))
                 for f in folder.iterdir()}
        c.equal(f"{what}: the files written", files,
                {written: [DEBUG_LINE, process_endings.end_line(1)]} if written else {})
    c.raise_if_failed()


@case("error-after-close")
def error_after_close(ctx):
    """A failure that escapes once the window has closed (the helper program throws out of its
    start) is a planned end, the report of an escaped error: a line in the log, no box (nobody is
    left to answer one, and a box would keep the process waiting), the end line and exit code 1."""
    app = ctx.start("fail_app", args=["--fail-after-close"])
    r = app.run("""
        wait-window FailForm 60000
        close
        wait-gone 20000  => gone
    """)
    c = Checks()
    c.true("the window goes", r["gone"]["ok"])
    c.equal("the process ends by itself (no box waits) with exit code 1",
            app.wait_exit(PROCESS_GONE_S), 1)
    c.equal("the log's last lines", app.debug_log_lines()[-2:],
            ["Error that ended the program: a failure after the window closed",
             process_endings.end_line(1)])
    c.raise_if_failed()


# The line a static object of the helper program writes as it goes, before the end line.
STATIC_GONE = "A static object of the program is gone"


@case("endings")
def endings(ctx):
    """What the log and the exit code say of each way the helper program ends (--end=WAY): a
    planned end logs its true code as the very last line, after the program's static objects are
    gone (or at once, for an immediate end); a failure of the process logs what failed and ends
    with the failure code, and the harness's rule never takes it for an end."""
    c = Checks()
    planned = [("return-3", 3, [STATIC_GONE, process_endings.end_line(3)]),
               ("halt-4", 4, [process_endings.end_line(4)])]
    for way, code, lines in planned:
        app = ctx.start("fail_app", args=[f"--end={way}"])
        c.equal(f"{way}: the exit code", app.wait_exit(PROCESS_GONE_S), code)
        c.equal(f"{way}: the log", app.debug_log_lines(), lines)
    failures = [("terminate", "terminate called"), ("abort", "abort"),
                ("pure-virtual", "pure virtual method called"),
                ("access-violation", "access violation")]
    for way, what in failures:
        app = ctx.start("fail_app", args=[f"--end={way}"], fails=True)
        c.equal(f"{way}: the exit code", app.wait_exit(PROCESS_GONE_S),
                process_endings.FAILURE_EXIT_CODE)
        log = app.debug_log_lines()
        if app.emulated and log == [process_endings.failure_line("illegal instruction")]:
            # The emulator passes Wine a fault's trap number that makes an access violation an
            # illegal instruction: the write is a plain `mov` to address 16, and the 64-bit build,
            # which runs natively, names it right. A failure either way, never forgiven.
            print(f"note: {way}: named an illegal instruction under the processor emulator")
            what = "illegal instruction"
        c.equal(f"{way}: the log", log, [process_endings.failure_line(what)])
        ending = app.ending()
        c.true(f"{way}: judged a failure, never forgiven", ending.faulted and not ending.forgiven
               and what in " ".join(ending.problems()), str(ending.problems()))
    c.raise_if_failed()


@case("platform-not-started")
def platform_not_started(ctx):
    """A platform that cannot start (the helper program takes its forms' window class first)
    says what failed, on the standard error and as the log's last line, and the process ends with
    the code of an escaped error; the harness's rule takes it for a failure."""
    app = ctx.start("no_platform_app", fails=True)
    c = Checks()
    c.equal("the exit code", app.wait_exit(PROCESS_GONE_S), 1)
    line = process_endings.failure_line(
        "the platform could not start: RegisterClassExW failed: Class already exists.")
    c.equal("the log", app.debug_log_lines(), [line])
    c.true("the standard error", line in app.output(), app.output())
    c.true("judged a failure", app.ending().faulted, str(app.ending().problems()))
    c.raise_if_failed()


# --- every way out writes its true last line; a shared log keeps its lines whole ----------------

@case("exit-and-stack-overflow")
def exit_and_stack_overflow(ctx):
    """exit() called by the program itself is a planned end: the end line with its code is the
    log's last line, after the program's static objects are gone. A stack overflow is a failure
    like any other: its line, written from the stack the system keeps for the handler, and the
    failure code."""
    c = Checks()
    app = ctx.start("fail_app", args=["--end=exit-5"])
    c.equal("exit(5): the exit code", app.wait_exit(PROCESS_GONE_S), 5)
    c.equal("exit(5): the log", app.debug_log_lines(),
            [STATIC_GONE, process_endings.end_line(5)])
    app = ctx.start("fail_app", args=["--end=stack-overflow"], fails=True)
    c.equal("stack overflow: the exit code", app.wait_exit(PROCESS_GONE_S),
            process_endings.FAILURE_EXIT_CODE)
    c.equal("stack overflow: the log", app.debug_log_lines(),
            [process_endings.failure_line("stack overflow")])
    c.raise_if_failed()


# Enough that the two writers' appends meet many times over: without the log's lock, lines of
# theirs then break in every run.
SHARED_LOG_LINES = 20000
# The writers take some seconds on a loaded machine, many more under the processor emulator.
WRITERS_DONE_S = 180


@case("shared-log-whole-lines")
def shared_log_whole_lines(ctx):
    """Two programs write into one diagnostic log at once, 20,000 lines each: every line arrives
    whole and once, each program's in its own order, and each program's end line is there."""
    log = ctx.log_dir / "shared.debug.log"
    shared = {"debug_log": log, "variables": {"fail_app_debuglog": winenv.windows_path(log)}}
    writers = [ctx.start("fail_app", args=["--share-log", tag, "--lines", str(SHARED_LOG_LINES)],
                         keep_running=True, **shared)
               for tag in "AB"]
    c = Checks()
    for tag, writer in zip("AB", writers):
        c.equal(f"writer {tag}: the exit code", writer.wait_exit(WRITERS_DONE_S), 0)
    lines = process_endings.log_lines(process_endings.read_log(log))
    expected = {tag: [f"writer {tag} line {i} {tag * 48}" for i in range(SHARED_LOG_LINES)]
                for tag in "AB"}
    whole = set(expected["A"]) | set(expected["B"])
    for tag in "AB":
        arrived = [line for line in lines if line in whole and line.startswith(f"writer {tag} ")]
        c.equal(f"writer {tag}: its lines that arrived whole, and all once in order",
                (len(arrived), arrived == expected[tag]), (SHARED_LOG_LINES, True))
    c.equal("the lines that are no writer's line: some broken (the first three)",
            [line for line in lines if line.startswith("writer ") and line not in whole][:3], [])
    c.equal("the other lines: each writer's ready line and end line",
            sorted(line for line in lines if not line.startswith("writer ")),
            sorted(["ready A", "ready B"] + [process_endings.end_line(0)] * 2))
    c.raise_if_failed()
