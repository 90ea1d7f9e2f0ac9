# SPDX-License-Identifier: GPL-3.0-or-later
"""Traffic that looks like an echo loop but is none: a user who presses Send twice with the same
text, or five times half a second apart, the same text broadcast twice and answered by thirty
copies at once, and a reply with the text that came. Every send is acknowledged, and every copy logs what it acknowledged.

Hosts: 1 A and 2 B, each the test driver (the real window, its log readable); 3..31 the built
program itself, 29 copies.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B = 1, 2
PROGRAMS = range(3, 32)
QUIET = 2.6  # seconds that end a burst from one address and port (EchoLoopGuard::QuietMs), and some
address = netns.Network.address


class ManyPeers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=PROGRAMS[-1])
        cls.addClassCleanup(net.close)
        cls.a, cls.b = (net.start_driver(net.host(k)) for k in (A, B))
        programs = [net.start_program(net.host(k), netns.program_path()) for k in PROGRAMS]
        for k, copy in ((A, cls.a), (B, cls.b)):
            assert copy.wait_ready() == address(k)
        for k, program in zip(PROGRAMS, programs):
            net.wait_until_echoing(program, net.host(A), address(k))

    def press_send_twice(self, host, text):
        """Presses Send twice with the same text, the second time at once; returns the texts of
        the notices that end the two sends."""
        mark = self.a.mark()
        started = time.monotonic()
        self.a.send(1, host, text)
        self.a.send(1, host, text)
        self.assertLess(time.monotonic() - started, 0.1)
        deadline = time.monotonic() + 5
        while len(notices := self.send_notices(mark)) < 2 and time.monotonic() < deadline:
            time.sleep(0.02)
        return notices

    def send_notices(self, mark):
        return [e["text"] for e in self.a.events[mark:]
                if e["event"] == "notice" and e["text"].startswith("Send To ")]

    def test_the_same_text_sent_twice_is_acknowledged_twice_and_answered(self):
        before = len(self.b.log())
        self.assertEqual(self.press_send_twice(address(B), "the same twice"),
                         [f"Send To {address(B)} Success"] * 2)
        self.assertEqual(self.b.wait_log(before + 2)[before:],
                         [(address(A), b"1the same twice")] * 2)

        # The answer, with the very text that came.
        self.assertEqual(self.b.select(before + 1), address(A))
        a_before = len(self.a.log())
        self.assertEqual(self.b.send_result(1, "-", "the same twice"),
                         f"Send To {address(A)} Success")
        self.assertEqual(self.a.wait_log(a_before + 1)[a_before:],
                         [(address(B), b"1the same twice")])

    def test_send_pressed_five_times_half_a_second_apart_is_acknowledged_five_times(self):
        # The receiver bounds what one address and port gets in a row, whatever the bytes; the
        # other tests' sends from A's port must not count in this one's, nor this one's in theirs.
        time.sleep(QUIET)
        self.addCleanup(time.sleep, QUIET)
        before = len(self.b.log())
        mark = self.a.mark()
        for _ in range(5):
            self.a.send(1, address(B), "are you there?")
            time.sleep(0.5)
        deadline = time.monotonic() + 5
        while len(notices := self.send_notices(mark)) < 5 and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertEqual(notices, [f"Send To {address(B)} Success"] * 5)
        self.assertEqual(self.b.wait_log(before + 5)[before:],
                         [(address(A), b"1are you there?")] * 5)

    def test_a_broadcast_sent_twice_is_answered_by_every_copy_each_time(self):
        others = sorted(address(k) for k in (B, *PROGRAMS))
        datagram = b"1who is there?"
        before = len(self.b.log())
        mark = self.a.mark()
        self.assertEqual(self.press_send_twice("255.255.255.255", "who is there?"),
                         [f"Send To 255.255.255.255 Success\r\nanswered by {len(others)} "
                          "computers"] * 2)

        def echoes():
            return sorted(source for source, port, data in self.a.echoes(mark)
                          if port == 7 and data == datagram)
        deadline = time.monotonic() + 5
        while len(echoes()) < 2 * len(others) and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.3)  # any echo too many
        self.assertEqual(echoes(), sorted(others * 2))
        self.assertEqual(self.b.wait_log(before + 2)[before:], [(address(A), datagram)] * 2)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
