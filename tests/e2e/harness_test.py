"""The harness's report of a case's checks: every check a case collected fails it, whether or not
the case raised it. No Wine."""

import unittest

from harness import CheckFailed, Checks, TimingFailed, run_reporting


def raising(checks: Checks) -> None:
    checks.raise_if_failed()


def silent(checks: Checks) -> None:
    pass


# (what, the failures collected, what the case does at its end, the failure expected or None)
ROWS = [
    ("a passing case", [], raising, None),
    ("a failed check the case raises", [("equal", "x")], raising, CheckFailed),
    ("a failed check the case never raises", [("equal", "x")], silent, CheckFailed),
    ("a late step the case never raises is tried again", [("timing", "late")], silent,
     TimingFailed),
    ("a late step beside a failed check is tried no more",
     [("timing", "late"), ("equal", "x")], silent, CheckFailed),
]


def collect(checks: Checks, failures) -> None:
    for kind, what in failures:
        if kind == "equal":
            checks.equal(what, 1, 2)
        else:
            checks.timing(what, False)


class RunReportingTest(unittest.TestCase):
    def test_each_case_reports_its_checks(self):
        for what, failures, ending, expected in ROWS:
            with self.subTest(what):

                def case():
                    checks = Checks()
                    collect(checks, failures)
                    ending(checks)

                if expected is None:
                    run_reporting(case)
                    continue
                with self.assertRaises(CheckFailed) as raised:
                    run_reporting(case)
                self.assertIs(type(raised.exception), expected)
                for _, name in failures:
                    self.assertIn(name, str(raised.exception))

    def test_checks_made_after_a_raise_that_passed_still_report(self):
        def case():
            first = Checks()
            first.raise_if_failed()
            first.equal("a check after the raise", 1, 2)

        with self.assertRaisesRegex(CheckFailed, "a check after the raise"):
            run_reporting(case)

    def test_a_raised_failure_is_reported_with_the_checks_it_left(self):
        def case():
            left = Checks()
            left.equal("a forgotten check", 1, 2)
            raised = Checks()
            raised.timing("a late step", False)
            raised.raise_if_failed()

        with self.assertRaises(CheckFailed) as failure:
            run_reporting(case)
        self.assertIs(type(failure.exception), CheckFailed, "no timing failure: not tried again")
        self.assertIn("a late step", str(failure.exception))
        self.assertIn("a forgotten check", str(failure.exception))
        self.assertEqual(str(failure.exception).count("a late step"), 1, "reported once")

    def test_an_error_of_the_case_goes_on_as_it_is(self):
        def case():
            Checks().equal("a check", 1, 2)
            raise KeyError("broken")

        with self.assertRaises(KeyError):
            run_reporting(case)


if __name__ == "__main__":
    unittest.main()
