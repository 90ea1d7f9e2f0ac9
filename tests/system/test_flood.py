# SPDX-License-Identifier: GPL-3.0-or-later
"""A hostile flood at the sanitized window: flood peers in hosts 2..5 send QUILLBEACON_FLOOD
datagrams in all (1,000,000 unless set) to the test driver in host 1, built with AddressSanitizer
and UBSan, which leaves its notices open as they stay when nobody is at the screen. The mix is
rawpeer.flood_datagram's: normal and immediate messages, 0, 8192, 8193 and 65507 bytes, zero
bytes inside, bytes invalid in the locale, markup, and messages from ports 7 and 1023.
"""

import os
import re
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import rawpeer  # noqa: E402

RECEIVER = 1
PEERS = (2, 3, 4, 5)
DATAGRAMS = int(os.environ.get("QUILLBEACON_FLOOD", "1000000"))
WINDOW = 32  # unanswered datagrams per peer
# Each peer's sending addresses, a socket on each: one address is answered only a few times in a
# row, whatever its ports. The privileged ports' datagrams come from the peer's own address.
ADDRESSES = 2048
MAX_WAITING_NOTICES = 100
# malloc_context_size: see "Fuzzing" in docs/TESTING.md. The quarantine holds freed memory back to
# catch late uses; it counts in RSS, so it is kept well below the log that RSS is compared with.
SANITIZER_ENV = {"ASAN_OPTIONS": "malloc_context_size=2:quarantine_size_mb=32",
                 "UBSAN_OPTIONS": "print_stacktrace=1"}
SANITIZER_REPORT = re.compile(rb"Sanitizer|runtime error:")
# What an entry may cost besides its bytes: the entry itself, its byte array's header and the
# sanitizer's red zones around both (about 160 bytes measured) ...
ENTRY_OVERHEAD = 256
# ... and what the run needs besides the log: the quarantine, the listener's buffers, caches.
FIXED_OVERHEAD = 96 << 20
LOGGED_KINDS = {"normal", "immediately", "zero bytes inside", "invalid in the locale", "markup",
                "8192 bytes", "from port 7", "from port 1023"}


def receive_buffer_errors(net, ns):
    """UDP datagrams that the kernel dropped in ns because a socket's buffer was full."""
    lines = net.run(ns, "cat", "/proc/net/snmp", text=True).stdout.splitlines()
    names, values = [line.split()[1:] for line in lines if line.startswith("Udp:")][:2]
    return int(values[names.index("RcvbufErrors")])


class Flood(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = net = netns.Network(hosts=1 + len(PEERS))
        cls.addClassCleanup(net.close)
        address = net.address(RECEIVER)
        receiver = net.start_driver(net.host(RECEIVER), "--leave-notices", env=SANITIZER_ENV)
        receiver.wait_ready(timeout=30)
        net.wait_until_echoing(receiver, net.host(PEERS[0]), address)
        probes = len(receiver.log())
        cls.rss_before, _ = netns.memory(receiver.process.pid)

        started = time.monotonic()
        share = DATAGRAMS // len(PEERS)
        cpus = sorted(os.sched_getaffinity(0))
        cls.peer_of = {}  # every address a peer sends from -> the peer's own
        for k in PEERS:
            cls.peer_of[net.address(k)] = net.address(k)
            cls.peer_of.update((a, net.address(k)) for a in net.many_addresses(k, ADDRESSES))
        waits = {net.address(k): net.flood(net.host(k), {
            "address": net.address(k), "target": address, "first": 0,
            "count": share + (DATAGRAMS % len(PEERS) if i == 0 else 0), "window": WINDOW,
            "addresses": net.many_addresses(k, ADDRESSES), "ack_timeout": 2.0, "max_seconds": 1200,
            "cpu": cpus[(i + 1) % len(cpus)]})
            for i, k in enumerate(PEERS)}
        cls.reports = {peer: wait(timeout=1500) for peer, wait in waits.items()}
        flood_seconds = time.monotonic() - started

        # The listener answers before the main thread logs: wait until the log has caught up.
        acked = sum(len(r["acked"]) for r in cls.reports.values())
        last, steady_since = -1, time.monotonic()
        give_up = steady_since + 300
        while time.monotonic() - steady_since < 1.0 and time.monotonic() < give_up:
            entries = receiver.stats()["entries"]
            if entries != last or entries < probes + acked:
                last, steady_since = entries, time.monotonic()
            time.sleep(0.2)
        cls.stats = receiver.stats()
        cls.rss_after, cls.rss_highest = netns.memory(receiver.process.pid)
        cls.buffer_errors = receive_buffer_errors(net, net.host(RECEIVER))

        log = []
        while len(log) < cls.stats["entries"]:
            log += receiver.log(len(log), 50000, timeout=120)
        cls.log = log[probes:]
        try:
            net.wait_until_echoing(receiver, net.host(PEERS[0]), address)
            cls.answers_after = True
        except RuntimeError:
            cls.answers_after = False
        cls.status = receiver.quit(timeout=120)  # the leak check runs at exit
        cls.stderr = receiver.stderr()

        sent = {}
        for report in cls.reports.values():
            for kind, n in report["sent"].items():
                sent[kind] = sent.get(kind, 0) + n
        cls.lost = sum(len(r["lost"]) for r in cls.reports.values())
        print(f"\nflood: {sum(sent.values())} datagrams in {flood_seconds:.1f} s from "
              f"{len(PEERS)} peers, window {WINDOW}; acknowledged {acked}, never acknowledged "
              f"{cls.lost}, logged {len(cls.log)}; log {cls.stats['bytes']} bytes in "
              f"{cls.stats['entries']} entries; RSS {cls.rss_before >> 10} kB before, "
              f"{cls.rss_after >> 10} kB after, {cls.rss_highest >> 10} kB at most; notices "
              f"waiting {cls.stats['waiting']}; whole run {time.monotonic() - started:.1f} s; "
              f"sent by kind {sent}", file=sys.stderr)

    def test_no_sanitizer_report(self):
        self.assertEqual(self.status, 0)
        self.assertIsNone(SANITIZER_REPORT.search(self.stderr),
                          self.stderr.decode(errors="replace")[-4000:])

    def test_reception_still_answers(self):
        self.assertTrue(self.answers_after)

    def test_answers_are_exact_echoes_never_to_a_privileged_port(self):
        self.assertEqual({p: (r["unexpected"], r["privileged"]) for p, r in self.reports.items()},
                         {p: (0, 0) for p in self.reports})

    def test_every_acknowledged_message_is_logged_in_order(self):
        # Each address's in the order it sent them; a peer's addresses are read by the
        # listener's threads side by side, so only each address keeps its order.
        numbers = {peer: [] for peer in self.reports}
        by_address = {}
        for sender, datagram in self.log:
            seq = int(datagram[1:9])
            kind, _, sent = rawpeer.flood_datagram(seq)
            if datagram != sent or kind not in LOGGED_KINDS:
                self.fail(f"entry from {sender}: {datagram[:40]!r}")
            numbers[self.peer_of[sender]].append(seq)
            by_address.setdefault(sender, []).append(seq)
        for sender, logged in by_address.items():
            self.assertTrue(all(a < b for a, b in zip(logged, logged[1:])),
                            f"{sender}: each once, in the order sent")
        for peer, report in self.reports.items():
            logged = numbers[peer]
            self.assertEqual(len(logged), len(set(logged)), f"{peer}: each once")
            missing = set(report["acked"]).difference(logged)
            self.assertFalse(missing, f"{peer}: acknowledged, not logged: {sorted(missing)[:20]}")

    def test_nothing_lost_to_a_full_socket_buffer(self):
        self.assertEqual((self.lost, self.buffer_errors), (0, 0))

    def test_notices_from_peers_wait_at_most_100(self):
        self.assertEqual(self.stats["waiting"], MAX_WAITING_NOTICES)

    def test_memory_stays_within_what_the_log_holds(self):
        allowed = self.stats["bytes"] + ENTRY_OVERHEAD * self.stats["entries"] + FIXED_OVERHEAD
        self.assertLessEqual(self.rss_highest - self.rss_before, allowed)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
