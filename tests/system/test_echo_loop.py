# SPDX-License-Identifier: GPL-3.0-or-later
"""Forged datagrams: what one datagram with someone else's address as its source makes a copy
send. Answered, a datagram "from" an echo service comes straight back and would be answered
again for ever; one "from" a broadcast address would be answered to every host at once, and one
"from" 127.0.0.1 to this machine's own services. Whatever the service at a forged source does
with each answer, one datagram makes A send at most BOUND datagrams to each of its ports, and no
datagrams forged from one address make A send more than ADDRESS_BOUND to that address.

Hosts: 1 A and 2 B, each the test driver (the real window, its log readable); 3 the forger, which
writes whole IP packets through a raw socket, with any source, as anyone on a network can;
4 socat echoing on port 7777; 5 inetutils-inetd's echo service on port 7; 6 udp_service.py,
answering on ports of its own in the ways that the cases name, each kind on addresses of its own
(so that one address's bound does not hide another's).
"""

import random
import re
import sys
import time
import unittest
from collections import Counter
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B, FORGER, SOCAT, INETD, SERVICES = 1, 2, 3, 4, 5, 6
address = netns.Network.address
SOCAT_PORT = 7777
SETTLE = 5.0  # seconds for a loop to show
BOUND = 8  # answers to one address and port in a burst (EchoLoopGuard::MaxAnswers)
ADDRESS_BOUND = 32  # answers to one address, whatever its ports (EchoLoopGuard::MaxAddressAnswers)
QUIET = 2.5  # seconds without a datagram that end a burst (EchoLoopGuard::QuietMs)
UDP_SERVICE = netns.HERE / "udp_service.py"
# udp_service.py's services on host 6: (first port, ports, addresses, its options), each kind on
# the next addresses of host 6's many (netns.Network.many_addresses). No netem on the test
# kernel: the slow ones wait themselves before they answer.
COUNTER, OTHER_PORT, SLOW_100MS, SLOW_1S, ECHO, HUNDRED = 8001, 8002, 8004, 8005, 8100, 9000
SERVICE_KINDS = [(COUNTER, 1, 1, ["--counter"]), (OTHER_PORT, 2, 1, ["--other-port"]),
                 (SLOW_100MS, 1, 1, ["--delay", "0.1"]), (SLOW_1S, 1, 1, ["--delay", "1"]),
                 (ECHO, 1, 1, []), (HUNDRED, 1, 100, [])]
# Services with many ports, drawn from a seed: each answers every answer from the next of its
# ports, or from one drawn at random, after a delay drawn up to its most (2 s at most).
MANY_PORTS_SEED = 2027
MANY_PORTS_FIRST = 20000


class ForgedDatagrams(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=6)
        cls.addClassCleanup(net.close)
        cls.a, cls.b = (net.start_driver(net.host(k)) for k in (A, B))
        free = iter(net.many_addresses(SERVICES, 200))
        cls.services = {}  # first port -> its addresses
        for port, count, addresses, options in SERVICE_KINDS:
            cls.services[port] = [next(free) for _ in range(addresses)]
            cls.start_service(cls.services[port], port, count, options)
        draw = random.Random(MANY_PORTS_SEED)
        cls.many_ports = []  # (address, ports, answers in turn, forged datagrams)
        for i in range(12):
            service = (next(free), draw.randint(2, 24), i % 2 == 0, draw.randint(1, 10))
            cls.many_ports.append(service)
            cls.start_service([service[0]], MANY_PORTS_FIRST, service[1], [
                "--next-port" if service[2] else "--any-port", "--delay",
                str(draw.choice([0.2, 0.5, 1.0, 2.0])), "--seed", str(MANY_PORTS_SEED + i)])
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

    @classmethod
    def start_service(cls, addresses, port, count, options):
        service = cls.net.start_program(cls.net.host(SERVICES), sys.executable, piped=True, args=[
            str(UDP_SERVICE), ",".join(addresses), str(port), str(count), *options])
        assert service.process.stdout.readline().strip() == b"ready"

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

    def test_a_forged_datagram_from_an_echo_gives_at_most_the_bound(self):
        # (name, forged source address and port, answers A gives, echoes that come back)
        cases = [
            ("socat's echo on a high port", address(SOCAT), SOCAT_PORT, BOUND, BOUND),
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

    def forge_and_count(self, forged, seconds):
        """Forges the datagrams (source address, source port, bytes) to A's port 7 at once; returns
        how many datagrams A sent to each address and port in the next `seconds`, and how many A
        sent in the second after that."""
        ns = self.net.host(A)
        before = self.net.udp_counters(ns)["OutDatagrams"]
        stop = self.net.capture(A)
        self.net.peer(self.net.host(FORGER), [], timeout=0,
                      forged=[(src, port, address(A), 7, data) for src, port, data in forged])
        time.sleep(seconds)
        wire = stop()
        sent = self.net.udp_counters(ns)["OutDatagrams"]
        time.sleep(1.0)
        later = self.net.udp_counters(ns)["OutDatagrams"] - sent
        answers = Counter((dst, dport) for src, sport, dst, dport in wire
                          if (src, sport) == (address(A), 7))
        print(f"\n{sent - before} datagrams from A in {seconds} s, {later} in the second after; "
              f"to each: {dict(answers)}", file=sys.stderr)
        return answers, later

    def test_one_datagram_is_answered_at_most_the_bound_per_port_whatever_the_service_does(self):
        # One forged datagram to each at once; the slowest exchange, BOUND answers a second apart,
        # ends after BOUND - 1 seconds. (name, forged source port, answers to each port used)
        cases = [
            ("answers with other bytes each time", COUNTER, {COUNTER: BOUND}),
            ("answers from its other port", OTHER_PORT,
             {OTHER_PORT: BOUND, OTHER_PORT + 1: BOUND}),
            ("answers 100 ms later", SLOW_100MS, {SLOW_100MS: BOUND}),
            ("answers 1 s later", SLOW_1S, {SLOW_1S: BOUND}),
        ]
        answers, later = self.forge_and_count(
            [(self.services[port][0], port, f"1forged, {name}".encode())
             for name, port, _ in cases], BOUND + 2.0)
        for name, port, expected in cases:
            with self.subTest(name):
                source = self.services[port][0]
                self.assertEqual({p: answers[(source, p)] for p in expected}, expected)
        self.assertEqual(sum(answers.values()), 5 * BOUND, "nothing else answered")
        self.assertEqual(later, 0, "still answering")

    def test_no_service_gets_more_than_the_address_bound_however_many_ports_it_answers_from(self):
        # Each service at once: 1 to 10 datagrams forged from random ports of its address. One
        # that answers in turn from 4 ports or more gets all that its address's bound allows;
        # one that draws its port may end sooner, when it draws a port that has had its 8.
        draw = random.Random(MANY_PORTS_SEED + 100)
        forged = []
        for source, ports, _, count in self.many_ports:
            forged += [(source, MANY_PORTS_FIRST + draw.randrange(ports),
                        b"1forged %s %d" % (source.encode(), n)) for n in range(count)]
        # 32 answers, each up to 2 s late, and then some.
        answers, later = self.forge_and_count(forged, 2.0 * ADDRESS_BOUND + 5)
        for source, ports, in_turn, count in self.many_ports:
            with self.subTest(source=source, ports=ports, in_turn=in_turn, forged=count):
                got = {p: n for (a, p), n in answers.items() if a == source}
                self.assertLessEqual(sum(got.values()), ADDRESS_BOUND)
                self.assertLessEqual(max(got.values()), BOUND)
                if in_turn and ports >= ADDRESS_BOUND // BOUND:
                    self.assertEqual(sum(got.values()), ADDRESS_BOUND)
        self.assertEqual(later, 0, "still answering")

    def test_many_forged_datagrams_sharing_services_give_at_most_the_bound_each_port(self):
        # 1000 distinct bodies "from" one echo service, and 1000 more spread over 100 services.
        echo, hundred = self.services[ECHO][0], self.services[HUNDRED]
        forged = [(echo, ECHO, b"1one service %d" % i) for i in range(1000)]
        forged += [(hundred[i % 100], HUNDRED, b"1a hundred %d" % i) for i in range(1000)]
        answers, later = self.forge_and_count(forged, SETTLE)
        self.assertEqual(answers[(echo, ECHO)], BOUND)
        self.assertEqual(Counter(answers[(source, HUNDRED)] for source in hundred),
                         Counter({BOUND: 100}), "each of the hundred answered as often")
        self.assertEqual(sum(answers.values()), 101 * BOUND)
        self.assertEqual(later, 0, "still answering")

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
