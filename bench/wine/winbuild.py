"""Building the Windows programs and running one of them under Wine, for bench/wine/run and
tests/soak/soak."""

from __future__ import annotations

import contextlib
import fcntl
import subprocess
import time
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build" / "win32"

sys.path.insert(0, str(ROOT / "tests" / "wine"))
import winenv  # noqa: E402


def build(targets: list[str]) -> None:
    """Configures the win32 preset if needed and builds `targets` in it."""
    subprocess.run(["cmake", "--preset", "win32"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "win32", "-j", "2", "--target", *targets],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


@contextlib.contextmanager
def wine_session(home: str | None, keep: bool = False):
    """The Wine environment in `home` (default build/win32/wine-bench; its prefix is made on first
    use, minutes under the processor emulator, and kept), with its display to ourselves: other
    runs of these scripts wait, since real input goes to whatever window is on the display.
    Yields the environment and the process environment for its programs; afterwards ends its
    virtual display and wineserver unless `keep`."""
    env = winenv.WineEnv(Path(home) if home else BUILD / "wine-bench")
    env.home.mkdir(parents=True, exist_ok=True)
    with open(env.home / "input.lock", "w") as lock:
        _lock(lock, env.home)
        try:
            if not (env.home / "prefix.ready").exists():
                print(f"(making a Wine prefix in {env.home}: this takes minutes once)", flush=True)
            environ = env.environ(env.ensure())
            environ.update(LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
            try:
                yield env, environ
            finally:
                if not keep:
                    env.stop()
        finally:
            fcntl.flock(lock, fcntl.LOCK_UN)


def _lock(lock, home: Path, timeout: float = 3600) -> None:
    deadline = time.monotonic() + timeout
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return
        except BlockingIOError:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{home}/input.lock stayed busy")
            time.sleep(1)


def run_windows_program(environ: dict, argv: list[str], output: Path, timeout: float,
                        echo: bool = False) -> int:
    """Runs a Windows program; its output goes to a file (Wine's services must never hold a pipe
    of ours), which the caller reads, and which is echoed as it grows if `echo`. Ends only the
    process it started when the time is up."""
    with open(output, "wb") as out, open(output, "rb") as follow:
        process = subprocess.Popen(["wine", *argv], env=environ, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + timeout
        while process.poll() is None:
            if time.monotonic() > deadline:
                process.kill()
                process.wait()
                raise TimeoutError(f"{argv[0]} ran longer than {timeout:.0f} s")
            if echo:
                _echo(follow.read())
            time.sleep(0.5)
        if echo:
            _echo(follow.read())
        return process.returncode


def _echo(data: bytes) -> None:
    text = data.decode(errors="replace")
    kept = [line for line in text.splitlines(keepends=True)
            if not line.startswith("qemu: uncaught target signal")]
    sys.stdout.write("".join(kept))
    sys.stdout.flush()


def emulated_32bit() -> bool:
    """True when 32-bit programs (and with them Wine's 32-bit half) run under qemu here."""
    rule = Path("/proc/sys/fs/binfmt_misc/qemu-i386")
    return rule.exists() and rule.read_text().startswith("enabled")


def lines_without_emulator_noise(text: str) -> list[str]:
    return [line for line in text.splitlines() if not line.startswith("qemu: uncaught target signal")]
