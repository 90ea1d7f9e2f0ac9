# SPDX-License-Identifier: GPL-3.0-or-later
"""Where a typed host goes: addresses as typed, whatever their zeros, and nowhere else; the forms
a lookup would read as another address, and IPv6, refused with their reason; a name with several
addresses, from a name server that turns them round at each answer, tried in the order given.

Hosts on one bridge, host k at 10.207.0.k:
  1 A  the test driver, which sends; its name server is host 9
  2 B  the test driver, which receives
  3 C  nothing listens on port 7: it answers "port unreachable"
  6    unplugged: nobody has its address, so no neighbour answers for it
  8 D  inetutils-inetd's echo service
  9 N  nameserver.py: office.corp.test is C and B, spare.corp.test host 6 and D,
       closed.corp.test C and host 6

The C library's resolver puts an address that shares a longer prefix with the sender's first
(RFC 6724, rule 9): host 6 comes before D, while C and B stay in the name server's order.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B, C, D, N = 1, 2, 3, 8, 9
address = netns.Network.address
MISSING = address(6)
TIMEOUT_MS = 8000


class Names(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=N)
        cls.addClassCleanup(net.close)
        net.unplug(6)
        (netns.NETNS_ETC / net.host(A) / "resolv.conf").write_text(
            f"nameserver {address(N)}\noptions timeout:1 attempts:1\n")
        server = net.start_program(
            net.host(N), sys.executable, piped=True,
            args=[str(netns.HERE / "nameserver.py"), address(N),
                  f"office.corp.test={address(C)},{address(B)}",
                  f"spare.corp.test={MISSING},{address(D)}",
                  f"closed.corp.test={address(C)},{MISSING}"])
        assert server.process.stdout.readline().strip() == b"ready", server.stderr()
        cls.a, cls.b = (net.start_driver(net.host(k), "--timeout", str(TIMEOUT_MS))
                        for k in (A, B))
        cls.echo = net.start_echo_service(net.host(D))
        for k, copy in ((A, cls.a), (B, cls.b)):
            assert copy.wait_ready() == address(k)
        net.wait_until_echoing(cls.echo, net.host(C), address(D))

    def send(self, host, text, timeout=5.0):
        return self.a.send_result(1, host, text, timeout=timeout)

    def received(self, before):
        """What B logged since it had `before` entries, once things have settled."""
        time.sleep(0.3)
        return [datagram for _, datagram in self.b.log()[before:]]

    def test_a_dotted_address_is_decimal_whatever_its_zeros(self):
        before = len(self.b.log())
        self.assertEqual(self.send("010.207.000.002", "zeros"), "Send To 010.207.000.002 Success")
        self.assertEqual(self.received(before), [b"1zeros"])
        # Failed, it says where it went.
        self.assertEqual(self.send("010.207.000.003", "zeros").split("\r\n"),
                         ["Send To 010.207.000.003 Fail !",
                          "Tried 10.207.0.3: Nothing receives on UDP port 7 there. Check that "
                          "Quillbeacon runs there and that its firewall lets it in:",
                          "sudo ufw allow Quillbeacon", "or",
                          "sudo firewall-cmd --permanent --add-service=quillbeacon",
                          "sudo firewall-cmd --reload"])

    def test_other_numeric_forms_and_ipv6_are_refused_and_nothing_is_sent(self):
        four = ("An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as "
                "192.168.1.10; shortened, octal and hexadecimal forms are not taken.")
        ipv6 = "IPv6 addresses are not supported; use the computer's IPv4 address or its name."
        before = len(self.b.log())
        # Each of the first three is B's address to inet_aton.
        for host, reason in [("0x0acf0002", four), ("10.207.2", four), ("012.0317.0.02", four),
                             ("::1", ipv6), ("fd00::14", ipv6)]:
            with self.subTest(host):
                self.assertEqual(self.send(host, "refused"), f"Send To {host} Fail !\r\n{reason}")
        self.assertEqual(self.received(before), [])

    def test_a_name_reaches_its_computer_whichever_address_comes_first(self):
        before = len(self.b.log())
        for i in range(6):  # the server gives C first every other time
            with self.subTest(i):
                started = time.monotonic()
                self.assertEqual(self.send("office.corp.test", f"round {i}"),
                                 "Send To office.corp.test Success")
                self.assertLess(time.monotonic() - started, 2.0, "waited on C's refusal")
        self.assertEqual(self.received(before), [f"1round {i}".encode() for i in range(6)])

    def test_a_name_whose_first_address_has_no_computer(self):
        # The kernel gives up on a neighbour after about 3 s: the next address then.
        self.assertEqual(self.send("spare.corp.test", "spare", timeout=TIMEOUT_MS / 1000),
                         "Send To spare.corp.test Success")

    def test_each_address_tried_is_named_with_why_it_failed(self):
        lines = self.send("closed.corp.test", "nowhere", timeout=TIMEOUT_MS / 1000).split("\r\n")
        self.assertEqual(lines[0], "Send To closed.corp.test Fail !")
        # The commands that let the program in follow the reasons, once.
        self.assertEqual(sorted(line.split(":")[0] for line in lines[1:3]),
                         [f"Tried {address(C)}", f"Tried {MISSING}"])
        self.assertEqual(lines[3:], ["sudo ufw allow Quillbeacon", "or",
                                     "sudo firewall-cmd --permanent --add-service=quillbeacon",
                                     "sudo firewall-cmd --reload"])
        unreachable = next(line for line in lines if MISSING in line)
        self.assertEqual(unreachable, f"Tried {MISSING}: The computer is unreachable: it does "
                                      "not answer on the network.")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
