# SPDX-License-Identifier: GPL-3.0-or-later
"""The log's memory under a flood of the longest messages from many ports: the oldest entries'
bytes are dropped beyond the log's budget, every acknowledged message keeps its entry, and the
program's highest RSS stays far below what the whole flood's bytes would need.

Hosts: 1 the test driver, which shows its window and takes no notice of what arrives; 2 a peer
that sends 8192-byte datagrams from 4096 addresses as fast as they go for 15 seconds, each 8 at
a time (the listener answers one address and port only 8 times in a row, and one address 32
times whatever its ports: 200 ports of one address flooding on and on would be refused after 32
and never fill the log).
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

RECEIVER, PEER = 1, 2
ADDRESSES = 4096
SIZE = 8192
SECONDS = 15
BUDGET = 256 << 20  # ReceivedLog::DefaultBodyBudget ...
STORAGE = 32  # ... which counts each datagram kept with this much besides its bytes
HIGHEST_RSS = 600 << 20
DROPPED_TEXT = "(The text of this message was dropped to make room for newer ones.)\n"


class LogBound(unittest.TestCase):
    def test_a_long_flood_keeps_the_newest_bytes_every_entry_and_bounded_memory(self):
        net = netns.Network(hosts=2)
        self.addCleanup(net.close)
        receiver = net.start_driver(net.host(RECEIVER))
        address = receiver.wait_ready()
        net.wait_until_echoing(receiver, net.host(PEER), address)
        probes = receiver.stats()["entries"]

        sources = net.many_addresses(PEER, ADDRESSES)
        report = net.spray(net.host(PEER), {
            "addresses": sources, "target": address, "size": SIZE,
            "seconds": SECONDS})(timeout=SECONDS + 30)
        # The listener answers before the main thread logs.
        deadline = time.monotonic() + 60
        while (stats := receiver.stats())["entries"] < probes + report["answered"] \
                and time.monotonic() < deadline:
            time.sleep(0.2)
        rss, rss_highest = netns.memory(receiver.process.pid)
        print(f"\nlog bound: {report['sent']} sent from {ADDRESSES} addresses in {SECONDS} s, "
              f"{report['answered']} answered; {stats['entries']} entries, {stats.get('dropped')} "
              f"without their bytes, {stats['bytes']} bytes kept; RSS {rss >> 10} kB, "
              f"{rss_highest >> 10} kB at most", file=sys.stderr)

        self.assertEqual(report["unexpected"], 0)
        self.assertGreater(report["answered"] * SIZE, 2 * BUDGET, "the flood outgrew the budget")
        # Every acknowledged message has its entry. An echo lost on its way back (the peer's
        # queues under a loaded machine) leaves an entry its peer did not count: rare, never more.
        unseen_echoes = stats["entries"] - (probes + report["answered"])
        self.assertGreaterEqual(unseen_echoes, 0, "every acknowledged message has its entry")
        self.assertLessEqual(unseen_echoes, report["answered"] // 10000)
        self.assertLess(rss_highest, HIGHEST_RSS)
        # Filled to within one message of the budget, and counted as the bytes really kept.
        kept = stats["entries"] - stats["dropped"]
        self.assertEqual(stats["kept_bytes"], stats["bytes"] + STORAGE * kept)
        self.assertGreater(stats["kept_bytes"], BUDGET - SIZE - STORAGE)
        self.assertLessEqual(stats["kept_bytes"], BUDGET)

        # The oldest went first: the entries on either side of the boundary.
        dropped = stats["dropped"]
        around = receiver.command(f"log {dropped - 2} 4", timeout=30)["entries"]
        self.assertEqual([e.get("dropped", False) for e in around], [True, True, False, False])
        self.assertEqual([len(e["hex"]) // 2 for e in around], [0, 0, SIZE, SIZE])
        self.assertLessEqual({e["sender"] for e in around}, set(sources))

        # The viewer says so for a dropped entry and shows a kept one.
        receiver.select(dropped - 1)
        self.assertEqual(receiver.viewer(), DROPPED_TEXT)
        receiver.select(dropped)
        self.assertEqual(receiver.viewer(), bytes.fromhex(around[2]["hex"])[1:].decode() + "\n")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
