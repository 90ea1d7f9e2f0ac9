"""The computer picker's WS-Discovery side with Debian's wsdd and wsdd2 as Windows computers.

Hosts 1 and 2 run wsdd, one in a workgroup and one in a domain; hosts 3 and 4 run wsdd2, which
gives its transport address at once and answers every Resolve with itself, whatever endpoint it
names. Host 5 asks, through the netlist helper: each computer must be listed once under its
workgroup or domain, with the address it answered from, and a message sent to that address must
arrive (host 1 runs an echo service).
"""

import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

WSD = 2  # the provider's index: after DNS-SD and SMB
BOUND = 3.0  # seconds that one enumeration may take


class Announced(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = netns.Network(hosts=6)
        cls.addClassCleanup(cls.net.close)
        cls.daemons = [
            services.WsddHost(cls.net, cls.net.host(1), "WINBOX", workgroup="TESTGROUP"),
            services.WsddHost(cls.net, cls.net.host(2), "CORPBOX", domain="corp.example"),
            services.Wsdd2Host(cls.net, cls.net.host(3), "SAMBOX", workgroup="TESTGROUP"),
            services.Wsdd2Host(cls.net, cls.net.host(4), "NASBOX", workgroup="OTHERGROUP"),
        ]
        for daemon in cls.daemons:
            daemon.wait_ready()
        cls.net.start_echo_service(cls.net.host(1))

    def lists(self):
        return services.netlist(self.net, self.net.host(5), "lists")

    def test_each_computer_once_under_its_group_with_its_address(self):
        lists = self.lists()
        print(f"seconds: {lists['seconds']}", file=sys.stderr)
        self.assertTrue(all(s < BOUND for s in lists["seconds"]), lists["seconds"])
        self.assertEqual(sorted(map(tuple, lists["domains"])),
                         [("OTHERGROUP", WSD), ("TESTGROUP", WSD), ("corp.example", WSD)])
        named = {domain: sorted(zip(lists["computers"][domain], lists["hosts"][domain]))
                 for domain, _ in lists["domains"]}
        self.assertEqual(named, {
            "TESTGROUP": [("SAMBOX", "10.207.0.3"), ("WINBOX", "10.207.0.1")],
            # wsdd writes a domain member's name as its DNS host name does, in lower case.
            "corp.example": [("corpbox", "10.207.0.2")],
            "OTHERGROUP": [("NASBOX", "10.207.0.4")],
        })

    def test_choosing_a_windows_computer_puts_its_address_in_the_host_box(self):
        driver = self.net.start_driver(self.net.host(6))
        driver.wait_ready()
        for command in ["picker", f"choose {'TESTGROUP'.encode().hex()}"]:
            mark = driver.mark()
            driver.command(command)
            tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
        self.assertIn([2, "WINBOX"], tree["nodes"])
        driver.command(f"choose {'WINBOX'.encode().hex()}")
        driver.command("ok")
        self.assertEqual(driver.host(), "10.207.0.1")

    def test_a_message_to_the_picked_address_arrives(self):
        lists = self.lists()
        picked = dict(zip(lists["computers"]["TESTGROUP"], lists["hosts"]["TESTGROUP"]))
        sent = services.netlist(self.net, self.net.host(5), "send", picked["WINBOX"])
        self.assertEqual((sent["address"], sent["echoed"]), ("10.207.0.1", True))


class TwoSegments(unittest.TestCase):
    """The asker sits on two segments, each with a Windows computer: the question must go out on
    both interfaces, not only on the one the default route names."""

    def test_both_segments_are_asked(self):
        with netns.Network(hosts=2) as net, netns.Network(hosts=1) as far:
            asker = net.host(2)
            far.unplug(1)
            far.plug(1, address="10.208.0.1")
            netns.ip("-n", far.bridge, "link", "add", "port-asker", "type", "veth", "peer",
                     "name", "eth1", "netns", asker)
            netns.ip("-n", far.bridge, "link", "set", "port-asker", "master", "br0", "up")
            netns.ip("-n", asker, "addr", "add", "10.208.0.9/24", "dev", "eth1")
            netns.ip("-n", asker, "link", "set", "eth1", "multicast", "on", "up")
            near_host = services.WsddHost(net, net.host(1), "NEARBOX", workgroup="NEAR")
            far_host = services.WsddHost(far, far.host(1), "FARBOX", workgroup="FAR")
            for daemon in (near_host, far_host):
                daemon.wait_ready()
            lists = services.netlist(net, asker, "lists")
            found = {domain: list(zip(lists["computers"][domain], lists["hosts"][domain]))
                     for domain, _ in lists["domains"]}
            self.assertEqual(found, {"NEAR": [("NEARBOX", "10.207.0.1")],
                                     "FAR": [("FARBOX", "10.208.0.1")]})


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
