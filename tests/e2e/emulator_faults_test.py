"""The harness's rule for the processor emulator's faults, fed with what a program's output and
its diagnostic log hold: no emulator, no Wine."""

import unittest

from emulator_faults import ending

SEGV = "qemu: uncaught target signal 11 (Segmentation fault) - core dumped\n"
STOPPED = "qemu: uncaught target signal 15 (Terminated) - core dumped\n"
HANDLER_ERROR = 'Error in an event handler: "abc" is an invalid integer\r\n'


def end(code: int) -> str:
    return f"The program ended with exit code {code}\r\n"


# (what, the program's output, its diagnostic log, the process's exit code,
#  a fault during the run, the code the case compares with what it expects)
ROWS = [
    ("no fault", "", end(0), 0, False, 0),
    ("a fault after the end line", SEGV, end(0), -11, False, 0),
    ("the end line's code, not 0", SEGV, HANDLER_ERROR + end(1), -11, False, 1),
    ("no log at all", SEGV, None, -11, True, -11),
    ("a log without the end line", SEGV, HANDLER_ERROR, -11, True, -11),
    ("a line after the end line", SEGV, end(0) + HANDLER_ERROR, -11, True, -11),
    ("only the start of an end line", SEGV, "The program ended with exit code 0 early\r\n", -11,
     True, -11),
    ("stopped by the harness", STOPPED, HANDLER_ERROR, -15, False, -15),
]


class EmulatorFaultRule(unittest.TestCase):
    def test_rows(self):
        for what, output, debug_log, process_code, in_run, compared in ROWS:
            with self.subTest(what):
                judged = ending(output, debug_log)
                self.assertEqual(judged.fault_in_run, in_run)
                self.assertEqual(judged.exit_code(process_code), compared)


if __name__ == "__main__":
    unittest.main()
