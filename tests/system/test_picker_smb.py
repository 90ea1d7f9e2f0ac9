# SPDX-License-Identifier: GPL-3.0-or-later
"""The computer picker's SMB side with real Samba daemons: host 1 is the master browser of
workgroup QBGROUP, host 2 a member; host 3 asks, through the netlist helper and the real window,
with a client configuration that browses by broadcast. The browse list takes about 25 s to form.
The servers' names are NetBIOS names, which only a NetBIOS name query resolves (the hosts'
resolver knows nothing of them): a pick must give the address the segment answers for each.
"""

import shutil
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

WORKGROUP = "QBGROUP"
SERVERS = ["QBMASTER", "QBMEMBER"]
FORMING = 90  # seconds the browse list may take to form
BOUND = 3.0  # seconds that one enumeration may take


class BrowseList(unittest.TestCase):
    def test_lists_hold_the_workgroup_and_its_servers(self):
        net = netns.Network(hosts=3)
        self.addCleanup(net.close)
        services.SambaHost(net, net.host(1), SERVERS[0], WORKGROUP, master=True)
        services.SambaHost(net, net.host(2), SERVERS[1], WORKGROUP)
        home = services.smb_client_home(WORKGROUP)
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        env = {"HOME": str(home), "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={home}/no-bus"}

        deadline = time.monotonic() + FORMING
        while True:
            lists = services.netlist(net, net.host(3), "lists", env=env)
            self.assertTrue(all(s < BOUND for s in lists["seconds"]), lists["seconds"])
            if sorted(lists["computers"].get(WORKGROUP, [])) == SERVERS:
                break
            self.assertLess(time.monotonic(), deadline, f"the browse list never formed: {lists}")
            time.sleep(2)
        self.assertEqual(lists["domains"], [[WORKGROUP, 1]], "the SMB provider comes second")
        self.assertEqual(dict(zip(lists["computers"][WORKGROUP], lists["hosts"][WORKGROUP])),
                         {"QBMASTER": "10.207.0.1", "QBMEMBER": "10.207.0.2"})
        sent = services.netlist(net, net.host(3), "send", "QBMEMBER", env=env)
        self.assertIsNone(sent["address"], "the system's resolver knows the name after all")

        driver = net.start_driver(net.host(3), env=env)
        driver.wait_ready()
        for command in ["picker", f"choose {WORKGROUP.encode().hex()}"]:
            mark = driver.mark()
            driver.command(command)
            tree = driver.wait_event("tree", mark, timeout=BOUND + 2)
        self.assertIn([2, "QBMEMBER"], tree["nodes"], "listed by its name")
        tips = dict(zip(map(tuple, tree["nodes"]), tree["tips"]))
        self.assertEqual(tips[(2, "QBMEMBER")], "Choosing it puts 10.207.0.2 in Host.")
        driver.command(f"choose {'QBMEMBER'.encode().hex()}")
        driver.command("ok")
        self.assertEqual(driver.host(), "10.207.0.2")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
