# SPDX-License-Identifier: GPL-3.0-or-later
"""Several recipients in one host box, a broadcast on every network the sender is on, and the
picker's node of the running copies.

Three: one segment, host k at 10.207.0.k: 1 A the test driver, which sends; 2 B and 3 C the test
driver; 4 D the built program; 5 E the built program behind a firewall that drops port 7 without
a word; 6 F, where nothing listens on port 7.

Crowd: 200 recipients on one segment. 1 A the test driver, which sends (its time-out 6 s);
2 and 3 the test driver; 4-6 the built program; 7 one host that holds the addresses 10.207.0.7 to
10.207.0.196: on .7-.176 a UDP service echoes from the address sent to (170 computers, as far as
a sender can tell), .177-.186 drop port 7 (silent), on .187-.196 nothing listens (refusing, its
ICMP errors not rate-limited, as 10 computers' would not be); nobody holds .197-.201 (absent).

TwoSegments: A (10.207.0.1 on eth0 and 10.208.0.1 on eth1) is on two networks, its default route
on the first, and has a second card on the first (eth2, 10.207.0.101), as a laptop's wired and
wireless cards in one office; B (driver) and C (program) are on the first only, D (driver), E and
F (programs) on the second only.

CopiesNode: each host its own Avahi daemon. A (driver, qb-a) browses "local" and "office.local";
B (qb-b) announces a workstation and runs no copy; C (qb-c) runs the program in "local"; D runs
it with its daemon in the domain "office.local", as qb-d.office.local.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

address = netns.Network.address
UDP_SERVICE = netns.HERE / "udp_service.py"
LET_IN = ["sudo ufw allow Quillbeacon", "or",
          "sudo firewall-cmd --permanent --add-service=quillbeacon", "sudo firewall-cmd --reload"]
PORT_CLOSED = ("Nothing receives on UDP port 7 there. Check that Quillbeacon runs there and that "
               "its firewall lets it in:")


def wire(priority, text):
    return str(priority).encode() + text.replace("\n", "\r\n").encode()


def drop_port_7(net, ns, *destinations):
    """A firewall in ns that drops port 7 silently, for those destinations or all."""
    for destination in destinations or (None,):
        rule = ["-d", destination] if destination else []
        done = net.run(ns, "iptables", "-A", "INPUT", "-p", "udp", "--dport", "7", *rule,
                       "-j", "DROP")
        assert done.returncode == 0, done.stderr


class Three(unittest.TestCase):
    A, B, C, D, E, F = range(1, 7)
    TIMEOUT_MS = 1000

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=6)
        cls.addClassCleanup(net.close)
        cls.a, cls.b, cls.c = (net.start_driver(net.host(k), "--timeout", str(cls.TIMEOUT_MS))
                               for k in (cls.A, cls.B, cls.C))
        programs = {k: net.start_program(net.host(k), netns.program_path())
                    for k in (cls.D, cls.E)}
        for k, copy in ((cls.A, cls.a), (cls.B, cls.b), (cls.C, cls.c)):
            assert copy.wait_ready() == address(k)
        for k, program in programs.items():
            net.wait_until_echoing(program, net.host(cls.F), address(k))
        drop_port_7(net, net.host(cls.E))

    def test_each_recipient_gets_the_datagram_of_a_single_send_and_one_notice_says_success(self):
        text = "to the three of you\nsecond line"
        hosts = f"{address(self.B)}; {address(self.C)} ,{address(self.D)}"
        before = {copy: (len(copy.log()), copy.mark()) for copy in (self.b, self.c)}
        mark = self.a.mark()
        self.assertEqual(self.a.send_result(0, hosts, text),
                         f"Send To {address(self.B)}; {address(self.C)}; {address(self.D)} Success")
        time.sleep(0.3)  # a notice too many
        self.assertEqual(len([e for e in self.a.events[mark:] if e["event"] == "notice"]), 1)
        for copy, (logged, events) in before.items():
            self.assertEqual(copy.wait_log(logged + 1)[logged:], [(address(self.A), wire(0, text))])
            # Immediately: a notice at each recipient.
            notice = copy.wait_event("notice", events, timeout=2)["text"]
            self.assertRegex(notice, rf"^From {address(self.A)} port \d+ on ")
        echoed = sorted(source for source, port, data in self.a.echoes(mark)
                        if data == wire(0, text))
        self.assertEqual(echoed, sorted(address(k) for k in (self.B, self.C, self.D)))

    def test_one_notice_tells_each_failure_with_its_reason_and_how_many_acknowledged(self):
        hosts = f"{address(self.B)}, {address(self.E)}, {address(self.F)}"
        started = time.monotonic()
        mark = self.a.send(1, hosts, "who of you is there?")
        notice = self.a.wait_event("notice", mark, timeout=10)["text"]
        # Qt's coarse timers may end a wait up to 5 % early.
        self.assertGreaterEqual(time.monotonic() - started, 0.95 * self.TIMEOUT_MS / 1000,
                                "the silent one is waited for")
        self.assertEqual(notice.split("\r\n"), [
            "Acknowledged by 1 of the 3 computers.",
            f"Send To {address(self.E)} Fail !", "No answer within 1 second.",
            f"Send To {address(self.F)} Fail !", PORT_CLOSED, *LET_IN])


class Crowd(unittest.TestCase):
    A = 1
    DRIVERS = (2, 3)
    PROGRAMS = (4, 5, 6)
    HOLDER = 7
    ECHOING = range(7, 177)
    SILENT = range(177, 187)
    REFUSING = range(187, 197)
    ABSENT = range(197, 202)
    TIMEOUT_MS = 6000  # past the 3 s in which the kernel gives up on an absent neighbour

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=cls.HOLDER)
        cls.addClassCleanup(net.close)
        holder = net.host(cls.HOLDER)
        for k in [*cls.ECHOING[1:], *cls.SILENT, *cls.REFUSING]:
            net.run(holder, "ip", "addr", "add", f"{address(k)}/24", "dev", "eth0", check=True)
        for setting in ("net.ipv4.icmp_ratelimit=0", "net.ipv4.icmp_msgs_per_sec=100000"):
            net.run(holder, "sysctl", "-q", "-w", setting, check=True)
        drop_port_7(net, holder, *map(address, cls.SILENT))
        cls.a = net.start_driver(net.host(cls.A), "--timeout", str(cls.TIMEOUT_MS))
        cls.drivers = [net.start_driver(net.host(k)) for k in cls.DRIVERS]
        programs = [net.start_program(net.host(k), netns.program_path()) for k in cls.PROGRAMS]
        net.start_program(holder, sys.executable,
                          args=[str(UDP_SERVICE), ",".join(map(address, cls.ECHOING)), "7", "1"])
        for k, copy in zip((cls.A, *cls.DRIVERS), (cls.a, *cls.drivers)):
            assert copy.wait_ready() == address(k)
        for k, program in zip(cls.PROGRAMS, programs):
            net.wait_until_echoing(program, net.host(cls.A), address(k))
        net.wait_until_echoing(programs[0], net.host(cls.A), address(cls.ECHOING[-1]))

    def test_two_hundred_recipients_each_get_one_datagram_and_one_notice_tells_all(self):
        everyone = [*self.DRIVERS, *self.PROGRAMS, *self.ECHOING, *self.SILENT, *self.REFUSING,
                    *self.ABSENT]
        self.assertEqual(len(everyone), 200)
        text = "to all two hundred"
        before = [len(copy.log()) for copy in self.drivers]
        holder_before = self.net.udp_counters(self.net.host(self.HOLDER))["InDatagrams"]
        stop_capture = self.net.capture(self.A)
        started = time.monotonic()
        mark = self.a.send(1, "; ".join(map(address, everyone)), text)

        # The window goes on while they are awaited.
        answered_in = []
        for _ in range(10):
            asked = time.monotonic()
            self.a.command("ping", timeout=2)
            answered_in.append(time.monotonic() - asked)
            time.sleep(0.25)
        print(f"while 200 recipients were awaited the window answered within "
              f"{max(answered_in) * 1000:.1f} ms", file=sys.stderr)
        self.assertLess(max(answered_in), 0.5, "the window answers at once")

        notice = self.a.wait_event("notice", mark, timeout=self.TIMEOUT_MS / 1000 + 10)["text"]
        self.assertGreaterEqual(time.monotonic() - started, 0.95 * self.TIMEOUT_MS / 1000)
        failed = [*self.SILENT, *self.REFUSING, *self.ABSENT]
        reasons = {**{k: "No answer within 6 seconds." for k in self.SILENT},
                   **{k: PORT_CLOSED for k in self.REFUSING},
                   **{k: "The computer is unreachable: it does not answer on the network."
                      for k in self.ABSENT}}
        expected = [f"Acknowledged by {200 - len(failed)} of the 200 computers."]
        for k in failed:
            expected += [f"Send To {address(k)} Fail !", reasons[k]]
        expected += LET_IN  # once, for the ten that refused
        self.assertEqual(notice.split("\r\n"), expected)

        # Exactly one datagram each on the wire (none to those nobody has: no neighbour took
        # it), the datagram of a single send.
        wire_sent = sorted(to for source, port, to, to_port in stop_capture()
                           if source == address(self.A) and to_port == 7)
        self.assertEqual(wire_sent, sorted(address(k) for k in everyone if k not in self.ABSENT))
        for copy, logged in zip(self.drivers, before):
            self.assertEqual(copy.wait_log(logged + 1)[logged:], [(address(self.A), wire(1, text))])
        self.assertEqual(
            self.net.udp_counters(self.net.host(self.HOLDER))["InDatagrams"] - holder_before,
            len(self.ECHOING))
        self.assertEqual(len([e for e in self.a.events[mark:] if e["event"] == "notice"]), 1)


class TwoSegments(unittest.TestCase):
    A, B, C, D, E, F = range(1, 7)
    SECOND = "10.208.0"

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=6)
        cls.addClassCleanup(net.close)
        for k in (cls.D, cls.E, cls.F):
            net.unplug(k)
        net.add_segment(cls.SECOND, [cls.A, cls.D, cls.E, cls.F])
        netns.ip("-n", net.bridge, "link", "add", "port-a2", "type", "veth", "peer", "name", "eth2",
                 "netns", net.host(cls.A))
        netns.ip("-n", net.bridge, "link", "set", "port-a2", "master", "br0", "up")
        netns.ip("-n", net.host(cls.A), "addr", "add", "10.207.0.101/24", "brd", "+", "dev", "eth2")
        netns.ip("-n", net.host(cls.A), "link", "set", "eth2", "up")
        cls.a, cls.b, cls.d = (net.start_driver(net.host(k)) for k in (cls.A, cls.B, cls.D))
        programs = {k: net.start_program(net.host(k), netns.program_path())
                    for k in (cls.C, cls.E, cls.F)}
        assert cls.a.wait_ready() == address(cls.A)
        assert cls.b.wait_ready() == address(cls.B)
        assert cls.d.wait_ready() == cls.second(cls.D)
        net.wait_until_echoing(programs[cls.C], net.host(cls.A), address(cls.C))
        for k in (cls.E, cls.F):
            net.wait_until_echoing(programs[k], net.host(cls.A), cls.second(k))

    @classmethod
    def second(cls, k):
        return f"{cls.SECOND}.{k}"

    def test_a_broadcast_reaches_both_networks_and_counts_who_answered(self):
        first, second = [self.B, self.C], [self.D, self.E, self.F]
        cases = [  # host, the computers that answer
            ("255.255.255.255", [address(k) for k in first] + [self.second(k) for k in second]),
            (f"{self.SECOND}.255", [self.second(k) for k in second]),
        ]
        for host, answering in cases:
            with self.subTest(host=host):
                text = f"to everyone at {host}"
                before = {copy: len(copy.log()) for copy in (self.b, self.d)}
                mark = self.a.mark()
                self.assertEqual(self.a.send_result(1, host, text, timeout=10),
                                 f"Send To {host} Success\r\nanswered by {len(answering)} "
                                 "computers")
                self.assertEqual(sorted({source for source, port, data in self.a.echoes(mark)
                                         if data == wire(1, text) and port == 7} -
                                        {address(self.A), self.second(self.A), "10.207.0.101"}),
                                 sorted(answering))
                reached = {self.d: self.second(self.A)}
                if host == "255.255.255.255":
                    reached[self.b] = address(self.A)
                for copy, source in reached.items():
                    # Once each, from the sender's address on that network: once on the first
                    # too, which it is on twice.
                    self.assertEqual(copy.wait_log(before[copy] + 1)[before[copy]:],
                                     [(source, wire(1, text))])
                time.sleep(0.3)
                for copy in (self.b, self.d):
                    self.assertEqual(len(copy.log()) - before[copy], int(copy in reached))


class CopiesNode(unittest.TestCase):
    A, B, C, D = range(1, 5)
    NODE = "Computers running Quillbeacon"
    BOUND = 3.0  # seconds that one list of the picker may take

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=4)
        cls.addClassCleanup(net.close)
        cls.avahi = {
            cls.A: services.AvahiHost(net, net.host(cls.A), "qb-a",
                                      browse_domains=["office.local"]),
            cls.B: services.AvahiHost(net, net.host(cls.B), "qb-b", workstation=True),
            cls.C: services.AvahiHost(net, net.host(cls.C), "qb-c"),
            cls.D: services.AvahiHost(net, net.host(cls.D), "qb-d", domain="office.local"),
        }
        for daemon in cls.avahi.values():
            daemon.wait_ready()
        cls.a = net.start_driver(net.host(cls.A), env=cls.avahi[cls.A].env)
        programs = {k: net.start_program(net.host(k), netns.program_path(), env=cls.avahi[k].env)
                    for k in (cls.C, cls.D)}
        assert cls.a.wait_ready() == address(cls.A)
        for k, program in programs.items():
            net.wait_until_echoing(program, net.host(cls.B), address(k))
        cls.wait_browsed("local", {"qb-a", "qb-c"})
        cls.wait_browsed("office.local", {"qb-d"})

    @classmethod
    def wait_browsed(cls, domain, names, limit=20):
        """Waits until A's daemon knows the program's service by each of names in domain."""
        env = [f"{k}={v}" for k, v in cls.avahi[cls.A].env.items()]
        deadline = time.monotonic() + limit
        while True:
            done = cls.net.run(cls.net.host(cls.A), "env", *env, "avahi-browse", "-ptk", "-d",
                               domain, "_quillbeacon._udp", timeout=20, text=True)
            found = {line.split(";")[3] for line in done.stdout.splitlines()
                     if line.startswith("+;")}
            if found >= names:
                return
            if time.monotonic() > deadline:
                raise RuntimeError(f"{sorted(names - found)} not in {domain} within {limit} s")
            time.sleep(0.5)

    def tree(self, command):
        mark = self.a.mark()
        self.a.command(command)
        return self.a.wait_event("tree", mark, timeout=self.BOUND + 5)

    def test_one_click_shows_every_copy_in_both_domains_and_two_write_to_all(self):
        tree = self.tree("picker")
        self.assertEqual(tree["nodes"][:2], [[0, self.NODE], [0, "Entire Network"]])
        self.assertEqual(tree["images"][0], "beacon")

        started = time.monotonic()
        tree = self.tree(f"choose {self.NODE.encode().hex()}")
        self.assertLess(time.monotonic() - started, self.BOUND + 0.5)
        copies = [text for level, text in tree["nodes"] if level == 1][:3]
        self.assertEqual(sorted(copies), ["qb-a.local (this computer)", "qb-c.local",
                                          "qb-d.office.local"], tree)
        self.assertEqual(tree["images"][1:4], ["beacon"] * 3)

        self.a.command("ok")
        hosts = "; ".join(text.removesuffix(" (this computer)") for text in copies)
        self.assertEqual(self.a.host(), hosts)
        before = len(self.a.log())
        self.assertEqual(self.a.send_result(1, "-", "hello, copies", timeout=10),
                         f"Send To {hosts} Success")
        self.assertEqual(self.a.wait_log(before + 1)[before:],
                         [(address(self.A), b"1hello, copies")], "its own copy got it too")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
