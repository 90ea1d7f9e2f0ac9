# SPDX-License-Identifier: GPL-3.0-or-later
"""The diagnostics that QT_LOGGING_RULES turns on, as the user's guide tells: nothing unless asked
for; with quillbeacon.net's debug lines on, a send and its outcome, and each datagram that is not
answered with the reason, at most 20 lines a second and the rest counted, so that a flood cannot
make the listener wait on its standard error.

Host 1 runs the driver (the real window) that sends, host 2 the program that receives; refused
datagrams come from a raw peer in host 1.
"""

import re
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

SENDER, RECEIVER = 1, 2
RECEIVER_ADDRESS = netns.Network.address(RECEIVER)
SENDER_ADDRESS = netns.Network.address(SENDER)
ON = {"QT_LOGGING_RULES": "quillbeacon.*.debug=true"}
BURST = 20  # RefusalLog::Burst


class Logging(unittest.TestCase):
    def start(self, env):
        net = netns.Network(hosts=2)
        self.addCleanup(net.close)
        receiver = net.start_program(net.host(RECEIVER), netns.program_path(), env=env)
        net.wait_until_echoing(receiver, net.host(SENDER), RECEIVER_ADDRESS)
        sender = net.start_driver(net.host(SENDER), env=env)
        self.assertEqual(sender.wait_ready(), SENDER_ADDRESS)
        return net, sender, receiver

    def refuse(self, net, count):
        """count datagrams from a privileged port, which are logged and never answered."""
        net.peer(net.host(SENDER), [(0, RECEIVER_ADDRESS, 7, b"1from port 1000")] * count,
                 sockets=((SENDER_ADDRESS, 1000),), timeout=0.3)

    def wait_for(self, program, pattern, timeout=5.0):
        deadline = time.monotonic() + timeout
        while not re.search(pattern, program.stderr()) and time.monotonic() < deadline:
            time.sleep(0.05)
        return program.stderr().decode(errors="replace")

    def test_nothing_is_written_unless_asked_for(self):
        net, sender, receiver = self.start(env=None)
        self.assertEqual(sender.send_result(1, RECEIVER_ADDRESS, "hello"),
                         f"Send To {RECEIVER_ADDRESS} Success")
        self.refuse(net, 3)
        time.sleep(0.3)
        self.assertNotIn(b"quillbeacon.", sender.stderr() + receiver.stderr())

    def test_a_send_and_its_outcome(self):
        net, sender, _ = self.start(env=ON)
        self.assertEqual(sender.send_result(1, RECEIVER_ADDRESS, "hello"),
                         f"Send To {RECEIVER_ADDRESS} Success")
        said = self.wait_for(sender, rb"ended after \d+ ms: acknowledged")
        self.assertIn(f'quillbeacon.net: Sent 6 bytes to {RECEIVER_ADDRESS}:7 for '
                      f'"{RECEIVER_ADDRESS}"', said)
        self.assertRegex(said, rf'quillbeacon.net: Send to "{RECEIVER_ADDRESS}" ended after '
                               r'\d+ ms: acknowledged')

    def test_refusals_are_told_with_their_reason_at_most_twenty_a_second(self):
        net, _, receiver = self.start(env=ON)
        self.refuse(net, 200)
        said = self.wait_for(receiver, rb"(Not answered.*\n){%d}" % BURST)
        time.sleep(1.1)  # the next refusal, in a second of its own, tells how many were left out
        self.refuse(net, 1)
        said = self.wait_for(receiver, rb"more datagrams in the second before")
        told = re.findall(r"quillbeacon.net: Not answered: 15 bytes from "
                          rf"{re.escape(SENDER_ADDRESS)}:1000, (.*)", said)
        self.assertEqual(len(told), BURST + 1, said)
        # Logged without an answer, until the bound on one address and port drops the rest.
        self.assertEqual(told[:9], ["a privileged port: logged only"] * 8 +
                         ["too many in a row from there: dropped"], said)
        self.assertIn(f"Refused {200 - BURST} more datagrams in the second before", said)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
