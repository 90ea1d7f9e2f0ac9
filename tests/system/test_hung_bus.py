# SPDX-License-Identifier: GPL-3.0-or-later
"""A D-Bus system bus that accepts connections and never answers (hung_bus.HungBus), and an Avahi
daemon that stops answering on a live private bus (services.AvahiHost.pause): every call into
D-Bus or Avahi waits then. None of that may hold the program up: it starts as fast as without a
bus and acknowledges at once, SIGTERM ends it within 2 s in every state, a send to a ".local"
name fails within the lookup's 3 s, and asking the picker again and again piles up no threads.

The program, or the test driver where its notices and picker matter, runs in host 2
(10.207.0.2); peers run in host 1.
"""

import os
import signal
import statistics
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import hung_bus  # noqa: E402
import netns  # noqa: E402
import services  # noqa: E402
import xdesk  # noqa: E402

PEER, PROGRAM = 1, 2
PROGRAM_ADDRESS = netns.Network.address(PROGRAM)
STARTS = 3  # starts of each kind; their medians are compared
WINDOW = 2.0  # seconds from the start to the window
FIRST_ACK = 0.150  # seconds from the start to the first acknowledgement
ENDS = 2.0  # seconds from SIGTERM to the end
BOUND = 3.0  # seconds that a ".local" lookup or one question of the picker may take
GREETING = 5.0  # seconds that the system bus may take to greet a new connection
FIRST_ANSWER = 1.5  # seconds to the picker's first answer without a bus: well below BOUND
SLACK = 0.5  # for an answer to reach the test
REFRESHES = 1.2  # seconds: more than two refreshes of the address watcher
HISTORY = b"10.207.0.2\r\n"
ROOT = "Entire Network"  # the English catalog's words for the picker's root
COPIES = "Computers running Quillbeacon"  # the node above it


def end_with_sigterm(program):
    """(exit status, seconds from SIGTERM to the end); (None, None) when it did not end within
    10 s."""
    program.process.send_signal(signal.SIGTERM)
    sent = time.monotonic()
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        return None, None
    return status, time.monotonic() - sent


def threads(program):
    return len(os.listdir(f"/proc/{program.process.pid}/task"))


class StartsAndEnds(unittest.TestCase):
    """The program itself on X (no tray: its window stays shown)."""

    @classmethod
    def setUpClass(cls):
        cls.net = netns.Network(hosts=2)
        cls.addClassCleanup(cls.net.close)
        cls.bus = hung_bus.HungBus()
        cls.addClassCleanup(cls.bus.close)
        cls.desk = xdesk.Desktop()
        cls.addClassCleanup(cls.desk.close)

    def start_and_end(self, env):
        """Starts the program; returns the seconds to its window and to its first
        acknowledgement, and how SIGTERM ended it."""
        echoed_at = self.net.probe(self.net.host(PEER), PROGRAM_ADDRESS, limit=5)
        started = time.monotonic()
        program = self.net.start_program(self.net.host(PROGRAM), netns.program_path(),
                                         env={**self.desk.env(), **env})
        pid = program.process.pid

        def shown():
            return [w for w in self.desk.search("--pid", pid, "--class", "Quillbeacon")
                    if self.desk.top_level(w) and self.desk.viewable(w)]
        window = xdesk.wait_for(shown, limit=5, step=0.01) and time.monotonic() - started
        ack = echoed_at()
        time.sleep(max(0.0, started + REFRESHES - time.monotonic()))
        status, ended = end_with_sigterm(program)
        written = program.workdir / "iphist.dat"
        history = written.read_bytes() if written.exists() else None
        said = program.stderr().decode(errors="replace")
        program.stop()
        return {"window": window or None, "ack": ack and ack - started, "status": status,
                "ended": ended, "history": history, "stderr": said}

    def test_window_first_acknowledgement_and_end_as_fast_as_without_a_bus(self):
        kinds = {"no bus": {}, "hung bus": {"DBUS_SYSTEM_BUS_ADDRESS": self.bus.address}}
        seen = {kind: [] for kind in kinds}
        for _ in range(STARTS):
            for kind, env in kinds.items():
                seen[kind].append(self.start_and_end(env))
        print(f"starts: {seen}", file=sys.stderr)
        for kind, starts in seen.items():
            with self.subTest(kind):
                for start in starts:
                    self.assertIsNotNone(start["window"], f"no window: {start}")
                    self.assertLess(start["window"], WINDOW, start)
                    self.assertIsNotNone(start["ack"], f"no acknowledgement: {start}")
                    self.assertEqual(start["status"], 0, start)
                    self.assertLess(start["ended"], ENDS, start)
                    self.assertEqual(start["history"], HISTORY, start)
                self.assertLess(statistics.median(s["ack"] for s in starts), FIRST_ACK)
        # As fast as without a bus, give or take the noise of a shared machine.
        for figure in ("window", "ack"):
            self.assertLess(statistics.median(s[figure] for s in seen["hung bus"]),
                            statistics.median(s[figure] for s in seen["no bus"]) + 0.05, figure)


class Driven(unittest.TestCase):
    """The test driver, whose notices and picker the test sees, with a bus or daemon that hangs."""

    def hung_bus(self, **kind):
        bus = self.bus = hung_bus.HungBus(**kind)
        self.addCleanup(bus.close)
        return {"DBUS_SYSTEM_BUS_ADDRESS": bus.address}

    def silent_daemon(self):
        """A live bus and Avahi daemon for the driver's host; pause() it to make it silent."""
        avahi = services.AvahiHost(self.net, self.net.host(PROGRAM), "qb-b")
        avahi.wait_ready()
        return avahi

    def start(self, env, *args):
        driver = self.net.start_driver(self.net.host(PROGRAM), *args, env=env)
        driver.wait_ready()
        return driver

    def wait_announced(self, avahi):
        """Until the driver's own service is announced: its connection to the daemon is up."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            done = self.net.run(self.net.host(PROGRAM), "env",
                                *[f"{k}={v}" for k, v in avahi.env.items()], "avahi-browse",
                                "-prtk", "_quillbeacon._udp", timeout=10, text=True)
            if any(line.startswith("=;") for line in done.stdout.splitlines()):
                return
            time.sleep(0.2)
        self.fail("the driver never announced itself")

    def test_sigterm_ends_it_within_2_s_in_every_state(self):
        def notice_open(driver):
            self.net.peer(self.net.host(PEER), [(0, PROGRAM_ADDRESS, 7, b"0look")],
                          stop_on=(0, b"0look"))
            driver.wait_event("notice", where=lambda e: e["text"].startswith("From "))

        def send_waiting(driver):  # to an address nobody has: a closed port would refuse at once
            mark = driver.send(1, netns.Network.address(99), "anyone there?")
            time.sleep(0.3)
            self.assertNotIn("notice", [e["event"] for e in driver.events[mark:]])

        def lookup_running(driver):
            mark = driver.send(1, "nobody.local", "anyone there?")
            time.sleep(0.5)
            self.assertNotIn("notice", [e["event"] for e in driver.events[mark:]])

        def picker_asking(driver):
            mark = driver.mark()
            driver.post("picker")
            time.sleep(0.5)
            self.assertNotIn("tree", [e["event"] for e in driver.events[mark:]])

        states = [("idle", "hung bus", lambda driver: None),
                  ("a notice open", "hung bus", notice_open),
                  ("a send waiting", "hung bus", send_waiting),
                  ("a .local lookup running", "hung bus", lookup_running),
                  ("the picker asking", "hung bus", picker_asking),
                  ("the picker asking", "daemon not answering", picker_asking)]
        for name, fixture, enter in states:
            with self.subTest(name, fixture=fixture), netns.Network(hosts=2) as self.net:
                if fixture == "hung bus":
                    driver = self.start(self.hung_bus(), "--leave-notices")
                else:
                    avahi = self.silent_daemon()
                    driver = self.start(avahi.env, "--leave-notices")
                    self.wait_announced(avahi)
                    avahi.pause()
                time.sleep(max(0.0, driver.started + REFRESHES - time.monotonic()))
                enter(driver)
                status, seconds = end_with_sigterm(driver)
                print(f"{name}, {fixture}: ended with {status} after {seconds} s",
                      file=sys.stderr)
                self.assertEqual(status, 0)
                self.assertLess(seconds, ENDS)
                self.assertEqual((driver.workdir / "iphist.dat").read_bytes(), HISTORY)

    def test_a_send_to_a_local_name_fails_within_the_lookup_bound(self):
        for name in ("hung bus", "daemon not answering"):
            with self.subTest(name), netns.Network(hosts=2) as self.net:
                if name == "hung bus":
                    driver = self.start(self.hung_bus())
                else:
                    avahi = self.silent_daemon()
                    driver = self.start(avahi.env)
                    self.wait_announced(avahi)
                    avahi.pause()
                mark = driver.send(1, "nobody.local", "anyone there?")
                sent = time.monotonic()
                notice = driver.wait_event("notice", mark, timeout=30)
                seconds = time.monotonic() - sent
                print(f"{name}: {notice['text']!r} after {seconds:.2f} s", file=sys.stderr)
                self.assertEqual(notice["text"],
                                 "Send To nobody.local Fail !\r\nThe name was not found.")
                self.assertLess(seconds, BOUND + SLACK)

    def test_the_system_bus_greeting_ends_by_its_bound(self):
        """A bus that never answers is given up 5 s after it took the connection, and one whose
        queue is full at once, so that the picker's first question is answered at once, as
        without a bus; a greeting that ignored its bound would hold the connection for good."""
        with self.subTest("queue full"), netns.Network(hosts=2) as self.net:
            driver = self.start(self.hung_bus(full=True))
            tree, seconds = self.answer(driver, "picker")
            print(f"full system bus: the picker's first answer after {seconds:.2f} s",
                  file=sys.stderr)
            self.assertEqual(tree, [[0, COPIES], [0, ROOT]])
            self.assertLess(seconds, FIRST_ANSWER, "answered as without a bus")
        with self.subTest("silent"), netns.Network(hosts=2) as self.net:
            driver = self.start(self.hung_bus())
            connected = time.monotonic()  # the greeting started before the window was ready
            while self.bus.closed_by_clients() == 0 and time.monotonic() - connected < 20:
                time.sleep(0.05)
            closed = self.bus.closed_by_clients() and time.monotonic() - connected
            print(f"silent system bus: given up after "
                  f"{f'{closed:.2f} s' if closed else 'more than 20 s'}", file=sys.stderr)
            self.assertTrue(closed, "the connection was never given up")
            self.assertLess(closed, GREETING + SLACK)

    def answer(self, driver, command, limit=BOUND + SLACK):
        """Runs a picker command; returns the tree once it is in, and the seconds it took."""
        mark = driver.mark()
        asked = time.monotonic()
        driver.command(command)
        tree = driver.wait_event("tree", mark, timeout=30)["nodes"]
        seconds = time.monotonic() - asked
        self.assertLess(seconds, limit, f"{command}: {tree}")
        return tree, seconds

    def test_asking_the_picker_again_and_again_piles_up_no_threads(self):
        choose = {name: f"choose {name.encode().hex()}" for name in (ROOT, "local", COPIES)}
        for name in ("hung bus", "daemon not answering"):
            with self.subTest(name), netns.Network(hosts=2) as self.net:
                avahi = None if name == "hung bus" else self.silent_daemon()
                driver = self.start(self.hung_bus() if avahi is None else avahi.env)
                before = threads(driver)
                tree, _ = self.answer(driver, "picker")
                if avahi:
                    self.assertIn([1, "local"], tree)
                    avahi.pause()
                    commands = [choose[ROOT], choose["local"], choose[COPIES]] * 8 + ["refresh"] * 4
                else:
                    self.assertEqual(tree, [[0, COPIES], [0, ROOT]])
                    commands = ["refresh", choose[COPIES]] * 6
                counts, times = [threads(driver)], []
                for command in commands:
                    times.append((command, round(self.answer(driver, command)[1], 2)))
                    counts.append(threads(driver))
                print(f"{name}: threads {before} before, then {counts}; answers took {times}",
                      file=sys.stderr)
                self.assertLessEqual(max(counts) - before, 6, counts)
                if avahi:
                    # Only the first question waits for the daemon that went silent.
                    for node in ("local", COPIES):
                        asked = [seconds for command, seconds in times if command == choose[node]]
                        self.assertLess(max(asked[1:]), 1.0, times)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    xdesk.exit_unless_runnable()
    unittest.main()
