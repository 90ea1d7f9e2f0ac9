# SPDX-License-Identifier: GPL-3.0-or-later
"""The computer picker's DNS-SD side with real Avahi daemons, and both providers with no daemon.

Host 1 (qb-a) runs the program; host 3 (qb-c) runs it too and its daemon also publishes the
workstation service; host 2 (qb-b) runs no program, its daemon publishes the workstation service,
and it asks, through the netlist helper: the picker's lists, the host-name lookup and a send to
the picked name. Host 4 (qb-d) runs the test driver, the real window, whose picker shows which
computers run the program, its own among them. HostRenamed: a copy whose host must take
another name while it runs. SilentNameServer: ".local" names while unicast DNS never answers.
"""

import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

A, B, C, D = 1, 2, 3, 4
BOUND = 3.0  # seconds that one enumeration may take
COPIES = [("qb-a", "qb-a.local", "10.207.0.1", "7"), ("qb-c", "qb-c.local", "10.207.0.3", "7"),
          ("qb-d", "qb-d.local", "10.207.0.4", "7")]


class Announced(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = netns.Network(hosts=4)
        cls.addClassCleanup(cls.net.close)
        cls.avahi = {
            A: services.AvahiHost(cls.net, cls.net.host(A), "qb-a"),
            B: services.AvahiHost(cls.net, cls.net.host(B), "qb-b", workstation=True),
            C: services.AvahiHost(cls.net, cls.net.host(C), "qb-c", workstation=True),
            D: services.AvahiHost(cls.net, cls.net.host(D), "qb-d"),
        }
        for daemon in cls.avahi.values():
            daemon.wait_ready()
        cls.programs = {k: cls.net.start_program(cls.net.host(k), netns.program_path(),
                                                 env=cls.avahi[k].env) for k in (A, C)}
        cls.programs[D] = cls.net.start_driver(cls.net.host(D), env=cls.avahi[D].env)
        for k, program in cls.programs.items():
            cls.net.wait_until_echoing(program, cls.net.host(B), netns.Network.address(k))

    def announced(self):
        """The _quillbeacon._udp services that host B resolves: (name, host, address, port)."""
        done = self.net.run(self.net.host(B), "env", *self.env_b(), "avahi-browse", "-prtk",
                            "_quillbeacon._udp", timeout=10, text=True)
        return sorted({tuple(line.split(";")[3:4] + line.split(";")[6:9])
                       for line in done.stdout.splitlines() if line.startswith("=;")})

    def env_b(self):
        return [f"{k}={v}" for k, v in self.avahi[B].env.items()]

    def wait_announced(self, expected, limit=5.0):
        deadline = time.monotonic() + limit
        while (found := self.announced()) != expected and time.monotonic() < deadline:
            time.sleep(0.2)
        return found

    def test_1_each_copy_announces_itself_named_after_its_host_on_port_7(self):
        # A publish takes about a second to be established.
        self.assertEqual(self.wait_announced(COPIES), COPIES)

    def test_2_lists_hold_local_and_each_host_once(self):
        self.wait_announced(COPIES)
        lists = services.netlist(self.net, self.net.host(B), "lists", env=self.avahi[B].env)
        self.assertEqual(lists["domains"], [["local", 0]], "no SMB workgroup here")
        # qb-c has both services: it is listed once. The asking host lists itself.
        self.assertEqual(sorted(lists["computers"]["local"]),
                         ["qb-a.local", "qb-b.local", "qb-c.local", "qb-d.local"])
        self.assertEqual(sorted(lists["programs"]["local"]),
                         ["qb-a.local", "qb-c.local", "qb-d.local"])
        self.assertTrue(all(s < BOUND for s in lists["seconds"]), lists["seconds"])

    def test_2b_the_picker_shows_who_runs_the_program_by_its_image(self):
        self.wait_announced(COPIES)
        driver = self.programs[D]
        mark = driver.mark()
        driver.command("picker")
        tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
        self.assertEqual(tree["nodes"],
                         [[0, "Computers running Quillbeacon"], [0, "Entire Network"], [1, "local"]])
        self.assertEqual(tree["images"], ["beacon", "network", "network"])
        mark = driver.mark()
        driver.command(f"choose {'local'.encode().hex()}")
        tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
        self.addCleanup(driver.command, "cancel")
        images = {text: image for (level, text), image in zip(tree["nodes"], tree["images"])
                  if level == 2}
        # The program's copies, this one among them, and a computer that only announces itself.
        self.assertEqual(images, {"qb-a.local": "beacon", "qb-b.local": "computer",
                                  "qb-c.local": "beacon", "qb-d.local": "beacon"}, tree)

    def test_3_a_send_to_the_picked_name_is_acknowledged(self):
        sent = services.netlist(self.net, self.net.host(B), "send", "qb-a.local",
                                env=self.avahi[B].env)
        self.assertEqual(sent["address"], "10.207.0.1")
        self.assertTrue(sent["echoed"])

    def test_4_the_announcement_ends_with_the_program(self):
        self.programs[C].process.terminate()
        self.assertEqual(self.programs[C].wait(timeout=10), 0)
        left = [copy for copy in COPIES if copy[0] != "qb-c"]
        self.assertEqual(self.wait_announced(left), left)


class HostRenamed(unittest.TestCase):
    """The host's name changes while the program runs, as it does when the user renames the
    computer or the daemon finds its name taken. The picker takes a copy's service name for its
    host's, so the copy must announce itself under the new name."""

    def test_the_announcement_follows_the_host_name(self):
        with netns.Network(hosts=2) as net:
            copy, asker = 1, 2
            avahi = {copy: services.AvahiHost(net, net.host(copy), "qb-x"),
                     asker: services.AvahiHost(net, net.host(asker), "qb-z")}
            for daemon in avahi.values():
                daemon.wait_ready()
            net.start_program(net.host(copy), netns.program_path(), env=avahi[copy].env)
            avahi[asker].wait_announced("_quillbeacon._udp", ["qb-x"])

            net.run(net.host(copy), "env", *[f"{k}={v}" for k, v in avahi[copy].env.items()],
                    "avahi-set-host-name", "qb-y", check=True, timeout=10)
            deadline = time.monotonic() + 10
            while (found := avahi[asker].announced("_quillbeacon._udp")) != {"qb-y"} and \
                    time.monotonic() < deadline:
                time.sleep(0.2)
            self.assertEqual(found, {"qb-y"})
            lists = services.netlist(net, net.host(asker), "lists", env=avahi[asker].env)
            self.assertEqual(lists["computers"]["local"], ["qb-y.local"])
            sent = services.netlist(net, net.host(asker), "send", "qb-y.local",
                                    env=avahi[asker].env)
            self.assertEqual((sent["address"], sent["echoed"]),
                             (netns.Network.address(copy), True))


class NonAsciiHostName(unittest.TestCase):
    """A computer called Büro-Rechner. Avahi gives its name in DNS escapes, B\\195\\188ro-Rechner:
    its copy must announce itself by the name as written, and the picker list it, put it in the
    host box and send to it so."""

    NAME = "Büro-Rechner"

    def test_the_name_is_read_as_written_everywhere(self):
        with netns.Network(hosts=2) as net:
            copy, asker = 1, 2
            avahi = {copy: services.AvahiHost(net, net.host(copy), self.NAME),
                     asker: services.AvahiHost(net, net.host(asker), "qb-z")}
            for daemon in avahi.values():
                daemon.wait_ready()
            net.start_program(net.host(copy), netns.program_path(), env=avahi[copy].env)
            # avahi-browse's parsable lines escape a name's bytes beyond ASCII once: a name
            # that was itself escaped would show its backslashes escaped again.
            escaped = "".join(c if c.isascii() else "".join(f"\\{b:03d}" for b in c.encode())
                              for c in self.NAME)
            avahi[asker].wait_announced("_quillbeacon._udp", [escaped], limit=10)

            driver = net.start_driver(net.host(asker), env=avahi[asker].env)
            driver.wait_ready()
            tree = None
            for command in ["picker", f"choose {'local'.encode().hex()}"]:
                mark = driver.mark()
                driver.command(command)
                tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
            host = f"{self.NAME}.local"
            self.assertIn([2, host], tree["nodes"])
            driver.command(f"choose {host.encode().hex()}")
            driver.command("ok")
            self.assertEqual(driver.host(), host)
            self.assertEqual(driver.send_result(1, "-", "grüß dich"), f"Send To {host} Success")


class SameDomainTwice(unittest.TestCase):
    """A DNS-SD browse domain and a Windows domain of one name: host 1 (the driver) browses
    "corp.example", where host 2's copy announces itself; host 3 is a Windows domain member
    (wsdd) of "CORP.example". One node must hold both, each computer with its own image."""

    def test_one_node_holds_the_computers_of_both(self):
        with netns.Network(hosts=3) as net:
            avahi = {1: services.AvahiHost(net, net.host(1), "qb-p", browse_domains=["corp.example"]),
                     2: services.AvahiHost(net, net.host(2), "qb-q", domain="corp.example")}
            wsdd = services.WsddHost(net, net.host(3), "WINBOX", domain="CORP.example")
            for daemon in (*avahi.values(), wsdd):
                daemon.wait_ready()
            program = net.start_program(net.host(2), netns.program_path(), env=avahi[2].env)
            net.wait_until_echoing(program, net.host(1), netns.Network.address(2))
            deadline = time.monotonic() + 20
            env = [f"{k}={v}" for k, v in avahi[1].env.items()]
            while "qb-q" not in net.run(net.host(1), "env", *env, "avahi-browse", "-ptk", "-d",
                                        "corp.example", "_quillbeacon._udp", timeout=20,
                                        text=True).stdout:
                self.assertLess(time.monotonic(), deadline, "qb-q never announced")
                time.sleep(0.5)
            driver = net.start_driver(net.host(1), env=avahi[1].env)
            driver.wait_ready()
            for command in ["picker", f"choose {'corp.example'.encode().hex()}"]:
                mark = driver.mark()
                driver.command(command)
                tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
            domains = [text for level, text in tree["nodes"] if level == 1]
            self.assertEqual([d for d in domains if d.lower() == "corp.example"], ["corp.example"],
                             tree)
            at = tree["nodes"].index([1, "corp.example"])
            inside = []
            for (level, text), image in zip(tree["nodes"][at + 1:], tree["images"][at + 1:]):
                if level < 2:
                    break
                inside.append((text, image))
            self.assertEqual(sorted(inside), [("qb-q.corp.example", "beacon"),
                                              ("winbox", "computer")], tree)


class SilentNameServer(unittest.TestCase):
    """The asker's name server never answers, as one out of reach: the system's resolver, with
    no mDNS module, sends ".local" names to it and takes longer than the bound to give up. Host 3
    holds the name server's port and reads nothing."""

    def test_local_names_come_from_avahi_within_the_bound(self):
        with netns.Network(hosts=3) as net:
            copy, asker, silent = 1, 2, 3
            address = netns.Network.address
            net.hold_port(net.host(silent), address(silent), 53)
            etc = netns.NETNS_ETC / net.host(asker)
            (etc / "resolv.conf").write_text(f"nameserver {address(silent)}\n")
            (etc / "nsswitch.conf").write_text("hosts: files dns\n")
            # A ".local" name that only the hosts file knows, as a site's own names may be.
            (etc / "hosts").write_text(f"127.0.0.1 localhost\n{address(copy)} site-copy.local\n")
            avahi = {copy: services.AvahiHost(net, net.host(copy), "qb-s"),
                     asker: services.AvahiHost(net, net.host(asker), "qb-t")}
            for daemon in avahi.values():
                daemon.wait_ready()
            program = net.start_program(net.host(copy), netns.program_path(), env=avahi[copy].env)
            net.wait_until_echoing(program, net.host(asker), address(copy))

            for name in ("qb-s.local", "site-copy.local"):  # Avahi's; the hosts file's
                sent = services.netlist(net, net.host(asker), "send", name, env=avahi[asker].env)
                print(f"silent name server: {name} took {sent['seconds']:.2f} s", file=sys.stderr)
                self.assertEqual((sent["address"], sent["echoed"]), (address(copy), True), name)
                self.assertLess(sent["seconds"], 1.0, f"{name}: the first answer is taken")
            sent = services.netlist(net, net.host(asker), "send", "nobody.local",
                                    env=avahi[asker].env)
            print(f"silent name server: nobody.local took {sent['seconds']:.2f} s", file=sys.stderr)
            self.assertIsNone(sent["address"])
            self.assertLess(sent["seconds"], BOUND + 0.2)


class NoDaemon(unittest.TestCase):
    def test_lists_are_empty_at_once_and_mdns_names_unknown(self):
        with netns.Network(hosts=1) as net, tempfile.TemporaryDirectory() as home:
            # No bus, no Avahi, no master browser; the system's smb.conf, no user's.
            env = {"DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={home}/no-bus", "HOME": home}
            lists = services.netlist(net, net.host(1), "lists", env=env)
            self.assertEqual(lists["domains"], [])
            self.assertLess(lists["seconds"][0], BOUND)
            print(f"no daemon: the domain list took {lists['seconds'][0]:.2f} s", file=sys.stderr)
            sent = services.netlist(net, net.host(1), "send", "nobody.local", env=env)
            self.assertIsNone(sent["address"])
            self.assertLess(sent["seconds"], 1.0)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
