"""The set-up of a Wine environment, its steps run against a stand-in Wine: a step that fails is
tried again and then names itself, a value is read back before the prefix counts as ready, and the
wineserver is found by the lock it holds and never ended for a record that does not name it."""

import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

import winenv

# The stand-in for Wine's 64-bit loader. `reg add` fails as often as the file reg-add-failures
# says ("ShellExecuteEx failed: Internal error", as Wine's own start of reg.exe now and then does);
# `reg query` prints what the last add wrote, unless the file reg-lost says it was lost.
FAKE_WINE = """\
#!/bin/sh
state="$FAKE_WINE_STATE"
echo "$*" >> "$state/calls"
case "$1 $2" in
  "wineboot -i")
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    echo "#arch=win64" > "$WINEPREFIX/system.reg" ;;
  "reg add")
    left=$(cat "$state/reg-add-failures" 2>/dev/null || echo 0)
    if [ "$left" -gt 0 ]; then
      echo $((left - 1)) > "$state/reg-add-failures"
      echo "wine: ShellExecuteEx failed: Internal error." >&2
      exit 1
    fi
    echo "$7" > "$state/value" ;;
  "reg query")
    if [ -f "$state/value" ] && [ ! -f "$state/reg-lost" ]; then
      printf '\\nHKEY_CURRENT_USER\\\\Software\\\\Wine\\\\X11 Driver\\n    Decorated    REG_SZ    %s\\n' \\
        "$(cat "$state/value")"
    else
      echo "reg: Unable to find the specified registry value" >&2
      exit 1
    fi ;;
esac
exit 0
"""

# The stand-in for `wineserver`: every call is recorded; `-p` answers what a real one answers
# when another server holds the prefix's lock.
FAKE_SERVER = """\
#!/bin/sh
echo "wineserver $*" >> "$FAKE_WINE_STATE/calls"
[ "$1" = "-p" ] && exit 2
exit 0
"""


def write_script(path: Path, text: str) -> None:
    path.write_text(text)
    path.chmod(path.stat().st_mode | stat.S_IXUSR)


class FakeWineTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="winenv-test-"))
        self.state = self.dir / "state"
        self.state.mkdir()
        bin_dir = self.dir / "bin"
        bin_dir.mkdir()
        write_script(bin_dir / "wine64", FAKE_WINE)
        write_script(bin_dir / "wineserver", FAKE_SERVER)
        self.saved = (winenv.WINE64, winenv.WINE_FONTS, dict(os.environ))
        winenv.WINE64 = str(bin_dir / "wine64")
        fonts = self.dir / "fonts"
        fonts.mkdir()
        (fonts / "tahoma.ttf").write_bytes(b"font")
        winenv.WINE_FONTS = str(fonts)
        os.environ.update(PATH=f"{bin_dir}:{os.environ['PATH']}", FAKE_WINE_STATE=str(self.state),
                          TMPDIR=str(self.dir))
        self.env = winenv.WineEnv(self.dir / "home")
        self.env.logs.mkdir(parents=True)
        self.environ = self.env.environ(":99")

    def tearDown(self):
        winenv.WINE64, winenv.WINE_FONTS = self.saved[:2]
        os.environ.clear()
        os.environ.update(self.saved[2])
        subprocess.run(["rm", "-rf", str(self.dir)], check=False)

    def calls(self) -> list[str]:
        path = self.state / "calls"
        return path.read_text().splitlines() if path.exists() else []


class SetUpStepsTest(FakeWineTest):
    def test_a_reg_add_that_fails_once_is_tried_again_and_read_back(self):
        (self.state / "reg-add-failures").write_text("1")
        self.env._make_prefix(self.environ)
        self.assertTrue(self.env.prefix_ready())
        self.assertEqual([c for c in self.calls() if c.startswith("reg ")][:3],
                         ["reg add HKCU\\Software\\Wine\\X11 Driver /v Decorated /d N /f"] * 2 +
                         ["reg query HKCU\\Software\\Wine\\X11 Driver /v Decorated"])
        self.assertEqual((self.env.prefix / "drive_c/windows/Fonts/tahoma.ttf").read_bytes(),
                         b"font")

    def test_a_step_that_never_holds_fails_the_set_up_with_its_name(self):
        rows = [("reg add fails every time", "reg-add-failures", "9", "ShellExecuteEx failed"),
                ("the value is not there when read back", "reg-lost", "", "reads it back as None")]
        for what, file, content, said in rows:
            with self.subTest(what):
                for old in self.state.iterdir():
                    old.unlink()
                (self.state / file).write_text(content)
                with self.assertRaises(winenv.SetUpFailed) as failed:
                    self.env._make_prefix(self.environ)
                message = str(failed.exception)
                self.assertIn("set-up step failed: HKCU\\Software\\Wine\\X11 Driver\\Decorated "
                              "set to N", message)
                self.assertIn(said, message)
                self.assertIn(f"tried {winenv.STEP_ATTEMPTS} times", message)
                self.assertFalse(self.env.prefix_ready())
                self.assertFalse((self.env.home / "prefix.ready").exists())


class ServerFoundByItsLockTest(FakeWineTest):
    """A live server whose working directory is elsewhere (it moves while the server saves the
    registry) and whose pid no record names."""

    def setUp(self):
        super().setUp()
        self.env.prefix.mkdir(parents=True)
        (self.env.prefix / "wineserver").write_text("wine-test\n")
        st = self.env.prefix.stat()
        lock = self.dir / "wine-test" / f"server-{st.st_dev:x}-{st.st_ino:x}" / "lock"
        lock.parent.mkdir(parents=True)
        self.server = subprocess.Popen(
            [sys.executable, "-c", textwrap.dedent(f"""
                import fcntl, time
                lock = open({str(lock)!r}, "w")
                fcntl.lockf(lock, fcntl.LOCK_EX)
                print("held", flush=True)
                time.sleep(120)
            """)], cwd="/", stdout=subprocess.PIPE, text=True)
        self.assertEqual(self.server.stdout.readline().strip(), "held")

    def tearDown(self):
        self.server.kill()
        self.server.wait()
        self.server.stdout.close()
        super().tearDown()

    def test_the_server_is_the_holder_of_the_lock(self):
        self.assertEqual(self.env.server_pid(), self.server.pid)

    def test_a_mismatched_record_is_mended_and_no_live_server_is_killed(self):
        (self.env.home / "wineserver.pid").write_text("999999")
        self.env._start_services(self.environ)
        self.assertIsNone(self.server.poll(), "the live server was ended")
        self.assertNotIn("wineserver -k", self.calls())
        self.assertIn("wineserver -p", self.calls(), "an already running server is success")
        self.assertEqual((self.env.home / "wineserver.pid").read_text(), str(self.server.pid))


if __name__ == "__main__":
    unittest.main()
