"""The verdict read from a GoogleTest program's output, whatever its exit code."""

import unittest

from gtest_summary import verdict

PASSED_RUN = """[==========] Running 2 tests from 1 test suite.
[ RUN      ] Peer.Steps
[       OK ] Peer.Steps (3 ms)
[ RUN      ] Peer.Closes
[       OK ] Peer.Closes (1 ms)
[==========] 2 tests from 1 test suite ran. (4 ms total)
[  PASSED  ] 2 tests.
"""

# (what, the output, a part of the verdict; None: passed)
ROWS = [
    ("all passed", PASSED_RUN, None),
    ("all passed, then Wine's own lines", PASSED_RUN + "0024:fixme:ole:Something\n", None),
    ("a failed expectation, exit code 0 or not",
     PASSED_RUN.replace("[  PASSED  ] 2 tests.", "[  PASSED  ] 1 test.\n[  FAILED  ] 1 test, "
                        "listed below:\n[  FAILED  ] Peer.Closes\n"), "Peer.Closes"),
    ("died in a test", PASSED_RUN.split("[       OK ] Peer.Closes")[0],
     "the last test started was Peer.Closes"),
    ("died before any test", "[==========] Running 2 tests from 1 test suite.\n",
     "no test started"),
    ("no output at all", "", "no test started"),
    ("no test ran", "[==========] 0 tests from 0 test suites ran.\n[  PASSED  ] 0 tests.\n",
     "no test"),
]


class GTestSummary(unittest.TestCase):
    def test_rows(self):
        for what, output, expected in ROWS:
            with self.subTest(what):
                found = verdict(output)
                if expected is None:
                    self.assertIsNone(found)
                else:
                    self.assertIn(expected, found or "")


if __name__ == "__main__":
    unittest.main()
