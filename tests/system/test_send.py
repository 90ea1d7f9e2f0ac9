# SPDX-License-Identifier: GPL-3.0-or-later
"""The sending side: copies of the program talk to each other, by address, by name, by broadcast
and on loopback; a standard echo service acknowledges; a send that nobody answers fails.

Hosts on one bridge, host k at 10.207.0.k:
  1 A  the test driver, which sends (QuillbeaconDriver.cpp: the real window, its log readable)
  2 B  the test driver            3 C  the test driver
  4 D  the built program itself (its log cannot be read; its acknowledgements can)
  5 E  inetutils-inetd with its internal echo service
  6 F  nothing listens on port 7
  7 G  the built program behind a firewall that refuses port 7 (ICMP "administratively
       prohibited", as firewalld refuses)
  8 H  the test driver, whose network interface is taken away
  9 I  the test driver, which waits longer than its neighbours take to be found
"""

import random
import re
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B, C, D, E, F, G, H, I = range(1, 10)
address = netns.Network.address
TIMEOUT_MS = 1000  # the senders' time-out; the program's own is a minute
B_NAME = "copy-b"  # B's name in A's hosts file


def wire(priority, text):
    """The datagram that the window makes of a priority and a message field's text."""
    return str(priority).encode() + text.replace("\n", "\r\n").encode()


class Sending(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=9)
        cls.addClassCleanup(net.close)
        # `ip netns exec` mounts this over /etc/hosts for what starts in A from now on; closing
        # the network removes it.
        (netns.NETNS_ETC / net.host(A) / "hosts").write_text(
            f"127.0.0.1 localhost\n{address(B)} {B_NAME}\n")

        cls.a, cls.b, cls.c = (net.start_driver(net.host(k), "--timeout", str(TIMEOUT_MS))
                               for k in (A, B, C))
        cls.program = net.start_program(net.host(D), netns.program_path())
        cls.echo_service = net.start_echo_service(net.host(E))
        cls.walled = net.start_program(net.host(G), netns.program_path())
        net.wait_until_echoing(cls.walled, net.host(F), address(G))
        walled = net.run(net.host(G), "iptables", "-A", "INPUT", "-p", "udp", "--dport", "7",
                         "-j", "REJECT", "--reject-with", "icmp-admin-prohibited")
        assert walled.returncode == 0, walled.stderr
        for k, copy in ((A, cls.a), (B, cls.b), (C, cls.c)):
            assert copy.wait_ready() == address(k)
        net.wait_until_echoing(cls.program, net.host(F), address(D))
        net.wait_until_echoing(cls.echo_service, net.host(F), address(E))

    def assert_logged(self, copy, before, entry):
        """`entry` is the one entry that `copy` logged since it had `before` entries."""
        self.assertEqual(copy.wait_log(before + 1)[before:], [entry])

    def test_sends_to_a_copy_by_address_and_by_name(self):
        cases = [
            ("B by address", 1, address(B), self.b),
            ("B by name", 1, B_NAME, self.b),
            ("B by address, immediately", 0, address(B), self.b),
            ("the program by address", 1, address(D), None),
        ]
        for name, priority, host, receiver in cases:
            with self.subTest(name):
                text = f"hello, {name}\nsecond line"
                before = len(receiver.log()) if receiver else 0
                mark = receiver.mark() if receiver else 0
                self.assertEqual(self.a.send_result(priority, host, text),
                                 f"Send To {host} Success")
                if not receiver:
                    continue
                self.assert_logged(receiver, before, (address(A), wire(priority, text)))
                if priority == 0:
                    notice = receiver.wait_event("notice", mark, timeout=2)["text"]
                    self.assertRegex(notice, rf"^From {address(A)} port \d+ on ")
                    self.assertTrue(notice.endswith(
                        " , message : \r\n " + text.replace("\n", "\r\n")), notice)
                self.assertEqual(len([e for e in receiver.events[mark:] if e["event"] == "notice"]),
                                 1 - priority)

    def test_reply_from_the_selected_entry_reaches_the_sender(self):
        before = len(self.b.log())
        self.assertEqual(self.a.send_result(1, address(B), "question from A"),
                         f"Send To {address(B)} Success")
        self.assertEqual(self.c.send_result(1, address(B), "question from C"),
                         f"Send To {address(B)} Success")
        logged = self.b.wait_log(before + 2)[before:]
        self.assertCountEqual(logged, [(address(A), b"1question from A"),
                                       (address(C), b"1question from C")])
        self.assertEqual(self.b.host(), logged[-1][0], "each arrival selects its entry")

        row = before + logged.index((address(A), b"1question from A"))
        self.assertEqual(self.b.select(row), address(A))
        a_before = len(self.a.log())
        self.assertEqual(self.b.send_result(1, "-", "answer from B"),
                         f"Send To {address(A)} Success")
        self.assert_logged(self.a, a_before, (address(B), b"1answer from B"))

    def test_broadcast_is_acknowledged_by_every_other_listener(self):
        others = {address(k) for k in (B, C, D, E)}
        for host in ("255.255.255.255", "10.207.0.255"):
            with self.subTest(host=host):
                text = f"to everyone at {host}"
                datagram = wire(1, text)
                before = {copy: len(copy.log()) for copy in (self.a, self.b, self.c)}
                mark = self.a.mark()
                # Told once the others have had a moment to answer, with how many did.
                self.assertEqual(self.a.send_result(1, host, text),
                                 f"Send To {host} Success\r\nanswered by {len(others)} computers")
                for copy in (self.a, self.b, self.c):
                    self.assert_logged(copy, before[copy], (address(A), datagram))

                def echoed_by():
                    return {source for source, port, data in self.a.echoes(mark)
                            if data == datagram and port == 7}
                deadline = time.monotonic() + 2
                while echoed_by() != others and time.monotonic() < deadline:
                    time.sleep(0.02)
                time.sleep(0.3)  # A's own listener would have answered by now
                self.assertEqual(echoed_by(), others, "A's own listener does not acknowledge")
                self.assertEqual(len(self.a.echoes(mark)), len(others), "one echo each")

    def test_loopback_is_acknowledged_by_the_own_listener(self):
        for host in ("127.0.0.1", "LOCALHOST"):
            with self.subTest(host=host):
                text = f"to myself as {host}"
                before = len(self.a.log())
                mark = self.a.mark()
                self.assertEqual(self.a.send_result(1, host, text), f"Send To {host} Success")
                self.assert_logged(self.a, before, ("127.0.0.1", wire(1, text)))
                self.assertEqual(self.a.echoes(mark), [("127.0.0.1", 7, wire(1, text))])

    def test_own_address_is_delivered_when_the_own_listener_logs_it(self):
        text = "to my own address"
        before = len(self.a.log())
        mark = self.a.mark()
        self.assertEqual(self.a.send_result(1, address(A), text), f"Send To {address(A)} Success")
        self.assert_logged(self.a, before, (address(A), wire(1, text)))
        self.assertEqual(self.a.echoes(mark), [], "it never acknowledges itself")

    def test_standard_echo_service_acknowledges(self):
        text = "to the echo service\nwith two lines"
        mark = self.a.mark()
        self.assertEqual(self.a.send_result(1, address(E), text),
                         f"Send To {address(E)} Success")
        self.assertEqual(self.a.echoes(mark), [(address(E), 7, wire(1, text))])

    def test_failed_send_says_why(self):
        let_in = ("\r\nsudo ufw allow Quillbeacon\r\nor\r\nsudo firewall-cmd --permanent "
                  "--add-service=quillbeacon\r\nsudo firewall-cmd --reload")
        cases = [  # name, host, second line, whether it waits for the time-out
            ("port 7 closed", address(F),
             f"Nothing receives on UDP port 7 there. Check that Quillbeacon runs there and that "
             f"its firewall lets it in:{let_in}", False),
            ("a firewall refuses", address(G),
             f"A firewall refused the message. On that computer, let Quillbeacon in:{let_in}",
             False),
            ("no such host", "10.207.0.99", "No answer within 1 second.", True),
            ("no such name", "nowhere.invalid", "The name was not found.", False),
        ]
        for name, host, reason, waits in cases:
            with self.subTest(name):
                started = time.monotonic()
                self.assertEqual(self.a.send_result(1, host, f"anyone at {host}?"),
                                 f"Send To {host} Fail !\r\n{reason}")
                took = time.monotonic() - started
                if waits:
                    self.assertGreaterEqual(took, TIMEOUT_MS / 1000 - 0.05)
                else:
                    self.assertLess(took, TIMEOUT_MS / 1000 / 2, "told at once")

    def test_send_to_an_address_nobody_has_says_so_before_the_time_out(self):
        # The kernel gives up asking for the address's neighbour after about 3 s.
        i = self.net.start_driver(self.net.host(I), "--timeout", "20000")
        self.assertEqual(i.wait_ready(), address(I))
        started = time.monotonic()
        self.assertEqual(
            i.send_result(1, "10.207.0.99", "anyone?", timeout=20),
            "Send To 10.207.0.99 Fail !\r\nThe computer is unreachable: it does not answer on "
            "the network.")
        self.assertLess(time.monotonic() - started, 10)

    def test_send_without_a_network_says_so(self):
        h = self.net.start_driver(self.net.host(H), "--timeout", str(TIMEOUT_MS))
        self.assertEqual(h.wait_ready(), address(H))
        self.net.unplug(H)
        self.assertEqual(h.send_result(1, address(B), "anyone?"),
                         f"Send To {address(B)} Fail !\r\nThe network is unreachable.")


class EchoFromTheAddressAsked(unittest.TestCase):
    """A sender takes only an echo from the address it sent to; a receiver with more than one
    address must answer from the one asked, not from the one the kernel picks for the way back.
    A broadcast is answered from the receiver's own address, never from the broadcast address.

    A and B drivers on the bridge; B also holds OTHER_SUBNET and SECONDARY on eth0; A's hosts
    file maps its own name to 127.0.1.1, as Debian's does."""

    OTHER_SUBNET = "10.207.50.3"
    SECONDARY = "10.207.0.50"  # the kernel's pick for the way back is B's first address

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=2)
        cls.addClassCleanup(net.close)
        for extra in (cls.OTHER_SUBNET, cls.SECONDARY):
            netns.ip("-n", net.host(B), "addr", "add", f"{extra}/24", "dev", "eth0")
        (netns.NETNS_ETC / net.host(A) / "hosts").write_text(
            "127.0.0.1 localhost\n127.0.1.1 qb-self\n")
        cls.a, cls.b = (net.start_driver(net.host(k), "--timeout", str(TIMEOUT_MS))
                        for k in (A, B))
        for k, copy in ((A, cls.a), (B, cls.b)):
            assert copy.wait_ready() == address(k)

    def test_unicast_is_echoed_from_the_address_it_was_sent_to(self):
        cases = [  # (name, host typed, the address asked, who logs it, from where)
            ("another subnet's address", self.OTHER_SUBNET, self.OTHER_SUBNET, self.b, address(A)),
            ("a secondary address", self.SECONDARY, self.SECONDARY, self.b, address(A)),
            ("the first address", address(B), address(B), self.b, address(A)),
            ("the own name, 127.0.1.1", "qb-self", "127.0.1.1", self.a, "127.0.0.1"),
        ]
        for name, host, asked, receiver, source in cases:
            with self.subTest(name):
                text = f"to {name}"
                before = len(receiver.log())
                mark = self.a.mark()
                self.assertEqual(self.a.send_result(1, host, text), f"Send To {host} Success")
                self.assertEqual(self.a.echoes(mark), [(asked, 7, wire(1, text))])
                self.assertEqual(receiver.wait_log(before + 1)[before:],
                                 [(source, wire(1, text))])

    def test_a_burst_to_every_address_is_echoed_each_from_its_own(self):
        # Read and answered in batches: each echo must take its own datagram's address. From 8
        # addresses, 8 from each: one port is answered only 8 times in a row, and one address 32
        # times whatever its ports.
        addresses = [self.OTHER_SUBNET, address(B), self.SECONDARY]
        sends = [(i // 8, addresses[i % 3], 7, b"1burst %d" % i) for i in range(60)]
        sources = [(source, 0) for source in self.net.many_addresses(A, 8)]
        result = self.net.peer(self.net.host(A), sends, sockets=sources,
                               stop_on=(sends[-1][0], sends[-1][3]), timeout=3)
        self.assertEqual(sorted((d.data, d.address) for d in result.got),
                         sorted((data, to) for _, to, _, data in sends))

    def test_broadcast_is_echoed_from_the_interface_address(self):
        for host in ("255.255.255.255", "10.207.0.255"):
            with self.subTest(host=host):
                text = f"to all at {host}"
                mark = self.a.mark()
                self.assertEqual(self.a.send_result(1, host, text),
                                 f"Send To {host} Success\r\nanswered by 1 computer")
                time.sleep(0.3)  # any second echo would have come by now
                self.assertEqual(self.a.echoes(mark), [(address(B), 7, wire(1, text))])


class ToItselfWhileNotReceiving(unittest.TestCase):
    """An echo service holds port 7, so the copy does not receive: a message to any of the
    machine's addresses reaches the service, whose echo is no delivery to this copy."""

    def test_a_message_to_any_own_address_fails(self):
        with netns.Network(hosts=2) as net:
            (netns.NETNS_ETC / net.host(A) / "hosts").write_text(
                "127.0.0.1 localhost\n127.0.1.1 qb-self\n")
            service = net.start_echo_service(net.host(A))
            net.wait_until_echoing(service, net.host(B), address(A))
            copy = net.start_driver(net.host(A), "--timeout", str(TIMEOUT_MS))
            self.assertIn("already in use", copy.wait_event("notice")["text"])
            self.assertEqual(copy.wait_event("ready")["address"], address(A))
            # A name's notice says which address it stood for.
            for host, tried in ((address(A), ""), ("127.0.0.1", ""),
                                ("localhost", "Tried 127.0.0.1: "),
                                ("qb-self", "Tried 127.0.1.1: ")):
                with self.subTest(host=host):
                    text = f"to myself as {host}"
                    mark = copy.mark()
                    started = time.monotonic()
                    self.assertEqual(copy.send_result(1, host, text),
                                     f"Send To {host} Fail !\r\n{tried}This copy does not "
                                     "receive, so whatever holds UDP port 7 on this computer got "
                                     "the message.")
                    self.assertLess(time.monotonic() - started, TIMEOUT_MS / 1000 / 2, "at once")
                    deadline = time.monotonic() + 2
                    while not copy.echoes(mark) and time.monotonic() < deadline:
                        time.sleep(0.02)
                    self.assertEqual([(port, data) for _, port, data in copy.echoes(mark)],
                                     [(7, wire(1, text))], "the service got it and echoed")


class ForgedUnreachable(unittest.TestCase):
    """ICMP errors forged by a third host about a waiting send, with random claimed sources,
    kinds and quotes, end nothing: the send takes its late echo. Those that the destination or
    a router could have sent still end a send at once.

    1 A  the test driver, which sends        2 B  the test driver: its notice tells A's port
    3 S  an echo that answers 1.5 s late (the service waits itself: no netem here)
    4 X  forges ICMP errors from a raw socket
    5 R  a router to 10.208.0.0/24, where nobody has 10.208.0.99
    6 T  an echo behind R, at 10.208.0.6, that answers 1.5 s late"""

    A, B, S, X, R, T = 1, 2, 3, 4, 5, 6
    LATE = 1.5
    BEHIND_R = "10.208.0.99"
    T_BEHIND_R = "10.208.0.6"
    UNREACHABLE = [  # (type 3 code, its name)
        (0, "network"), (1, "host"), (3, "port"), (9, "network prohibited"),
        (10, "host prohibited"), (13, "administratively prohibited")]

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=6)
        cls.addClassCleanup(net.close)
        net.add_segment("10.208.0", [cls.R, cls.T])
        net.unplug(cls.T)  # reached only through R
        netns.ip("-n", net.host(cls.T), "route", "add", "default", "via", "10.208.0.5")
        net.run(net.host(cls.R), "sysctl", "-q", "-w", "net.ipv4.ip_forward=1", check=True)
        netns.ip("-n", net.host(cls.A), "route", "add", "10.208.0.0/24", "via", address(cls.R))
        cls.a, cls.b = (net.start_driver(net.host(k), "--timeout", "20000")
                        for k in (cls.A, cls.B))
        for k, at in ((cls.S, address(cls.S)), (cls.T, cls.T_BEHIND_R)):
            service = net.start_program(net.host(k), sys.executable, piped=True, args=[
                str(netns.HERE / "udp_service.py"), at, "7", "1", "--delay", str(cls.LATE)])
            assert service.process.stdout.readline().strip() == b"ready"
        for k, copy in ((cls.A, cls.a), (cls.B, cls.b)):
            assert copy.wait_ready() == address(k)
        mark = cls.b.mark()
        assert cls.a.send_result(0, address(cls.B), "port?") == f"Send To {address(cls.B)} Success"
        notice = cls.b.wait_event("notice", mark)["text"]
        cls.port = int(re.match(r"From \S+ port (\d+) ", notice).group(1))

    def forge(self, errors, gap=0.01, about=None):
        """Has X send ICMP errors (ICMP source, code, quote) about A's datagram to S (or to
        `about`)."""
        about = about or address(self.S)
        job = {"gap": gap, "errors": [
            [source, 3, code, address(self.A), self.port, about, 7, quote.hex()]
            for source, code, quote in errors]}
        return self.net.unreachable(self.net.host(self.X), job)

    def test_forged_errors_end_nothing(self):
        not_s = [address(k) for k in (self.A, self.B, self.X, self.R)] + [
            "10.207.0.77", "192.0.2.1", "10.208.0.1"]
        for seed in range(4):
            with self.subTest(seed=seed):
                chance = random.Random(seed)
                text = f"late echo {seed}"
                datagram = wire(1, text)
                errors = []
                for _ in range(60):
                    code = chance.choice(self.UNREACHABLE)[0]
                    quote = chance.choice([b"", datagram, datagram[:chance.randrange(1, 8)],
                                           chance.randbytes(chance.randrange(1, 40))])
                    if chance.random() < 0.2:  # S's own address, quoting other bytes
                        errors.append((address(self.S), code, b"0" + chance.randbytes(12)))
                    else:
                        errors.append((chance.choice(not_s), code, quote))
                mark = self.a.send(1, address(self.S), text)
                sent = self.forge(errors, gap=self.LATE / 2 / len(errors))
                self.assertEqual(sent(10)["sent"], len(errors))
                self.assertEqual(
                    self.a.wait_event("notice", mark, lambda e: e["text"].startswith("Send To "),
                                      timeout=5)["text"], f"Send To {address(self.S)} Success")

    def test_errors_from_a_neighbour_that_routes_nothing_end_no_routed_send(self):
        # Behind R, T is reached through R alone: X and B, beside A on its own network, are on
        # no path to it, whatever they quote.
        for seed in range(2):
            with self.subTest(seed=seed):
                chance = random.Random(seed)
                text = f"behind R {seed}"
                datagram = wire(1, text)
                errors = [(chance.choice([address(self.X), address(self.B)]),
                           chance.choice(self.UNREACHABLE)[0],
                           chance.choice([b"", datagram, datagram[:chance.randrange(1, 8)]]))
                          for _ in range(30)]
                mark = self.a.send(1, self.T_BEHIND_R, text)
                sent = self.forge(errors, gap=self.LATE / 2 / len(errors), about=self.T_BEHIND_R)
                self.assertEqual(sent(10)["sent"], len(errors))
                self.assertEqual(
                    self.a.wait_event("notice", mark, lambda e: e["text"].startswith("Send To "),
                                      timeout=5)["text"], f"Send To {self.T_BEHIND_R} Success")

    def test_errors_the_destination_or_a_router_could_send_end_the_send_at_once(self):
        # Forged with the destination's own address and a quote that fits, an error cannot be
        # told from the destination's own: it ends the send, as the real one does.
        for code, name in self.UNREACHABLE:
            with self.subTest(code=name):
                text = f"refused as {name}"
                mark = self.a.send(1, address(self.S), text)
                started = time.monotonic()
                self.forge([(address(self.S), code, wire(1, text)[:chance])
                            for chance in (0, 4)])(10)
                notice = self.a.wait_event("notice", mark,
                                           lambda e: e["text"].startswith("Send To "))["text"]
                self.assertTrue(notice.startswith(f"Send To {address(self.S)} Fail !\r\n"),
                                notice)
                self.assertLess(time.monotonic() - started, self.LATE)
        # A router's own, for an address behind it that nobody has (its neighbour query gives up
        # after about 3 s).
        started = time.monotonic()
        self.assertEqual(
            self.a.send_result(1, self.BEHIND_R, "behind the router", timeout=15),
            f"Send To {self.BEHIND_R} Fail !\r\nThe computer is unreachable: it does not answer "
            "on the network.")
        self.assertLess(time.monotonic() - started, 10)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
