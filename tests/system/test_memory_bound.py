# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's resident memory under the fastest flood this machine can forge, for longer than
the log takes to fill: it levels off under the bound that the user's guide states, whatever
arrives. Forged datagrams come from a million addresses that each send 8 from each of 4 ports
(one in four below 1024, logged without an answer), now and then from the receiver's own address,
mostly short and some of 8192 bytes: as many as the answer bounds let through, so that the log's
texts reach their budget within seconds and its entries theirs within the first half of the run.
RSS is sampled twice a second; the slope of its second half is printed, and must be flat.

Hosts: 1 the test driver (the real window); 2..5 forgers, each with a /12 of source addresses
that host 1 routes to it (the forger drops the answers: it forwards nothing).
"""

import os
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

RECEIVER = 1
FORGERS = (2, 3, 4, 5)
SECONDS = float(os.environ.get("QUILLBEACON_MEMORY_SECONDS", "70"))
BOUND = 600 << 20  # what the user's guide states: texts, entries, queues and the program itself
MAX_ENTRIES = 2097152  # ReceivedLog::DefaultMaxEntries
FLAT = 1 << 20  # bytes a second that the second half may still grow by (allocator slack)


def slope(samples):
    """Least-squares growth of (seconds, bytes) samples, in bytes a second."""
    n = len(samples)
    mean_t = sum(t for t, _ in samples) / n
    mean_b = sum(b for _, b in samples) / n
    spread = sum((t - mean_t) ** 2 for t, _ in samples)
    return sum((t - mean_t) * (b - mean_b) for t, b in samples) / spread


class MemoryBound(unittest.TestCase):
    def test_the_fastest_flood_levels_off_under_the_bound(self):
        net = netns.Network(hosts=1 + len(FORGERS))
        self.addCleanup(net.close)
        receiver_ns = net.host(RECEIVER)
        for setting in ("net.ipv4.conf.all.accept_local=1", "net.ipv4.conf.eth0.accept_local=1",
                        "net.ipv4.conf.all.rp_filter=0", "net.ipv4.conf.eth0.rp_filter=0"):
            net.run(receiver_ns, "sysctl", "-q", "-w", setting, check=True)
        firsts = {k: f"10.{64 + 16 * i}" for i, k in enumerate(FORGERS)}
        for k, first in firsts.items():
            netns.ip("-n", receiver_ns, "route", "add", f"{first}.0.0/12", "via", net.address(k))
        receiver = net.start_driver(receiver_ns)
        address = receiver.wait_ready(timeout=30)
        net.wait_until_echoing(receiver, net.host(FORGERS[0]), address)
        pid = receiver.process.pid
        rss_before, _ = netns.memory(pid)

        cpus = sorted(os.sched_getaffinity(0))
        waits = [net.forge_flood(net.host(k), {
            "target": address, "first": firsts[k], "own": address, "seconds": SECONDS,
            "seed": 1000 + k, "cpu": cpus[(i + 1) % len(cpus)]}) for i, k in enumerate(FORGERS)]
        started = time.monotonic()
        samples = []
        while time.monotonic() - started < SECONDS:
            samples.append((time.monotonic() - started, netns.memory(pid)[0]))
            time.sleep(0.5)
        reports = [wait(timeout=60) for wait in waits]
        _, rss_highest = netns.memory(pid)
        stats = receiver.stats()
        second_half = [s for s in samples if s[0] >= SECONDS / 2]
        growth = slope(second_half)
        sent = sum(r["sent"] for r in reports)
        print(f"\nmemory bound: {sent} forged in {SECONDS:g} s ({sent / SECONDS:.0f} a second) "
              f"from {sum(r['addresses'] for r in reports)} addresses; log {stats['entries']} "
              f"entries, {stats['removed']} removed, {stats['kept_bytes']} bytes kept; RSS "
              f"{rss_before >> 20} MB before, {samples[len(samples) // 2][1] >> 20} MB halfway, "
              f"{samples[-1][1] >> 20} MB at the end, {rss_highest >> 20} MB at most; slope "
              f"{slope(samples) / (1 << 20):.2f} MB/s over the run, {growth / (1 << 20):.3f} "
              f"MB/s over its second half", file=sys.stderr)

        self.assertTrue(receiver.running())
        self.assertGreater(stats["removed"], 0, "the flood filled the log")
        self.assertEqual(stats["entries"], MAX_ENTRIES)
        self.assertTrue(stats["removed_line"].endswith(" removed to make room."),
                        stats["removed_line"])
        self.assertLessEqual(rss_highest, BOUND)
        self.assertLess(growth, FLAT, "still growing")
        net.wait_until_echoing(receiver, net.host(FORGERS[0]), address)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
