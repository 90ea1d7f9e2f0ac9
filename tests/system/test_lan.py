# SPDX-License-Identifier: GPL-3.0-or-later
"""Ten copies on one segment, each with an Avahi daemon of its own: a broadcast from one is logged
once by each of the others, acknowledged once by each of them on the wire, and ends in one
"Success"; the picker of every copy lists all ten under "local" within its bound. bench/lan does
the same with a hundred copies and more figures.

Host k (10.207.0.k) runs copy k, the test driver (the real window), announced as qb-k.local.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

COPIES = range(1, 11)
SENDER = 1
BOUND = 3.0  # seconds that one list of the picker may take
SLACK = 0.5  # for the tree to reach the test
ROOT = "Entire Network"  # the English catalog's words for the picker's root
COPIES_NODE = "Computers running Quillbeacon"
address = netns.Network.address


def host_name(k):
    return f"qb-{k}"


class Office(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=len(COPIES))
        cls.addClassCleanup(net.close)
        cls.avahi = {k: services.AvahiHost(net, net.host(k), host_name(k)) for k in COPIES}
        for daemon in cls.avahi.values():
            daemon.wait_ready()
        cls.copies = {k: net.start_driver(net.host(k), env=cls.avahi[k].env) for k in COPIES}
        for k, copy in cls.copies.items():
            assert copy.wait_ready() == address(k)
        cls.avahi[SENDER].wait_announced("_quillbeacon._udp", map(host_name, COPIES))

    def test_a_broadcast_is_logged_and_acknowledged_once_by_each_of_the_others(self):
        sender, others = self.copies[SENDER], [k for k in COPIES if k != SENDER]
        text = "who is in the office?"
        datagram = b"1" + text.encode()
        before = {k: len(self.copies[k].log()) for k in others}
        stop_capture = self.net.capture(SENDER)
        mark = sender.send(1, "255.255.255.255", text)
        sender.wait_event("notice", mark, lambda e: e["text"].startswith("Send To "))
        time.sleep(1.0)  # for an answer or a notice too many
        wire = stop_capture()

        self.assertEqual(sorted(source for source, port, to, _ in wire
                                if port == 7 and to == address(SENDER)),
                         sorted(map(address, others)))
        self.assertEqual([e["text"] for e in sender.events[mark:] if e["event"] == "notice"],
                         [f"Send To 255.255.255.255 Success\r\nanswered by {len(others)} computers"])
        for k in others:
            with self.subTest(copy=k):
                self.assertEqual(self.copies[k].wait_log(before[k] + 1)[before[k]:],
                                 [(address(SENDER), datagram)])

    def test_each_picker_lists_every_copy_under_local_within_its_bound(self):
        expected = sorted(f"{host_name(k)}.local" for k in COPIES)
        for k, copy in self.copies.items():
            with self.subTest(copy=k):
                domains, seconds = self.tree(copy, "picker")
                self.assertEqual(domains[:3], [[0, COPIES_NODE], [0, ROOT], [1, "local"]])
                self.assertLess(seconds, BOUND + SLACK)
                nodes, seconds = self.tree(copy, f"choose {'local'.encode().hex()}")
                self.assertEqual(sorted(text for level, text in nodes if level == 2), expected)
                self.assertLess(seconds, BOUND + SLACK)
                copy.command("cancel")

    @staticmethod
    def tree(copy, command):
        """The picker's tree once the network has answered the command, and the seconds that
        took."""
        mark, started = copy.mark(), time.monotonic()
        copy.command(command)
        nodes = copy.wait_event("tree", mark, timeout=BOUND + 5)["nodes"]
        return nodes, time.monotonic() - started


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
