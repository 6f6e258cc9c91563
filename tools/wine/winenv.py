"""The Wine environment that the tests, the soak, the benchmarks and script/run run Windows
programs in.

One environment is a directory (its "home") holding a Wine prefix, the state of the virtual X
display that the prefix's programs draw on, a lock file and logs. The prefix is a 64-bit one: it
runs the 64-bit build natively and the 32-bit build as 64-bit Windows runs 32-bit programs.

    <home>/lock           serialises set-up and tear-down between concurrent test processes
    <home>/prefix/        the Wine prefix (WINEPREFIX); kept between runs, it takes a while to make
    <home>/prefix.ready   written once the prefix has been made and started completely
    <home>/display.json   the running Xvfb: display name and process id
    <home>/wineserver.pid the persistent wineserver started for the prefix
    <home>/logs/          output of Xvfb, wineboot and the Wine services

The first user makes whatever is missing (display, prefix, a persistent wineserver with the
Wine services already started); later users find it ready. Each step of the making is checked,
tried again where Wine's own start of a program can fail once, and read back (a registry value
by `reg query`, a font by its size) before `prefix.ready` is written; a step that does not hold
fails the set-up with its name. `stop` ends only what this module started: the Xvfb whose pid it
recorded, and the wineserver of its own prefix.

The prefix's wineserver is the process that holds the lock file of its server directory
(`server-DEV-INODE/lock`, DEV and INODE those of the prefix), which it holds from its start to its
end. A server found running is used as it is: no server that holds the lock is ever ended for a
record that does not name it.

Where the home is: an explicit argument, else $BRISK_WINE_HOME, else `wine/` in the nearest
build directory (the one holding CMakeCache.txt) above the current directory or the program.

Besides the environment itself: `display_to_ourselves` holds an environment's display for one
driver (real input goes to whatever window is there), `session` the build's environment with its
display for one script, `loader` names the Wine loader that starts a program,
`run_program` runs a Windows program with its output in a file, and `build` builds targets of the
win32 preset.
"""

from __future__ import annotations

import contextlib
import fcntl
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
from collections.abc import Callable
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build" / "win32"
HOME_VARIABLE = "BRISK_WINE_HOME"
SCREEN = "1024x768x24"
# Installed by the package fonts-wine (script/bootstrap).
WINE_FONTS = "/usr/share/wine/fonts"
# Wine's 64-bit loader, which Debian keeps off the search path. The `wine` command starts the
# 32-bit loader, which hands a 64-bit program on to this one only once it has started itself.
WINE64 = shutil.which("wine64") or "/usr/lib/wine/wine64"
MACHINE_X86_64 = 0x8664  # the PE file header's machine of a 64-bit x86 program

# Every wait has a limit so that a broken environment fails instead of hanging. Making a prefix
# takes under a minute on an idle machine, several under a loaded processor emulator.
LOCK_TIMEOUT_S = 1200
# A driver waits this long for another to leave the display (a long soak or monkey run).
DISPLAY_LOCK_TIMEOUT_S = 3600
WINEBOOT_TIMEOUT_S = 900
WARMUP_TIMEOUT_S = 180
SERVICE_ATTEMPTS = 3
XVFB_TIMEOUT_S = 30
# Wine's start of a program (reg.exe, cmd.exe) now and then fails once on a loaded machine
# ("ShellExecuteEx failed: Internal error"): a step of the set-up is tried this often.
STEP_ATTEMPTS = 3
# The exit status of `wineserver` that found a server of the prefix already holding its lock.
SERVER_ALREADY_RUNNING = 2
# What prefix.ready holds once every step of the prefix's making has been read back.
READY_MARK = "made, every step read back\n"
# The value that has Wine draw the windows' frames (see frames_drawn_by_wine).
FRAMES_KEY = r"HKCU\Software\Wine\X11 Driver"
FRAMES_VALUE = "Decorated"
# The theme manager's switch of the visual styles, read by each program as it starts.
THEME_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager"
THEME_VALUE = "ThemeActive"


class WineEnvError(RuntimeError):
    pass


class SetUpFailed(WineEnvError):
    """A step of making the environment that did not hold, named by its message."""


def _build_dir_above(start: Path) -> Path | None:
    for d in [start, *start.parents]:
        if (d / "CMakeCache.txt").is_file():
            return d
    return None


def resolve_home(explicit: str | None = None, program: str | None = None) -> Path:
    if explicit:
        return Path(explicit).resolve()
    if os.environ.get(HOME_VARIABLE):
        return Path(os.environ[HOME_VARIABLE]).resolve()
    starts = [Path.cwd()]
    if program:
        starts.append(Path(program).resolve().parent)
    for start in starts:
        build = _build_dir_above(start)
        if build:
            return build / "wine"
    raise WineEnvError(
        f"no Wine environment directory: set {HOME_VARIABLE} or run inside a build directory")


class WineEnv:
    def __init__(self, home: Path):
        self.home = Path(home)
        self.prefix = self.home / "prefix"
        self.logs = self.home / "logs"
        self._ready_mark = self.home / "prefix.ready"
        self._display_file = self.home / "display.json"
        self._server_file = self.home / "wineserver.pid"

    # --- what a caller needs -------------------------------------------------------------

    def environ(self, display: str | None = None, base: dict | None = None) -> dict:
        """The environment for running a Windows program in this prefix."""
        env = dict(os.environ if base is None else base)
        env["WINEPREFIX"] = str(self.prefix)
        env.setdefault("WINEDEBUG", "-all")
        # No installers for the .NET and HTML runtimes are offered, no menu entries are made, and
        # a crashing process ends instead of waiting in the debugger.
        env["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"
        env["DISPLAY"] = display or self.display()
        return env

    def is_running(self) -> bool:
        return self._read_display() is not None

    def display(self) -> str:
        state = self._read_display()
        if state is None:
            raise WineEnvError(f"the Wine environment in {self.home} is not running")
        return state["display"]

    def ensure(self, display: str | None = None) -> str:
        """Makes whatever is missing; returns the display. Safe to call from many processes.
        Given a `display` (a real one), uses it and starts no virtual one."""
        with self._locked():
            if display is None:
                state = self._read_display()
                if state is None:
                    # A wineserver left from an earlier display would keep its services there.
                    self._kill_wineserver()
                    state = self._start_xvfb()
                display = state["display"]
            env = self.environ(display)
            if not self.prefix_ready():
                self._make_prefix(env)
            self._install_fonts()
            self._start_services(env)
            return display

    def frames_drawn_by_wine(self, display: str, drawn: bool) -> None:
        """Without a window manager nobody draws the windows' frames and title bars; Wine then
        draws them itself (the tests' virtual display). Under a window manager they are its.
        The value is read back: without it, a click on a close box would find no frame."""
        env = self.environ(display)
        what = f"{FRAMES_KEY}\\{FRAMES_VALUE} {'set to N' if drawn else 'removed'}"

        def attempt() -> None:
            if drawn:
                self._run_logged([WINE64, "reg", "add", FRAMES_KEY, "/v", FRAMES_VALUE, "/d", "N",
                                  "/f"], env, "wineboot.log", WARMUP_TIMEOUT_S)
            else:
                # Removing a value that is not there fails too: the read-back decides.
                self._run_logged([WINE64, "reg", "delete", FRAMES_KEY, "/v", FRAMES_VALUE, "/f"],
                                 env, "wineboot.log", WARMUP_TIMEOUT_S, check=False)
            code, output = self._run_logged([WINE64, "reg", "query", FRAMES_KEY, "/v",
                                             FRAMES_VALUE], env, "wineboot.log",
                                            WARMUP_TIMEOUT_S, check=False)
            value = registry_value(output, FRAMES_VALUE) if code == 0 else None
            if value != ("N" if drawn else None):
                raise WineEnvError(f"reg query reads it back as {value!r} (exit code {code})")

        self._step(what, attempt)

    @contextlib.contextmanager
    def visual_styles_off(self, display: str):
        """Programs started meanwhile run with no visual style, as on a Windows with its themes
        off: the theme manager's switch, which each program reads as it starts, is "0" in the
        prefix until the block ends, then "1" again, as a new prefix has it. Each change is read
        back before it counts."""
        env = self.environ(display)

        def switch(value: str) -> None:
            def attempt() -> None:
                self._run_logged([WINE64, "reg", "add", THEME_KEY, "/v", THEME_VALUE, "/d", value,
                                  "/f"], env, "wineboot.log", WARMUP_TIMEOUT_S)
                code, output = self._run_logged([WINE64, "reg", "query", THEME_KEY, "/v",
                                                 THEME_VALUE], env, "wineboot.log",
                                                WARMUP_TIMEOUT_S, check=False)
                read = registry_value(output, THEME_VALUE) if code == 0 else None
                if read != value:
                    raise WineEnvError(f"reg query reads it back as {read!r} (exit code {code})")

            self._step(f"{THEME_KEY}\\{THEME_VALUE} set to {value}", attempt)

        switch("0")
        try:
            yield
        finally:
            switch("1")

    def prefix_ready(self) -> bool:
        """Whether the prefix is made, completely, with every step read back, and a 64-bit one
        (a prefix of an earlier version of this module, which wrote an empty mark or made a
        32-bit prefix, is made again)."""
        return _read_text(self._ready_mark) == READY_MARK and self._is_64bit_prefix()

    def _is_64bit_prefix(self) -> bool:
        return "#arch=win64" in _read_text(self.prefix / "system.reg")

    def stop(self) -> None:
        with self._locked():
            self._kill_wineserver()
            state = self._read_display(check_alive=False)
            if state is not None:
                pid = state["pid"]
                if _is_xvfb(pid):
                    os.kill(pid, signal.SIGTERM)
                    _wait_gone(pid, 10)
                self._display_file.unlink(missing_ok=True)

    # --- pieces ----------------------------------------------------------------------------

    def _locked(self):
        self.logs.mkdir(parents=True, exist_ok=True)
        return _holding(self.home / "lock", LOCK_TIMEOUT_S)

    def _read_display(self, check_alive: bool = True) -> dict | None:
        try:
            state = json.loads(self._display_file.read_text())
        except (OSError, ValueError):
            return None
        if not check_alive:
            return state
        number = state["display"].lstrip(":")
        if _is_xvfb(state["pid"]) and Path(f"/tmp/.X11-unix/X{number}").exists():
            return state
        return None

    def _start_xvfb(self) -> dict:
        if not shutil.which("Xvfb"):
            raise WineEnvError("Xvfb is not installed (script/bootstrap installs it)")
        read_end, write_end = os.pipe()
        log = open(self.logs / "xvfb.log", "ab")
        # Xvfb picks a free display itself and writes its number to the pipe. Its own session
        # keeps it out of the process group of the test that happened to start it.
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            start_new_session=True)
        os.close(write_end)
        log.close()
        number = _read_line(read_end, XVFB_TIMEOUT_S)
        os.close(read_end)
        if not number.isdigit():
            xvfb.kill()
            raise WineEnvError(f"Xvfb did not start; see {self.logs / 'xvfb.log'}")
        state = {"display": f":{number}", "pid": xvfb.pid}
        self._display_file.write_text(json.dumps(state))
        return state

    def _make_prefix(self, env: dict) -> None:
        if self.prefix.exists():
            self._kill_wineserver()
            shutil.rmtree(self.prefix)
        # Wine's output goes to files: its background services inherit the descriptors, and a
        # pipe would never see its end. In a 64-bit prefix Wine starts a 64-bit program with its
        # 64-bit loader and a 32-bit one with its 32-bit loader and the 32-bit system folder.
        def boot() -> None:
            self._run_logged([WINE64, "wineboot", "-i"], dict(env, WINEARCH="win64"),
                             "wineboot.log", WINEBOOT_TIMEOUT_S)
            # The registry reaches its files when the server that wineboot started ends, a few
            # seconds after its last program.
            self._run_logged(["wineserver", "-w"], env, "wineboot.log", WINEBOOT_TIMEOUT_S)
            if not self._is_64bit_prefix():
                raise WineEnvError(f"{self.prefix / 'system.reg'} names no 64-bit prefix")

        self._step("the prefix made (wineboot -i)", boot)
        # No window manager runs on the virtual display: Wine draws the window frames itself,
        # so the caption and its close box are there to see and to click.
        self.frames_drawn_by_wine(env["DISPLAY"], True)
        self._install_fonts()
        # The server that these steps started on their own ends by itself once they are done;
        # waiting for it saves the registry and leaves the persistent server to be started.
        self._step("the registry saved (wineserver -w)", lambda: self._run_logged(
            ["wineserver", "-w"], env, "wineboot.log", WINEBOOT_TIMEOUT_S))
        self._ready_mark.write_text(READY_MARK)

    def _install_fonts(self) -> None:
        """Gives the prefix Wine's own fonts (the symbols of the caption buttons, the default
        dialog font). The Wine on our machines does not pick them up where they are installed
        and draws the caption buttons as letters without them. Each is copied under another
        name and renamed, so that a copy cut short is never taken for the font."""
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        if not fonts.is_dir():
            raise SetUpFailed(f"set-up step failed: Wine's fonts copied: no folder {fonts}")
        for font in Path(WINE_FONTS).glob("*.ttf"):
            target = fonts / font.name
            if target.is_file() and target.stat().st_size == font.stat().st_size:
                continue
            partial = target.with_name(target.name + ".part")
            try:
                shutil.copyfile(font, partial)
                os.replace(partial, target)
            except OSError as error:
                raise SetUpFailed(f"set-up step failed: Wine's font {font.name} copied into "
                                  f"{fonts}: {error}") from error

    def _start_services(self, env: dict) -> None:
        """Keeps one persistent wineserver running with the Wine services started, so that each
        program starts in well under a second and leaves no process behind holding its output.
        A server that holds the prefix's lock is used as it is, whoever started it: ending it
        would end every program of the prefix, a test's among them, with no word."""
        running = self.server_pid()
        if running is not None and str(running) == _read_text(self._server_file):
            return

        def attempt() -> None:
            # A server already running answers "already running": that is the server we want.
            code, _ = self._run_logged(["wineserver", "-p"], env, "wineserver.log",
                                       WARMUP_TIMEOUT_S, check=False)
            if code not in (0, SERVER_ALREADY_RUNNING):
                raise WineEnvError(f"wineserver -p failed with {code}")
            self._server_file.write_text(str(self._wait_for_server()))
            self._run_logged([WINE64, "cmd", "/c", "exit"], env, "warmup.log", WARMUP_TIMEOUT_S)

        self._step("the wineserver and the Wine services started", attempt, SERVICE_ATTEMPTS)

    def _wait_for_server(self) -> int:
        deadline = time.monotonic() + 30
        while (pid := self.server_pid()) is None:
            if time.monotonic() > deadline:
                raise WineEnvError(f"no wineserver came up; see {self.logs / 'wineserver.log'}")
            time.sleep(0.1)
        return pid

    def server_dirs(self) -> list[Path]:
        """Where the prefix's server keeps its lock and socket: a directory named after the
        prefix's device and inode, under /tmp/.wine-UID, or where Debian's Wine keeps it, under
        the temporary folder that the prefix's file `wineserver` names."""
        try:
            st = self.prefix.stat()
        except FileNotFoundError:
            return []
        tag = f"server-{st.st_dev:x}-{st.st_ino:x}"
        dirs = [Path(f"/tmp/.wine-{os.getuid()}") / tag]
        if named := _read_text(self.prefix / "wineserver").strip():
            dirs.insert(0, Path(os.environ.get("TMPDIR") or "/tmp") / named / tag)
        return dirs

    def server_pid(self) -> int | None:
        """The process that holds the lock of the prefix's server directory: its one live
        wineserver (its working directory says nothing: it moves into the prefix while the
        server saves the registry)."""
        for directory in self.server_dirs():
            if (pid := _lock_holder(directory / "lock")) is not None:
                return pid
        return None

    def silent_end_evidence(self) -> str:
        """What the environment says when a program ended with no word: the wineserver that
        holds the prefix's lock now and the one recorded, and the server log's tail."""
        tail = "\n".join(_read_text(self.logs / "wineserver.log").splitlines()[-12:])
        return (f"wineserver now: {self.server_pid()}, recorded: "
                f"{_read_text(self._server_file) or None} (at "
                f"{time.strftime('%Y-%m-%d %H:%M:%S')})\n--- wineserver.log (tail)\n{tail}")

    def _kill_wineserver(self) -> None:
        self._server_file.unlink(missing_ok=True)
        if self.server_pid() is None:
            return
        env = dict(os.environ, WINEPREFIX=str(self.prefix))
        self._run_logged(["wineserver", "-k"], env, "wineserver.log", 60, check=False)
        self._run_logged(["wineserver", "-w"], env, "wineserver.log", 60, check=False)

    def _step(self, what: str, attempt: Callable[[], object],
              attempts: int = STEP_ATTEMPTS) -> None:
        """One step of the set-up: `attempt` raises WineEnvError when the step did not hold; it
        is tried again up to `attempts` times, then the set-up fails with the step's name."""
        for number in range(1, attempts + 1):
            try:
                attempt()
                return
            except WineEnvError as error:
                if number == attempts:
                    raise SetUpFailed(f"set-up step failed: {what}: {error} (tried {attempts} "
                                      f"times; see {self.logs})") from error
                with open(self.logs / "setup.log", "a") as log:
                    log.write(f"{what}: try {number} failed: {error}\n")

    def _run_logged(self, argv, env, log_name, timeout, check=True) -> tuple[int, str]:
        """Runs `argv` with its output appended to logs/`log_name`; returns its exit code and
        what it wrote there (read back from the log, which Wine's services that it starts
        inherit: a pipe would wait for them)."""
        with open(self.logs / log_name, "ab") as log:
            # When each command ran, to set beside a program that ended with no word.
            log.write(f"$ {' '.join(argv)}  # {time.strftime('%Y-%m-%d %H:%M:%S')}\n".encode())
            log.flush()
            start = log.tell()
            proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=log, start_new_session=True)
            try:
                code = proc.wait(timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
                raise WineEnvError(f"{argv[0]} took longer than {timeout} s; see {log.name}")
        with open(self.logs / log_name, "rb") as log:
            log.seek(start)
            output = log.read().decode(errors="replace")
        if check and code != 0:
            said = " ".join(output.split())[-300:]
            raise WineEnvError(f"{' '.join(argv)} failed with {code}" +
                               (f": {said}" if said else "") + f"; see {self.logs / log_name}")
        return code, output


# --- for the scripts: a display to themselves, a program's run, the build ----------------------


@contextlib.contextmanager
def display_to_ourselves(env: WineEnv, timeout: float = DISPLAY_LOCK_TIMEOUT_S):
    """Holds the display of `env` for one driver: real input goes to whatever window is there,
    so the tests, the soak, the monkey and the benchmarks that send it wait for each other."""
    with _holding(env.home / "input.lock", timeout):
        yield


@contextlib.contextmanager
def session(build: Path = BUILD, home: str | Path | None = None, keep: bool = False):
    """The Wine environment of `build` (its `wine/` folder, the one its tests use, unless `home`
    names another; the prefix is made on first use, minutes under the processor emulator, and
    kept), with its display to ourselves. Yields the environment and the process environment for
    its programs; afterwards ends its virtual display and wineserver if this session started
    them, unless `keep` (an environment that was already running, as during the tests, is left
    running)."""
    env = WineEnv(Path(home) if home else Path(build) / "wine")
    with display_to_ourselves(env):
        if not env.prefix_ready():
            print(f"(making a Wine prefix in {env.home}: this takes minutes once)", flush=True)
        started = not env.is_running()
        environ = env.environ(env.ensure())
        environ.update(LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        try:
            yield env, environ
        finally:
            if started and not keep:
                env.stop()


def windows_path(path: str | Path) -> str:
    """A file of this machine as a program under Wine names it (on its drive Z:, the file
    system's root)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def run_program(environ: dict, argv: list[str], output: Path, timeout: float,
                echo: bool = False, stdin: Path | None = None,
                until: Callable[[bytes], bool] | None = None) -> int | None:
    """Runs a Windows program (reading `stdin` if given) and waits for its process; returns its
    exit code. Its output goes to a file, which the caller reads (and which is echoed as it
    grows if `echo`), never to a pipe: the first program that needs Wine's desktop starts the
    desktop process, which inherits that program's standard error and keeps it open for as long
    as any window is up, so a pipe would see its end long after the program has ended. Given
    `until`, each new part of the output is handed to it as it comes; once it returns True the
    program is ended and None returned. Ends only the process it started when the time is up."""
    following = echo or until is not None
    with open(output, "wb") as out, open(output, "rb") as follow, \
            open(stdin or os.devnull, "rb") as source:
        process = subprocess.Popen([loader(argv[0]), *argv], env=environ, stdin=source, stdout=out,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + timeout
        while True:
            try:
                process.wait(0.5 if following else max(0.0, deadline - time.monotonic()))
                break
            except subprocess.TimeoutExpired:
                if time.monotonic() > deadline:
                    process.kill()
                    process.wait()
                    raise TimeoutError(f"{argv[0]} ran longer than {timeout:.0f} s") from None
            data = follow.read() if following else b""
            if echo:
                _echo(data)
            if until is not None and until(data):
                process.kill()
                process.wait()
                return None
        data = follow.read() if following else b""
        if echo:
            _echo(data)
        if until is not None:
            until(data)
        return process.returncode


def loader(program: str | Path) -> str:
    """The Wine loader to start `program` with. A 64-bit program gets the 64-bit loader: started
    through `wine`, it would first pass through the 32-bit loader, seconds per start where the
    processor emulator runs 32-bit code, and no fault of that part would be the program's. A
    32-bit program (and a name that is no file here) gets `wine`."""
    return WINE64 if is_64bit(program) else "wine"


def is_64bit(program: str | Path) -> bool:
    """Whether `program` is a 64-bit x86 Windows executable, by its PE file header."""
    try:
        with open(program, "rb") as file:
            dos = file.read(0x40)
            if len(dos) < 0x40 or dos[:2] != b"MZ":
                return False
            file.seek(int.from_bytes(dos[0x3C:0x40], "little"))
            header = file.read(6)
    except OSError:
        return False
    return header[:4] == b"PE\0\0" and int.from_bytes(header[4:6], "little") == MACHINE_X86_64


def without_emulator_noise(text: str) -> list[str]:
    """The lines of a program's output less the processor emulator's own reports."""
    return [line for line in text.splitlines()
            if not line.startswith("qemu: uncaught target signal")]


def emulated_32bit() -> bool:
    """True when 32-bit programs (and with them Wine's 32-bit half) run under qemu here."""
    rule = Path("/proc/sys/fs/binfmt_misc/qemu-i386")
    return rule.exists() and rule.read_text().startswith("enabled")


def build(targets: list[str], preset: str = "win32") -> Path:
    """Configures a Windows preset (win32 or win64) if needed, builds `targets` in it and returns
    its build directory."""
    subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", preset, "-j", "2", "--target", *targets],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return ROOT / "build" / preset


def _echo(data: bytes) -> None:
    sys.stdout.write("\n".join(without_emulator_noise(data.decode(errors="replace"))) +
                     ("\n" if data.endswith(b"\n") else ""))
    sys.stdout.flush()


@contextlib.contextmanager
def _holding(path: Path, timeout: float):
    """Holds the lock file `path` (made if missing) to ourselves for the block; waits up to
    `timeout` seconds for another process to leave it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w") as lock:
        deadline = time.monotonic() + timeout
        while True:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise WineEnvError(f"{path} stayed busy for {timeout:.0f} s") from None
                time.sleep(0.2)
        try:
            yield
        finally:
            fcntl.flock(lock, fcntl.LOCK_UN)


# struct flock of Linux: type, whence, start, length, pid (and the padding after it).
_FLOCK = "hhqqi4x"


def _lock_holder(path: Path) -> int | None:
    """The process that holds a lock on the file `path` (as fcntl's F_GETLK tells), or None."""
    try:
        with open(path, "rb") as file:
            answer = fcntl.fcntl(file, fcntl.F_GETLK,
                                 struct.pack(_FLOCK, fcntl.F_WRLCK, os.SEEK_SET, 0, 0, 0))
    except OSError:
        return None
    kind, _, _, _, pid = struct.unpack(_FLOCK, answer)
    return pid if kind != fcntl.F_UNLCK and pid > 0 else None


def registry_value(query_output: str, name: str) -> str | None:
    """The data of the value `name` in what `reg query` printed, or None when it is not there."""
    for line in query_output.splitlines():
        words = line.split(None, 2)
        if len(words) >= 2 and words[0] == name and words[1].startswith("REG_"):
            return words[2].strip() if len(words) > 2 else ""
    return None


def _read_line(fd: int, timeout: float) -> str:
    import selectors

    data = b""
    deadline = time.monotonic() + timeout
    with selectors.DefaultSelector() as sel:
        sel.register(fd, selectors.EVENT_READ)
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not sel.select(left):
                break
            chunk = os.read(fd, 64)
            if not chunk:
                break
            data += chunk
    return data.decode(errors="replace").strip()


def _read_text(path: Path) -> str:
    try:
        return path.read_text()
    except OSError:
        return ""


def _is_xvfb(pid: int) -> bool:
    try:
        cmdline = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")
        status = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    # A zombie is gone for our purposes.
    return Path(cmdline[0].decode()).name == "Xvfb" and status.split(")")[-1].split()[0] != "Z"


def _wait_gone(pid: int, timeout: float) -> None:
    deadline = time.monotonic() + timeout
    while _is_xvfb(pid) and time.monotonic() < deadline:
        time.sleep(0.05)
    if _is_xvfb(pid):
        os.kill(pid, signal.SIGKILL)
