# SPDX-License-Identifier: GPL-3.0-or-later
"""Faults a desktop meets, each with the outcome it must give: binding port 7 not permitted, a
working directory that cannot be written, "iphist.dat" a symbolic link, and the network
interface removed (and added back) while the program runs. Port 7 taken is in test_receive.py;
the tray host missing, or killed and started again, in test_tray.py.

The program (or the test driver, where its notices, log or sending matter) runs in host 2
(10.207.0.2); peers run in host 1 (10.207.0.1).
"""

import shlex
import signal
import sys
import time
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

PEER, PROGRAM = 1, 2
address = netns.Network.address
USER = "nobody"
PROBE = b"1anyone there?"
REFRESHES = 1.2  # seconds: more than two refreshes of the address watcher


def end_with_sigterm(program):
    """Ends the program as logging out would, once its watcher knows the address; returns its
    exit status."""
    time.sleep(max(0.0, program.started + REFRESHES - time.monotonic()))
    program.process.send_signal(signal.SIGTERM)
    return program.wait(timeout=10)


class Faults(unittest.TestCase):
    def setUp(self):
        self.net = netns.Network(hosts=2)
        self.addCleanup(self.net.close)

    def start(self, **options):
        program = self.net.start_program(self.net.host(PROGRAM), netns.program_path(), **options)
        self.net.wait_until_echoing(program, self.net.host(PEER), address(PROGRAM))
        return program

    def test_binding_not_permitted_is_reported_and_sending_still_works(self):
        peer = self.net.start_program(self.net.host(PEER), netns.program_path())
        self.net.wait_until_echoing(peer, self.net.host(PROGRAM), address(PEER))
        copy = self.net.start_driver(self.net.host(PROGRAM), "--timeout", "1000", user=USER)
        error = "Start-up failed\r\nCould not bind socket. Permission denied."
        text = copy.wait_event("notice", timeout=10)["text"]
        message, remedy = text.split("\r\n\r\n")
        self.assertEqual(message, error)
        self.assertIn((text + "\n").encode(), copy.stderr())
        copy.wait_event("ready")
        self.assertEqual(copy.window(), ("Quillbeacon (not receiving)",
                                         "Quillbeacon: not receiving (port 7: Permission denied)"))

        answer = self.net.peer(self.net.host(PEER), [(0, address(PROGRAM), 7, PROBE)])
        self.assertEqual(answer.got, [], "nothing listens on port 7")
        self.assertEqual(copy.send_result(1, address(PEER), "sent all the same"),
                         f"Send To {address(PEER)} Success")

        # The command the box names, run as it stands, lets that program file bind the port.
        [command] = [line for line in remedy.split("\r\n") if line.startswith("sudo setcap ")]
        program_file = copy.base / Path(netns.driver_path()).name
        self.assertEqual(shlex.split(command)[1:],
                         ["setcap", "cap_net_bind_service=+ep", str(program_file)])
        self.assertEqual(self.net.run(self.net.host(PROGRAM), *shlex.split(command)[1:])
                         .returncode, 0)
        copy.quit()
        again = self.net.start_program(  # stdin kept open: the driver ends when it closes
            self.net.host(PROGRAM), "setpriv", piped=True,
            args=[f"--reuid={USER}", "--regid=nogroup", "--clear-groups", str(program_file)])
        self.net.wait_until_echoing(again, self.net.host(PEER), address(PROGRAM))

    def test_unwritable_directory_is_reported_and_the_program_ends_cleanly(self):
        # An ordinary user who may bind port 7, as `setcap` lets the program; root would write.
        program = self.start(user=USER, caps=["net_bind_service"])
        self.assertEqual(end_with_sigterm(program), 0)
        self.assertIn(b"Could not write iphist.dat. Permission denied.\n", program.stderr())
        self.assertEqual(list(program.workdir.iterdir()), [])

    def test_history_replaces_a_symbolic_link_and_leaves_its_target_alone(self):
        for name, target_exists in (("to a file", True), ("dangling", False)):
            with self.subTest(name):
                program = self.net.start_program(self.net.host(PROGRAM), netns.program_path())
                target = program.base / "elsewhere"
                if target_exists:
                    target.write_bytes(b"not ours\n")
                (program.workdir / "iphist.dat").symlink_to(target)
                self.net.wait_until_echoing(program, self.net.host(PEER), address(PROGRAM))
                self.assertEqual(end_with_sigterm(program), 0)

                written = program.workdir / "iphist.dat"
                self.assertFalse(written.is_symlink())
                self.assertEqual(written.read_bytes(), b"10.207.0.2\r\n")
                self.assertEqual(sorted(p.name for p in program.workdir.iterdir()), ["iphist.dat"])
                if target_exists:
                    self.assertEqual(target.read_bytes(), b"not ours\n")
                else:
                    self.assertFalse(target.exists())
                program.stop()

    def test_interface_removed_during_the_run_leaves_the_address_in_use_in_the_history(self):
        other = "10.207.0.12"
        cases = [
            # name, address it comes back with (None: it does not), the history written at exit
            ("added back", address(PROGRAM), b"10.207.0.2\r\n"),
            ("added back with another address", other, b"10.207.0.2\r\n10.207.0.12\r\n"),
            ("not added back", None, b"10.207.0.2\r\n"),
        ]
        for name, back, history in cases:
            with self.subTest(name), netns.Network(hosts=2) as net:
                program = net.start_program(net.host(PROGRAM), netns.program_path())
                net.wait_until_echoing(program, net.host(PEER), address(PROGRAM))
                time.sleep(REFRESHES)
                net.unplug(PROGRAM)
                time.sleep(REFRESHES)
                if back:
                    net.plug(PROGRAM, back)
                    net.wait_until_echoing(program, net.host(PEER), back)
                    time.sleep(REFRESHES)
                self.assertEqual(end_with_sigterm(program), 0)
                self.assertEqual((program.workdir / "iphist.dat").read_bytes(), history)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
