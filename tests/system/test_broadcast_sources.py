# SPDX-License-Identifier: GPL-3.0-or-later
"""Datagrams forged "from" a directed broadcast address: answered, one datagram would be answered
to every host of a segment at once. A copy must know every such address of its machine, however
the address was added: `ip addr add 10.0.0.1/24 dev eth0`, without `brd +`, gives the interface no
broadcast attribute, yet the kernel still routes 10.0.0.255 to everyone. Addresses added, changed
and removed during the run count at once.

Hosts: 1 A, the test driver, its address added without a broadcast attribute; 2 B, the test
driver, its address added with `brd +`; 3 the forger, which writes whole IP packets through a raw
socket, with any source, as anyone on a network can.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B, FORGER = 1, 2, 3
address = netns.Network.address
SETTLE = 0.5  # seconds for an answer to leave, and for an address change to be known


class BroadcastSources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=3)
        cls.addClassCleanup(net.close)
        # As the user's guide's two-copy recipe and many a hand-made set-up do: no `brd +`.
        a = net.host(A)
        netns.ip("-n", a, "addr", "flush", "dev", "eth0")
        netns.ip("-n", a, "addr", "add", f"{address(A)}/24", "dev", "eth0")
        netns.ip("-n", a, "route", "replace", "default", "dev", "eth0")
        cls.copies = {A: net.start_driver(a), B: net.start_driver(net.host(B))}
        for k, copy in cls.copies.items():
            assert copy.wait_ready() == address(k)

    def ip(self, k, *args):
        netns.ip("-n", self.net.host(k), *args)

    def forge(self, k, sources):
        """Forges one datagram from each source to host k's port 7, all at once. Returns how many
        datagrams k sent in the next SETTLE seconds and the sources of what k logged meanwhile."""
        ns, copy = self.net.host(k), self.copies[k]
        before, counted = len(copy.log()), self.net.udp_counters(ns)
        self.net.peer(self.net.host(FORGER), [],
                      forged=[(s, 5000, address(k), 7, b"1from " + s.encode()) for s in sources],
                      timeout=0)
        time.sleep(SETTLE)
        sent = self.net.udp_counters(ns)["OutDatagrams"] - counted["OutDatagrams"]
        return sent, [sender for sender, _ in copy.log()[before:]]

    def check(self, k, refused, answered=()):
        """Each of `refused` is neither answered nor logged by host k; each of `answered`, an
        ordinary host's address, is answered once and logged."""
        sent, logged = self.forge(k, list(refused) + list(answered))
        self.assertEqual(sorted(logged), sorted(answered), "logged")
        self.assertEqual(sent, len(answered), "answers sent")

    def test_1_the_segments_broadcast_with_and_without_a_broadcast_attribute(self):
        for k in (A, B):
            with self.subTest("brd +" if k == B else "no brd"):
                self.check(k, ["10.207.0.255"], answered=["10.207.0.77"])

    def test_2_addresses_added_changed_and_removed_during_the_run(self):
        # (what is done to A's interface, then the sources refused and those answered)
        steps = [
            ("a /24 without brd", [["addr", "add", "10.99.0.1/24", "dev", "eth0"]],
             ["10.99.0.255"], ["10.99.0.254"]),
            ("a /16 with brd +", [["addr", "add", "10.98.0.1/16", "brd", "+", "dev", "eth0"]],
             ["10.98.255.255"], ["10.98.0.255"]),
            ("a broadcast address of its own",
             [["addr", "add", "10.97.0.1/24", "brd", "10.97.0.200", "dev", "eth0"]],
             ["10.97.0.200", "10.97.0.255"], []),
            ("the /24 made a /16",
             [["addr", "del", "10.99.0.1/24", "dev", "eth0"],
              ["addr", "add", "10.99.0.1/16", "dev", "eth0"]],
             ["10.99.255.255"], ["10.99.0.255"]),
            ("removed", [["addr", "del", "10.98.0.1/16", "dev", "eth0"]], [], ["10.98.255.255"]),
            # No address changes here: only the kernel's word of its routes tells of it.
            ("a broadcast route added by hand",
             [["route", "add", "broadcast", "10.50.0.255", "dev", "eth0", "table", "local"]],
             ["10.50.0.255"], ["10.50.0.254"]),
            ("sixty at once, without brd",
             [["addr", "add", f"10.{100 + i}.{i}.1/24", "dev", "eth0"] for i in range(60)],
             [f"10.{100 + i}.{i}.255" for i in range(60)], ["10.100.0.7"]),
        ]
        for name, commands, refused, answered in steps:
            with self.subTest(name):
                for command in commands:
                    self.ip(A, *command)
                time.sleep(SETTLE)
                self.check(A, refused, answered)
        # Through all of it the segment's own broadcast stayed refused.
        self.check(A, ["10.207.0.255"])


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
