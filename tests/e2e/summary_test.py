"""The one summary line over both builds' end-to-end logs, fed with recorded tries: no Wine."""

import json
import tempfile
import unittest
from pathlib import Path

from run_case import RECORD, summary


def record(folder: Path, case: str, bits: int, *tries: dict) -> None:
    (folder / case).mkdir(parents=True, exist_ok=True)
    (folder / case / RECORD).write_text(json.dumps(
        {"case": case, "bits": bits, "started": 100, "tries": list(tries)}))


def tried(outcome="passed", faults=0, forgiven=0, helper_fault_lines=0) -> dict:
    return dict(outcome=outcome, faults=faults, forgiven=forgiven,
                helper_fault_lines=helper_fault_lines)


class Summary(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.logs64, self.logs32 = self.root / "win64", self.root / "win32"

    def test_both_builds_on_one_line(self):
        record(self.logs64, "accessibility", 64, tried())
        record(self.logs32, "accessibility", 32, tried(forgiven=1, helper_fault_lines=2))
        record(self.logs32, "initial", 32, tried(helper_fault_lines=1))
        line, good = summary([self.logs64, self.logs32], since=0)
        self.assertTrue(good, line)
        self.assertIn("64-bit: 1 cases, 1 tries, 0 faults", line)
        self.assertIn("32-bit: 2 cases, 2 tries, 0 faults of our own processes, 1 forgiven", line)
        self.assertIn("3 fault lines of Wine's helper processes", line)

    def test_a_fault_on_64_bit_is_never_good(self):
        record(self.logs64, "initial", 64, tried("faulted", faults=1))
        line, good = summary([self.logs64, self.logs32], since=0)
        self.assertFalse(good, line)

    def test_a_case_forgiven_on_32_bit_must_have_passed_on_64_bit(self):
        record(self.logs64, "accessibility", 64, tried("failed"))
        record(self.logs32, "accessibility", 32, tried(forgiven=1))
        line, good = summary([self.logs64, self.logs32], since=0)
        self.assertFalse(good, line)
        self.assertIn("not passed on 64-bit: accessibility", line)

    def test_older_runs_are_left_out(self):
        record(self.logs64, "initial", 64, tried("faulted", faults=1))
        line, good = summary([self.logs64], since=200)
        self.assertTrue(good, line)
        self.assertIn("64-bit: not run", line)


if __name__ == "__main__":
    unittest.main()
