# SPDX-License-Identifier: GPL-3.0-or-later
"""The computer picker's WS-Discovery side with Debian's wsdd and wsdd2 as Windows computers.

Hosts 1 and 2 run wsdd, one in a workgroup and one in a domain; hosts 3 and 4 run wsdd2, which
gives its transport address at once and answers every Resolve with itself, whatever endpoint it
names. Host 5 asks, through the netlist helper: each computer must be listed once under its
workgroup or domain, with the address it answered from, and a message sent to that address must
arrive (host 1 runs an echo service).
"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

WSD = 2  # the provider's index: after DNS-SD and SMB
SOURCE = Path(__file__).resolve().parents[2]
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
        tips = dict(zip(map(tuple, tree["nodes"]), tree["tips"]))
        self.assertEqual(tips[(2, "WINBOX")], "Choosing it puts 10.207.0.1 in Host.")
        driver.command(f"choose {'WINBOX'.encode().hex()}")
        driver.command("ok")
        self.assertEqual(driver.host(), "10.207.0.1")

    def test_a_message_to_the_picked_address_arrives(self):
        lists = self.lists()
        picked = dict(zip(lists["computers"]["TESTGROUP"], lists["hosts"]["TESTGROUP"]))
        sent = services.netlist(self.net, self.net.host(5), "send", picked["WINBOX"])
        self.assertEqual((sent["address"], sent["echoed"]), ("10.207.0.1", True))


class WindowsForms(unittest.TestCase):
    """Windows computers as Windows answers (windows_wsd.py: wsdd's captured answers patched):
    a domain member named with its NetBIOS domain, a workgroup member and one in no group, each
    writing a backslash, with its transport addresses in the match (a link-local one first, each
    with a trailing slash); a printer beside them; wsdd with -p, which keeps the name's letter
    case. They answer in the reverse of the domains' order; host 7 asks."""

    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=7)
        cls.addClassCleanup(net.close)
        cls.logs = {}
        devices = [(1, "WINPC\\Workgroup:OFFICE", 0.0, False), (2, "LONEPC\\NotJoined", 0.1, False),
                   (3, "CORPPC/Domain:CORP", 0.2, False), (4, "", 0.0, True)]
        for k, computer, delay, printer in devices:
            ns = net.host(k)
            net.run(ns, "ip", "link", "set", "eth0", "multicast", "on", check=True)
            cls.logs[k] = log = Path(tempfile.mkdtemp(prefix="qbwin-")) / "log"
            log.touch()
            device = net.start_program(
                ns, sys.executable, piped=True,
                args=[str(netns.HERE / "windows_wsd.py"), netns.Network.address(k), computer,
                      str(log), "--delay", str(delay), *(["--printer"] if printer else [])])
            assert device.process.stdout.readline().strip() == b"ready", device.stderr()
        cls.wsdd = services.WsddHost(net, net.host(5), "MixedCase", workgroup="ANNEX",
                                     preserve_case=True)
        cls.wsdd.wait_ready()

    def test_each_form_listed_in_a_stable_order_and_printers_cost_nothing(self):
        for _ in range(2):
            lists = services.netlist(self.net, self.net.host(7), "lists")
            self.assertEqual(lists["domains"], [["ANNEX", WSD], ["CORP", WSD],
                                                ["NotJoined", WSD], ["OFFICE", WSD]])
            found = {domain: list(zip(lists["computers"][domain], lists["hosts"][domain]))
                     for domain, _ in lists["domains"]}
            self.assertEqual(found, {"ANNEX": [("MixedCase", "10.207.0.5")],
                                     "CORP": [("CORPPC", "10.207.0.3")],
                                     "NotJoined": [("LONEPC", "10.207.0.2")],
                                     "OFFICE": [("WINPC", "10.207.0.1")]})
        # The printer answers only the question for any device, and is asked nothing more.
        self.assertNotIn("get", self.logs[4].read_text())
        self.assertIn("get", self.logs[1].read_text())


class DefaultDenyFirewall(unittest.TestCase):
    """The asker behind a firewall that drops what it did not ask for, as desktop firewalls do:
    a Windows computer answers a multicast question from its own address and port 3702, which
    connection tracking does not take for an answer. With port 7 alone let in the picker shows no
    Windows computer; the command in the picker's tip (ufw), or the firewalld service that the
    program installs, lets them in. Host 1 runs wsdd, host 2 answers as Windows, host 3 asks."""

    def test_the_tips_command_and_the_firewalld_service_let_the_answers_in(self):
        try:
            import builtins
            builtins.__dict__.setdefault("_", lambda text: text)  # ufw's messages
            import ufw.frontend
            from firewall.core.io.service import service_reader
        except ImportError as missing:
            self.skipTest(f"no firewall parser ({missing}); scripts/setup --tests installs them")
        with netns.Network(hosts=3) as net:
            asker = net.host(3)
            wsdd = services.WsddHost(net, net.host(1), "WINBOX", workgroup="TESTGROUP")
            net.run(net.host(2), "ip", "link", "set", "eth0", "multicast", "on", check=True)
            log = Path(tempfile.mkdtemp(prefix="qbwin-")) / "log"
            windows = net.start_program(
                net.host(2), sys.executable, piped=True,
                args=[str(netns.HERE / "windows_wsd.py"), "10.207.0.2",
                      "WINPC\\Workgroup:OFFICE", str(log)])
            assert windows.process.stdout.readline().strip() == b"ready", windows.stderr()
            wsdd.wait_ready()
            driver = net.start_driver(asker)
            driver.wait_ready()
            mark = driver.mark()
            driver.command("picker")
            tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
            driver.command("cancel")
            tip = dict(zip(map(tuple, tree["nodes"]), tree["tips"]))[(0, "Entire Network")]
            ufw_command = tip[tip.index("sudo ufw "):].split(",")[0].split()[1:]

            def firewall(*rules):
                for chain in (["-F", "INPUT"], ["-P", "INPUT", "DROP"],
                              ["-A", "INPUT", "-i", "lo", "-j", "ACCEPT"],
                              ["-A", "INPUT", "-m", "conntrack", "--ctstate",
                               "ESTABLISHED,RELATED", "-j", "ACCEPT"],
                              *(["-A", "INPUT", *rule] for rule in rules)):
                    done = net.run(asker, "iptables", *chain)
                    self.assertEqual(done.returncode, 0, done.stderr)

            def windows_groups():
                lists = services.netlist(net, asker, "lists")
                return sorted(name for name, provider in lists["domains"] if provider == WSD)

            port_7 = ["-p", "udp", "--dport", "7", "-j", "ACCEPT"]
            firewall(port_7)
            self.assertEqual(windows_groups(), [], "the fault: every answer dropped, silently")

            rule = ufw.frontend.parse_command(ufw_command).data["rule"].format_rule()
            firewall(port_7, rule.split())
            self.assertEqual(windows_groups(), ["OFFICE", "TESTGROUP"], f"ufw: {rule}")

            # As firewalld applies the installed service: its ports, and those of the services
            # it includes. firewalld's ws-discovery-client is answers from UDP port 3702.
            included = {"ws-discovery-client": ["-p", "udp", "--sport", "3702", "-j", "ACCEPT"]}
            xml = SOURCE / "resources" / "firewall" / "quillbeacon.firewalld.xml"
            work = Path(tempfile.mkdtemp(prefix="qbfirewalld-"))
            (work / "quillbeacon.xml").write_bytes(xml.read_bytes())
            service = service_reader("quillbeacon.xml", str(work))
            firewall(*[["-p", protocol, "--dport", port, "-j", "ACCEPT"]
                       for port, protocol in service.ports],
                     *[included[name] for name in service.includes])
            self.assertEqual(windows_groups(), ["OFFICE", "TESTGROUP"], "firewalld")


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
