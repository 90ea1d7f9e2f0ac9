"""Forged datagrams: what one datagram with someone else's address as its source makes a copy
send. Answered, a datagram "from" an echo service comes straight back and would be answered
again for ever; one "from" a broadcast address would be answered to every host at once, and one
"from" 127.0.0.1 to this machine's own services.

Hosts: 1 A and 2 B, each the test driver (the real window, its log readable); 3 the forger, which
writes whole IP packets through a raw socket, with any source, as anyone on a network can;
4 socat echoing on port 7777; 5 inetutils-inetd's echo service on port 7.
"""

import re
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B, FORGER, SOCAT, INETD = 1, 2, 3, 4, 5
address = netns.Network.address
SOCAT_PORT = 7777
SETTLE = 5.0  # seconds for a loop to show


class ForgedDatagrams(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=5)
        cls.addClassCleanup(net.close)
        cls.a, cls.b = (net.start_driver(net.host(k)) for k in (A, B))
        for k, copy in ((A, cls.a), (B, cls.b)):
            assert copy.wait_ready() == address(k)
        net.start_socat_echo(net.host(SOCAT), SOCAT_PORT)
        inetd = net.start_echo_service(net.host(INETD))
        net.wait_until_echoing(inetd, net.host(FORGER), address(INETD))
        probe = net.peer(net.host(FORGER), [(0, address(SOCAT), SOCAT_PORT, b"1probe")],
                         stop_on=(0, b"1probe"))
        assert probe.stopped, "socat does not echo"
        # B's sending port: where its messages come from, as A's notice of one says.
        mark = cls.a.mark()
        assert cls.b.send_result(0, address(A), "where from?") == f"Send To {address(A)} Success"
        notice = cls.a.wait_event("notice", mark)["text"]
        cls.b_sending_port = int(re.match(r"From \S+ port (\d+) ", notice).group(1))

    def forge(self, source, port, datagram):
        """Forges one datagram from source:port to A's port 7. Returns the datagrams on A's cable
        during the next SETTLE seconds and the entries that A and B logged meanwhile."""
        before = len(self.a.log()), len(self.b.log())
        stop = self.net.capture(A)
        self.net.peer(self.net.host(FORGER), [], forged=[(source, port, address(A), 7, datagram)],
                      timeout=0)
        time.sleep(SETTLE)
        wire = stop()
        return wire, self.a.log()[before[0]:], self.b.log()[before[1]:]

    def test_a_forged_datagram_gives_at_most_three_exchanges(self):
        # (name, forged source address and port, answers A gives, echoes that come back)
        cases = [
            ("socat's echo on a high port", address(SOCAT), SOCAT_PORT, 3, 3),
            ("inetd's echo on port 7", address(INETD), 7, 0, 0),
            ("the other copy's listener", address(B), 7, 0, 0),
            ("the other copy's sending port", address(B), self.b_sending_port, 1, 0),
        ]
        for name, source, port, answers, echoes in cases:
            with self.subTest(name):
                datagram = f"1forged, as if from {name}".encode()
                wire, a_logged, b_logged = self.forge(source, port, datagram)
                forged = (source, port, address(A), 7)
                answer = (address(A), 7, source, port)
                self.assertEqual(wire, [forged] + [answer, forged] * echoes +
                                 [answer] * (answers - echoes))
                self.assertEqual(a_logged, [(source, datagram)] * max(answers, 1))
                self.assertEqual(b_logged, [], "a copy's sending port never answers")

    def test_sources_no_peer_has_are_neither_answered_nor_logged(self):
        # Linux drops some of these itself; with route_localnet it passes 127.0.0.0/8 from the
        # network on, as a router might be set up to. What the kernel hands over must still be
        # left alone.
        self.net.run(self.net.host(A), "sysctl", "-q", "-w", "net.ipv4.conf.all.route_localnet=1",
                     "net.ipv4.conf.eth0.route_localnet=1", check=True)
        sources = ["255.255.255.255", "10.207.0.255", "224.0.0.1", "239.1.2.3", "0.0.0.0",
                   "0.1.2.3", "127.0.0.1", "127.9.9.9"]
        ns = self.net.host(A)
        for source in sources:
            with self.subTest(source=source):
                before = len(self.a.log())
                counted = self.net.udp_counters(ns)
                self.net.peer(self.net.host(FORGER), [],
                              forged=[(source, 5000, address(A), 7, b"1from " + source.encode())],
                              timeout=0)
                time.sleep(0.5)
                after = self.net.udp_counters(ns)
                self.assertEqual(after["OutDatagrams"] - counted["OutDatagrams"], 0,
                                 f"answered ({after['InDatagrams'] - counted['InDatagrams']} "
                                 "handed over by the kernel)")
                self.assertEqual(self.a.log()[before:], [])
        # A real peer is still answered.
        probe = b"1a real peer"
        self.assertTrue(self.net.peer(self.net.host(FORGER), [(0, address(A), 7, probe)],
                                      stop_on=(0, probe)).stopped)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
