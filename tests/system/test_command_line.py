# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line of the built program, run with no display and no platform chosen: --help, -h
and --version answer and exit 0; any other argument is refused with one line on standard error
and exit status 2. The program would abort if it tried to open a window there, and would write
iphist.dat if it came as far as its window's end. Qt's own options reach Qt: -platform offscreen
lets the program run (in a network namespace, as everything that binds port 7).
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

NO_DESKTOP = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")


def run_program(*arguments):
    env = {k: v for k, v in os.environ.items() if k not in NO_DESKTOP}
    with tempfile.TemporaryDirectory(prefix="qbcmd-") as workdir:
        done = subprocess.run([netns.program_path(), *arguments], cwd=workdir, env=env,
                              capture_output=True, text=True, timeout=10)
        left = os.listdir(workdir)
    return done, left


class CommandLine(unittest.TestCase):
    def test_help_and_version_answer_on_standard_output(self):
        help_text, _ = run_program("--help")
        for arguments, out in ((["--help"], help_text.stdout), (["-h"], help_text.stdout),
                               (["--version"], "Quillbeacon 0.1.0\n")):
            with self.subTest(arguments=arguments):
                done, left = run_program(*arguments)
                self.assertEqual((done.returncode, done.stdout, done.stderr, left),
                                 (0, out, "", []))
        for told in ("Usage: Quillbeacon", "UDP port 7", "iphist.dat", "current directory",
                     "DBUS_SYSTEM_BUS_ADDRESS", "LANG"):
            self.assertIn(told, help_text.stdout)

    def test_other_arguments_are_refused_in_one_line(self):
        for arguments in (["--verbose"], ["notes.txt"], ["--help", "extra"], ["-platform"],
                          ["line\nbreak"]):
            with self.subTest(arguments=arguments):
                done, left = run_program(*arguments)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stdout, "")
                self.assertRegex(done.stderr,
                                 r"\AQuillbeacon: [^\n]+ Try 'Quillbeacon --help'\.\n\Z")
                self.assertEqual(left, [], "nothing was started")


class QtOptions(unittest.TestCase):
    def test_qt_options_reach_qt(self):
        reason = netns.skip_reason()
        if reason:
            self.skipTest(reason)
        netns.sweep_stale()
        with netns.Network(hosts=2) as net:
            env = {k: "" for k in NO_DESKTOP}  # none of them: the option alone chooses
            program = net.start_program(net.host(2), netns.program_path(), env=env,
                                        args=["-platform", "offscreen"])
            net.wait_until_echoing(program, net.host(1), net.address(2))


if __name__ == "__main__":
    unittest.main()
