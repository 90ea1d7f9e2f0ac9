# SPDX-License-Identifier: GPL-3.0-or-later
"""The picker opened and cancelled 50 times at the sanitized window while a Windows computer
(wsdd in host 1) answers its WS-Discovery scans: each opening scans afresh while the scans of the
openings before it may still run, at seeded random moments of their course; some openings choose
the workgroup first, whose computers come from the newest scan. At the end the window is closed
with scans and listings still under way, which the end of the program must not pull from under
them. No sanitizer report, and the window answers throughout.
"""

import random
import re
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import services  # noqa: E402

WINDOWS, ASKER = 1, 2
OPENINGS = 50
SANITIZER_ENV = {"ASAN_OPTIONS": "malloc_context_size=8", "UBSAN_OPTIONS": "print_stacktrace=1",
                 "LSAN_OPTIONS": f"suppressions={netns.HERE / 'lsan-samba.supp'}"}
SANITIZER_REPORT = re.compile(rb"Sanitizer|runtime error:")


class OpenedAndCancelled(unittest.TestCase):
    def test_fifty_openings_while_scans_run(self):
        with netns.Network(hosts=2) as net:
            wsdd = services.WsddHost(net, net.host(WINDOWS), "WINBOX", workgroup="TESTGROUP")
            wsdd.wait_ready()
            net.run(net.host(ASKER), "ip", "link", "set", "eth0", "multicast", "on", check=True)
            driver = net.start_driver(net.host(ASKER), env=SANITIZER_ENV)
            driver.wait_ready(timeout=30)
            chance = random.Random(27)
            listed = 0
            for opening in range(OPENINGS):
                mark = driver.mark()
                self.open_picker(driver)
                if chance.random() < 0.25:
                    tree = driver.wait_event("tree", mark, timeout=10)
                    if [1, "TESTGROUP"] in tree["nodes"]:
                        listed += 1
                        driver.command(f"choose {'TESTGROUP'.encode().hex()}")
                time.sleep(chance.uniform(0, 0.6))
                driver.command("cancel")
                self.assertEqual(driver.command("ping")["reply"], "pong", f"opening {opening}")
            self.assertGreater(listed, 0, "the Windows computer was found")
            self.open_picker(driver)
            driver.command("cancel")
            status = driver.quit()
            stderr = driver.stderr()
            self.assertIsNone(SANITIZER_REPORT.search(stderr),
                              stderr.decode(errors="replace")[-6000:])
            self.assertEqual(status, 0)

    def open_picker(self, driver):
        """Presses "..." once the picker of the opening before has gone."""
        deadline = time.monotonic() + 5
        while True:
            try:
                return driver.command("picker")
            except AssertionError:  # still closing
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.02)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
