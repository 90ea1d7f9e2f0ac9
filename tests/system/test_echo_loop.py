"""Two copies and a forged datagram "from" one copy's port 7 into the other: if either answered
it, the answer would reach the other copy's listener as a message, be answered in turn, and the
two would echo it to each other for ever.

Hosts: 1 A and 2 B, each the test driver (the real window, its log readable); 3 the forger. B's
port 7 is held by B's own listener, so nothing can bind it to send from; the forger writes the
whole IP packet itself through a raw socket, with B's address and port 7 as its source, as
anyone on a network can.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B, FORGER = 1, 2, 3
address = netns.Network.address
SETTLE = 5.0  # seconds for a loop to show


class EchoLoop(unittest.TestCase):
    def setUp(self):
        self.net = net = netns.Network(hosts=3)
        self.addCleanup(net.close)
        self.a, self.b = (net.start_driver(net.host(k)) for k in (A, B))
        for k, copy in ((A, self.a), (B, self.b)):
            self.assertEqual(copy.wait_ready(), address(k))

    def test_forged_datagram_from_a_copys_port_7_is_logged_once_and_never_answered(self):
        datagram = b"1forged, as if from B's listener"
        result = self.net.peer(self.net.host(FORGER), [],
                               forged=[(address(B), 7, address(A), 7, datagram)], timeout=0)
        self.assertEqual(result.got, [])
        time.sleep(SETTLE)
        self.assertEqual(self.a.log(), [(address(B), datagram)])
        self.assertEqual(self.b.log(), [])


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
