"""The harness's rule for how a program ended, fed with what its process, its diagnostic log and
the shared output say: no emulator, no Wine."""

import unittest

from process_endings import CUT, FAILURE_EXIT_CODE, Ending, judge_close, log_lines

SEGV = "qemu: uncaught target signal 11 (Segmentation fault) - core dumped\n"
SMASHED = "*** stack smashing detected ***: terminated\n"
HANDLER_ERROR = 'Error in an event handler: "abc" is an invalid integer\r\n'


def end(code: int) -> str:
    return f"The program ended with exit code {code}\r\n"


def failed(what: str) -> str:
    return f"The program failed: {what}\r\n"


# The emulated 32-bit build, where the one fault at exit may be forgiven.
EMULATED = dict(bits=32, emulated=True)
NATIVE64 = dict(bits=64, emulated=False)

# (what, the ending, the program's fault, the code a case compares, a problem reported,
#  helper processes' fault lines counted)
ROWS = [
    ("a clean end", Ending(0, end(0), **EMULATED), False, 0, False, 0),
    ("a fault line with a clean exit of the program's own process is a helper's",
     Ending(0, end(0), SEGV + SMASHED, **EMULATED), False, 0, False, 2),
    ("the end line's code, not 0", Ending(3, end(3), **NATIVE64), False, 3, False, 0),
    ("the process's own code is compared when nothing faulted, whatever the end line says",
     Ending(3, end(0), **EMULATED), False, 3, True, 0),
    ("the end line's low byte is what the process's code keeps",
     Ending(0x2A, end(0x12A), **NATIVE64), False, 0x2A, False, 0),
    ("an exit without the end line", Ending(0, HANDLER_ERROR, **NATIVE64), False, 0, True, 0),
    ("a line after the end line", Ending(0, end(0) + HANDLER_ERROR, **NATIVE64), False, 0, True,
     0),
    ("no log named: the code alone", Ending(0, None, **NATIVE64), False, 0, False, 0),
    ("the proven exit fault: 32-bit, emulated, COM served, after the end line",
     Ending(-11, end(0), SEGV, served_com=True, **EMULATED), False, 0, False, 0),
    ("the same with the end line's code 1",
     Ending(-11, HANDLER_ERROR + end(1), SEGV, served_com=True, **EMULATED), False, 1, False, 0),
    ("signal 11 without COM served", Ending(-11, end(0), SEGV, **EMULATED), True, -11, True, 0),
    ("signal 11 before the end line", Ending(-11, HANDLER_ERROR, SEGV, served_com=True,
                                             **EMULATED), True, -11, True, 0),
    ("signal 11 with no log", Ending(-11, None, SEGV, served_com=True, **EMULATED), True, -11,
     True, 0),
    ("another signal after the end line", Ending(-4, end(0), served_com=True, **EMULATED), True,
     -4, True, 0),
    ("32-bit without the emulator forgives nothing",
     Ending(-11, end(0), served_com=True, bits=32), True, -11, True, 0),
    ("64-bit forgives nothing", Ending(-11, end(0), served_com=True, **NATIVE64), True, -11, True,
     0),
    ("stopped by the harness", Ending(-15, HANDLER_ERROR, stopped=True, **EMULATED), False, -15,
     False, 0),
    ("an end line ended by CR alone is no end line",
     Ending(0, "The program ended with exit code 0\r", **NATIVE64), False, 0, True, 0),
    ("an end line ended by LF alone is no end line",
     Ending(0, "The program ended with exit code 0\n", **NATIVE64), False, 0, True, 0),
    ("an end line cut before its CR LF is no end line",
     Ending(0, HANDLER_ERROR + "The program ended with exit code 0", **NATIVE64), False, 0,
     True, 0),
]

FAILURES = ["terminate called", "pure virtual method called", "abort", "access violation",
            "unhandled exception 0xE06D7363"]


class ProcessEndingRule(unittest.TestCase):
    def test_rows(self):
        for what, ending, fault, compared, problem, helper_lines in ROWS:
            with self.subTest(what):
                self.assertEqual(ending.faulted, fault)
                self.assertEqual(ending.exit_code(), compared)
                self.assertEqual(bool(ending.problems()), problem, ending.problems())
                self.assertEqual(ending.helper_fault_lines, helper_lines)

    def test_a_failure_line_is_never_forgiven(self):
        for what in FAILURES:
            for ending in [Ending(FAILURE_EXIT_CODE, HANDLER_ERROR + failed(what), **NATIVE64),
                           Ending(FAILURE_EXIT_CODE, failed(what), SEGV, **EMULATED),
                           # even with the exit fault's every other sign
                           Ending(-11, failed(what), SEGV, served_com=True, **EMULATED)]:
                with self.subTest(what, ending=ending):
                    self.assertTrue(ending.faulted)
                    self.assertFalse(ending.forgiven)
                    self.assertIn(what, " ".join(ending.problems()))
                    self.assertEqual(ending.helper_fault_lines, 0)


class LogLinesTest(unittest.TestCase):
    """A log's lines end in CR LF, as the program writes them, and nowhere else."""

    def test_rows(self):
        rows = [
            ("lines ended by CR LF", "a\r\nb\r\n", ["a", "b"]),
            ("an empty line kept", "a\r\n\r\nb\r\n", ["a", "", "b"]),
            ("no log", None, []),
            ("a lone CR breaks no line", "a\rb\r\n", ["a\rb"]),
            ("a lone LF breaks no line", "a\nb\r\n", ["a\nb"]),
            ("lines ended by CR alone are one cut line", "a\rb\r", ["a\rb\r" + CUT]),
            ("a last line cut before its CR LF", "a\r\nb", ["a", "b" + CUT]),
        ]
        for what, text, lines in rows:
            with self.subTest(what):
                self.assertEqual(log_lines(text), lines)


class JudgeCloseTest(unittest.TestCase):
    """A program that a driver (the soak, the monkey) closed: the same rule, and exit code 0."""

    def test_rows(self):
        closed = "soak: the program's process ended with exit code {}\r\n"
        rows = [
            ("a clean close", closed.format(0), end(0), []),
            ("no end line", closed.format(0), HANDLER_ERROR, ["without the end line"]),
            ("no log written", closed.format(0), None, ["without the end line"]),
            ("a planned end with another code", closed.format(1), end(1), ["exit code 0, not"]),
            ("a failure of the process", closed.format(FAILURE_EXIT_CODE), failed("abort"),
             ["the program failed: abort"]),
            ("the driver saw no end: its own verdict says so", "monkey: every rule held", "", []),
        ]
        for what, output, log, expected in rows:
            with self.subTest(what):
                problems = judge_close(output, log, bits=64)
                self.assertEqual(len(problems), len(expected), problems)
                for problem, part in zip(problems, expected):
                    self.assertIn(part, problem)


if __name__ == "__main__":
    unittest.main()
