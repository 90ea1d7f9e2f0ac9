# SPDX-License-Identifier: GPL-3.0-or-later
"""A raw peer floods while the main thread is held busy (the driver's `busy` command blocks it,
as a slow call would): what waits for the main thread stays within its bound, the excess is
dropped unanswered, and every message that was acknowledged is in the log afterwards.

Hosts: 1 the test driver; 2 the raw peer, which sends DATAGRAMS datagrams of 8192 bytes as fast
as its socket takes them, far more than the bound holds.
"""

import sys
import threading
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import rawpeer  # noqa: E402

RECEIVER, PEER = 1, 2
BUSY_MS = 4000
DATAGRAMS = 12000  # 98 MB
SIZE = 8192
BOUND = 16 << 20  # UdpServer::MaxWaitingBytes
# What the run may need besides: the listener's buffers, the log's rows, allocator slack.
FIXED_OVERHEAD = 16 << 20


class Backlog(unittest.TestCase):
    def test_a_flood_while_the_main_thread_is_busy_is_bounded_and_all_acknowledged_is_logged(self):
        net = netns.Network(hosts=2)
        self.addCleanup(net.close)
        receiver = net.start_driver(net.host(RECEIVER))
        address = receiver.wait_ready()
        net.wait_until_echoing(receiver, net.host(PEER), address)
        probes = len(receiver.log())
        rss_before, _ = netns.memory(receiver.process.pid)

        busy = threading.Thread(target=receiver.command, args=(f"busy {BUSY_MS}",),
                                kwargs={"timeout": BUSY_MS / 1000 + 10})
        busy.start()
        # From an address of its own for each 8 (rawpeer.BOUND), as an office of computers sends.
        sources = net.many_addresses(PEER, -(-DATAGRAMS // rawpeer.BOUND))
        report = net.burst(net.host(PEER), {
            "addresses": sources, "target": address, "count": DATAGRAMS, "size": SIZE,
            "seconds": BUSY_MS / 1000 + 3})(timeout=BUSY_MS / 1000 + 30)
        busy.join()
        acked = report["acked"]
        # Measured before the log is read: the driver's reply holds it all as text.
        deadline = time.monotonic() + 30
        while receiver.stats()["entries"] < probes + len(acked) and time.monotonic() < deadline:
            time.sleep(0.1)
        _, rss_highest = netns.memory(receiver.process.pid)
        log = receiver.log()[probes:]
        print(f"\nbacklog: {len(acked)} of {DATAGRAMS} acknowledged (sent in "
              f"{report['sent_seconds']:.2f} s), {len(log)} logged; RSS {rss_before >> 10} kB "
              f"before, {rss_highest >> 10} kB at most", file=sys.stderr)

        self.assertEqual(report["unexpected"], 0)
        logged = [int(datagram[1:9]) for sender, datagram in log]
        self.assertEqual([(sender, datagram) for sender, datagram in log],
                         [(sources[seq // rawpeer.BOUND], rawpeer.burst_datagram(seq, SIZE))
                          for seq in logged])
        self.assertEqual(sorted(logged), sorted(acked),
                         "acknowledged exactly what is logged, each once")
        self.assertLess(len(acked), DATAGRAMS / 2, "the excess is dropped unanswered")
        self.assertLessEqual(rss_highest - rss_before, BOUND + FIXED_OVERHEAD)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
