"""The end of the system's session: a log-off, a shutdown or a restart that closes programs, sent
while an arrow is held or the error report is open; an end called off; Wine's own end of the
session."""

from __future__ import annotations

import json
import subprocess

import process_endings
from harness import Checks, winenv

from .common import case, seen
from .endings import DEBUG_LINE, PROCESS_GONE_S
from .hold import check_consecutive, held


# The reasons Windows gives in WM_QUERYENDSESSION and WM_ENDSESSION, as the automation names them.
SESSION_END_REASONS = [("log-off", "logoff"), ("shutdown", "shutdown"),
                       ("a program closed for an update", "closeapp"), ("a critical end", "critical")]


def check_ended_by_the_session(c: Checks, what: str, app, r, log_before: list[str]) -> None:
    """The program said yes to the end, and had ended before WM_ENDSESSION returned, in order:
    exit code 0 and the end line last in its log."""
    c.equal(f"{what}: the end may come", (r["query"]["sent"], r["query"]["answer"]), (True, 1))
    c.true(f"{what}: the process ended before the end returned", r["end"]["process_ended"],
           json.dumps(r["end"]))
    c.equal(f"{what}: the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
    c.equal(f"{what}: the diagnostic log", app.debug_log_lines(),
            log_before + [process_endings.end_line(0)])


@case("session-end")
def session_end(ctx):
    """Another program sends what Windows sends at a log-off, a shutdown or a restart that closes
    programs, while an arrow is held: the program ends by itself before the end returns."""
    c = Checks()
    for what, reason in SESSION_END_REASONS:
        app, r = held(ctx, f"""
            query-end-session {reason}   => query
            end-session yes {reason}     => end
            release
        """)
        check_ended_by_the_session(c, what, app, r, [])
    # The report of a handler's error is open: it goes with the program.
    app = ctx.start("fail_app")
    r = app.run("""
        wait-window FailForm 60000
        click up
        wait-dialog fail_app 20000   => report
        query-end-session logoff     => query
        end-session yes logoff       => end
    """)
    check_ended_by_the_session(c, "with the report open", app, r, [DEBUG_LINE])
    c.raise_if_failed()


@case("session-end-called-off")
def session_end_called_off(ctx):
    """The end was called off (another program refused it): the program goes on as it was."""
    app, r = held(ctx, """
        query-end-session logoff     => query
        end-session no logoff        => end
        sample 1000                  => after
        release
        settle 300
        close
        wait-gone 20000              => gone
    """)
    c = Checks()
    c.equal("the end may come", (r["query"]["sent"], r["query"]["answer"]), (True, 1))
    c.equal("the called-off end is answered, the program still runs",
            (r["end"]["sent"], r["end"]["process_ended"]), (True, False))
    c.true("the held arrow goes on stepping", len(r["after"]["changes"]) >= 2,
           str(seen(r["after"])))
    c.true("the window closes as ever", r["gone"]["ok"])
    c.equal("the process ends with exit code 0", app.wait_exit(PROCESS_GONE_S), 0)
    c.equal("the diagnostic log's last line", app.debug_log_lines()[-1:],
            [process_endings.end_line(0)])
    c.raise_if_failed()
    t = Checks()
    check_consecutive(t, "after the called-off end", r["after"]["initial"], r["after"]["changes"])
    t.raise_if_failed()


@case("session-end-wineboot")
def session_end_wineboot(ctx):
    """Wine's own end of the session (`wineboot --end-session`) reaches the program's window
    with an arrow held: it ends by itself, in order."""
    app, _ = held(ctx)
    output = ctx.log_dir / "wineboot.log"
    with open(output, "wb") as out:
        ended = subprocess.run([winenv.WINE64, "wineboot", "--end-session"],
                               env=ctx.env.environ(ctx.display), stdin=subprocess.DEVNULL,
                               stdout=out, stderr=subprocess.STDOUT, timeout=120)
    code = app.wait_exit(PROCESS_GONE_S)
    app.run("release")
    c = Checks()
    c.equal("wineboot's end of the session succeeds", ended.returncode, 0)
    c.equal("the process ends with exit code 0", code, 0)
    c.equal("the diagnostic log", app.debug_log_lines(),
            [process_endings.end_line(0)])
    c.raise_if_failed()
