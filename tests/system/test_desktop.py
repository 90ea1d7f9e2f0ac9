# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on the desktops people have (desktops.py), each on a private session bus: a
StatusNotifierItem tray under Wayland (sway and waybar) and under X11 (lxqt-panel,
xfce4-panel), and an XEmbed tray under X11 (trayer) beside a live bus.

    test_desktop.py KIND [unittest arguments]   KIND: wayland, x11-sni, x11-xfce or x11-xembed

Each copy of the program runs in a host of its own (10.207.0.N); raw peers and Debian's inetd
echo service run in host 1. The built program itself is what the tray, CPU and hung-bus cases
run; the test driver (QuillbeaconDriver.cpp), the real window with its log and notices in
reach, is what the notice cases run, with its notices left open for the desktop to close.
"""

import signal
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import desktops  # noqa: E402
import hung_bus  # noqa: E402
import netns  # noqa: E402
import xdesk  # noqa: E402

KIND = sys.argv.pop(1) if len(sys.argv) > 1 and sys.argv[1] in desktops.KINDS else None
PEER = 1
address = netns.Network.address
PEER_ADDRESS = address(PEER)
STEADY = 0.4  # seconds a window must keep its state: several idle moments of the program
FRAME = 0.15  # seconds between frames of the animation
IDLE_SECONDS = 10.0  # each CPU figure is taken over this long
SETTLE = 1.0  # seconds after a change of state before its CPU is taken
CARET = 10.0  # seconds without input after which the caret stops blinking
IDLE_LIMIT = 0.1  # % of one core, program and bus daemon together, in every idle state
ANIMATION_LIMIT = 2.0  # the same while the icon is animated
FIRST_ACK_LIMIT = 0.150  # seconds from start to the first acknowledgement
APPEAR_LIMIT = 2.0  # seconds from start to the window or the tray icon
EXIT_LIMIT = 2.0  # seconds from SIGTERM to the end
LATE = 2.0  # seconds between the program's start and its desktop's tray, as at a login
ICON_LIMIT = 1.0  # seconds from a tray's arrival to the program's icon in it
ANSWER_LIMIT = 0.5  # seconds within which the window answers, whatever the bus does


class _OnTheDesktop(unittest.TestCase):
    hosts = 2
    tray_at_start = True
    scale = 1  # of sway's screen; under X11, Qt's scale factor for the program

    @classmethod
    def setUpClass(cls):
        scaled = {"scale": cls.scale} if cls.scale != 1 else {}
        cls.desk = desktops.DESKTOPS[KIND](tray=cls.tray_at_start, **scaled)
        cls.addClassCleanup(cls.desk.close)
        cls.net = netns.Network(hosts=cls.hosts)
        cls.addClassCleanup(cls.net.close)

    def diagnosis(self, program):
        logs = "".join(f"\n{name}: {text}" for name, text in self.desk.logs().items())
        return f"stderr {program.stderr().decode(errors='replace')!r}{logs}"

    def settles(self, pid, shown):
        """Whether the main window comes to that state and keeps it."""
        return xdesk.settles(lambda: self.desk.main_shown(pid) == shown, STEADY)

    def activate_to(self, pid, shown):
        self.desk.activate(pid)
        self.assertTrue(desktops.wait_for(lambda: self.desk.main_shown(pid) == shown, 3.0),
                        f"activated, the window is shown: {shown}")

    def placed(self, pid, limit=5.0):
        """Where the program's windows are once the desktop has stopped moving them: a window
        just shown may first fill the workspace, then make room for its title."""
        seen, since = None, time.monotonic()
        deadline = since + limit
        while time.monotonic() < deadline:
            places = [w.get("rect") for w in self.desk.windows(pid)]
            if places != seen:
                seen, since = places, time.monotonic()
            elif time.monotonic() - since >= STEADY:
                break
            time.sleep(0.05)
        return seen

    def wait_for_tray_item(self, program):
        pid = program.process.pid
        item = desktops.wait_for(lambda: self.desk.tray_item(pid), 5.0)
        self.assertTrue(item, f"no tray item; {self.diagnosis(program)}")

    def one_dialog(self, pid):
        found = desktops.wait_for(lambda: self.desk.dialogs(pid), 5.0)
        self.assertEqual(len(found or []), 1, f"one dialog: {found}")
        return found[0]

    def close_with_key(self, program, dialog, key="Return"):
        """Closes the dialog with a key (Return: OK); afterwards the program must still run."""
        pid = program.process.pid
        self.desk.press_key(dialog, key)

        def closed():
            return not program.running() or all(d["id"] != dialog["id"]
                                                for d in self.desk.dialogs(pid))
        self.assertTrue(desktops.wait_for(closed, 5.0), f"{key} closes the dialog")
        time.sleep(0.5)  # a program that quits with its last window is gone by then
        self.assertTrue(program.running(),
                        f"the program ended with status {program.process.poll()}")

    def acknowledged(self, host, payload):
        """Whether the program in that host echoes payload, sent from the peer."""
        return self.net.peer(self.net.host(PEER), [(0, address(host), 7, payload)],
                             stop_on=(0, payload)).stopped

    def start_before_the_tray(self, why):
        """The program started on the desktop before its tray: its window shown, and still shown
        a while later."""
        program = self.net.start_program(self.net.host(2), netns.program_path(),
                                         env=self.desk.env())
        pid = program.process.pid
        self.assertTrue(desktops.wait_for(lambda: self.desk.main_shown(pid), APPEAR_LIMIT),
                        self.diagnosis(program))
        time.sleep(LATE)
        self.assertTrue(self.settles(pid, shown=True), why)
        return program, pid


class InTheTray(_OnTheDesktop):
    """One copy of the program through the states of a day in the tray: hidden since start,
    shown, hidden again, animating; the CPU of the program and of the bus daemon in each."""

    def test_hidden_shown_hidden_and_animating(self):
        desk, host = self.desk, 2
        program = self.net.start_program(self.net.host(host), netns.program_path(),
                                         env=desk.env())
        pid = program.process.pid
        self.wait_for_tray_item(program)
        self.assertTrue(self.settles(pid, shown=False), "starts hidden")
        figures = {}

        def idle_cpu(state, limit):
            time.sleep(SETTLE)
            used = desktops.cpu_percent([pid, *desk.host_pids()], IDLE_SECONDS)
            figures[state] = used
            with self.subTest(state):
                self.assertLessEqual(used[0] + used[1], limit,
                                     f"{state}: program {used[0]:.2f} %, bus daemon "
                                     f"{used[1]:.2f} % of a core")

        idle_cpu("hidden since start", IDLE_LIMIT)
        self.activate_to(pid, shown=True)
        placed = self.placed(pid)
        time.sleep(CARET)  # shown from the tray, the caret blinks until it has been idle
        idle_cpu("shown", IDLE_LIMIT)
        self.activate_to(pid, shown=False)
        self.assertTrue(self.settles(pid, shown=False), "hidden again by activation")
        idle_cpu("hidden again", IDLE_LIMIT)

        self.assertEqual(len(desk.icon_frames(pid, 3 * FRAME)), 1, "still before a message")
        self.assertTrue(self.acknowledged(host, b"1look at me"))
        idle_cpu("animating", ANIMATION_LIMIT)
        self.assertGreaterEqual(len(desk.icon_frames(pid, 8 * FRAME)), 4,
                                "the icon changes frames")
        if desk.tray_kind == "sni":
            sizes = desk.icon_sizes(pid)
            self.assertTrue(sizes and max(max(s) for s in sizes) <= 64 and
                            min(max(s) for s in sizes) <= 22,
                            f"pictures no larger than Qt sends, one for a small tray: {sizes}")
        self.activate_to(pid, shown=True)
        self.assertEqual(len(desk.icon_frames(pid, 5 * FRAME)), 1, "shown, the icon stands still")
        self.assertEqual(self.placed(pid), placed,
                         "the window comes back where the desktop put it")
        self.assertEqual(program.stderr(), b"", "no warnings")
        print(f"\n{KIND}, % of a core over {IDLE_SECONDS:g} s (program, bus daemon, tray host): "
              + "; ".join(f"{state} " + ", ".join(f"{u:.2f}" for u in used)
                          for state, used in figures.items()), file=sys.stderr)


class Dialogs(_OnTheDesktop):
    """Notices, the start-up error box and the picker, closed with the keyboard while the
    window is hidden in the tray: only closing the main window may end the program."""

    hosts = 4
    NOTICES, PORT_HELD = 2, 3

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.net.start_echo_service(cls.net.host(PEER))

    def start_driver(self, host, *args):
        driver = self.net.start_driver(self.net.host(host), "--leave-notices", *args,
                                       env=self.desk.env())
        self.wait_for_tray_item(driver)
        self.assertTrue(self.settles(driver.process.pid, shown=False), "hidden in the tray")
        return driver

    def test_notice_closed_while_hidden_leaves_the_program_running(self):
        driver = self.start_driver(self.NOTICES)
        driver.wait_ready()
        payload = b"0Immediately, while the window is hidden"
        mark = driver.mark()
        self.assertTrue(self.acknowledged(self.NOTICES, payload))
        driver.wait_event("notice", mark)
        self.close_with_key(driver, self.one_dialog(driver.process.pid))
        self.assertTrue(self.acknowledged(self.NOTICES, b"1still there?"), "still acknowledges")
        self.assertIn((PEER_ADDRESS, payload), driver.log(), "the log holds the message")

    def test_error_box_and_send_result_closed_while_hidden(self):
        self.net.hold_port(self.net.host(self.PORT_HELD), "0.0.0.0", 7)
        driver = self.start_driver(self.PORT_HELD, "--timeout", "3000")
        pid = driver.process.pid
        error = driver.wait_event("notice", timeout=5)["text"]
        self.assertTrue(error.startswith("Start-up failed\r\n"), error)
        self.close_with_key(driver, self.one_dialog(pid))

        driver.wait_event("ready")
        self.assertEqual(driver.send_result(1, PEER_ADDRESS, "sent after the error"),
                         f"Send To {PEER_ADDRESS} Success", "sending works")
        self.close_with_key(driver, self.one_dialog(pid))

        # The picker, from the shown window; its OK waits for a choice.
        self.activate_to(pid, shown=True)
        driver.command("picker")
        self.close_with_key(driver, self.one_dialog(pid), "Escape")
        self.assertTrue(self.desk.main_shown(pid))


def grey_steps(width, height, argb):
    """The mean squared step between neighbouring pixels (grey, weighted by alpha) of an ARGB
    picture: what scaling a picture up smooths away."""
    grey = [argb[i] * (argb[i + 1] + argb[i + 2] + argb[i + 3]) / 765
            for i in range(0, width * height * 4, 4)]
    steps = [grey[y * width + x + 1] - grey[y * width + x]
             for y in range(height) for x in range(width - 1)]
    steps += [grey[(y + 1) * width + x] - grey[y * width + x]
              for y in range(height - 1) for x in range(width)]
    return sum(step * step for step in steps) / len(steps)


def scaled_up(width, height, argb, size):
    """The ARGB picture scaled to size x size, bilinear, as a tray scales a picture too small."""
    out = bytearray()
    for y in range(size):
        fy = max(0.0, (y + 0.5) * height / size - 0.5)
        y0 = min(int(fy), height - 1)
        y1, wy = min(y0 + 1, height - 1), fy - int(fy)
        for x in range(size):
            fx = max(0.0, (x + 0.5) * width / size - 0.5)
            x0 = min(int(fx), width - 1)
            x1, wx = min(x0 + 1, width - 1), fx - int(fx)
            for c in range(4):
                def at(px, py):
                    return argb[(py * width + px) * 4 + c]
                top = at(x0, y0) * (1 - wx) + at(x1, y0) * wx
                bottom = at(x0, y1) * (1 - wx) + at(x1, y1) * wx
                out.append(round(top * (1 - wy) + bottom * wy))
    return bytes(out)


def long_text(size):
    words, i = b"", 0
    while len(words) < size:
        words += b"word%d " % i
        i += 1
    return words


class TheWindow(_OnTheDesktop):
    """The window as a user sees it at scale 2: the tray's pictures at each size, a notice longer
    than the screen, and the keyboard when the window comes back from the tray to an open
    notice."""

    hosts = 4
    scale = 2
    TRAY_SIZES = (16, 22, 24, 32, 44, 48, 64)  # what trays draw at scales 1 and 2

    def start_driver(self, host):
        driver = self.net.start_driver(self.net.host(host), "--leave-notices",
                                       env=self.desk.env())
        self.wait_for_tray_item(driver)
        self.assertTrue(self.settles(driver.process.pid, shown=False), "hidden in the tray")
        driver.wait_ready()
        return driver

    def test_tray_offers_a_picture_drawn_for_each_size(self):
        if self.desk.tray_kind != "sni":
            self.skipTest("an XEmbed tray asks the program for its one size")
        program = self.net.start_program(self.net.host(2), netns.program_path(),
                                         env=self.desk.env())
        self.wait_for_tray_item(program)
        pictures = {(w, h): argb for w, h, argb in self.desk.icon_pixmap(program.process.pid)}
        self.assertEqual(sorted(w for w, h in pictures), list(self.TRAY_SIZES),
                         "one picture of each size that trays draw at scales 1 and 2")
        small = pictures[(32, 32)]
        figures = {}
        for size in (44, 48, 64):
            drawn = grey_steps(size, size, pictures[(size, size)])
            from_small = grey_steps(size, size, scaled_up(32, 32, small, size))
            figures[size] = (round(drawn), round(from_small))
            self.assertGreater(drawn, 1.3 * from_small,
                               f"{size} px: as sharp as the 32 px one scaled up: {figures}")
        print(f"\n{KIND}, tray pictures' mean squared step, drawn and 32 px scaled up: "
              f"{figures}", file=sys.stderr)

    def test_long_notice_keeps_to_the_screen(self):
        driver = self.start_driver(3)
        pid = driver.process.pid
        self.activate_to(pid, shown=True)
        mark = driver.mark()
        self.assertTrue(self.acknowledged(3, b"0" + long_text(8000)))
        driver.wait_event("notice", mark)
        dialog = self.one_dialog(pid)
        self.placed(pid)
        x, y, width, height = self.desk.extent(dialog)
        screen = self.desk.screen()
        self.assertTrue(x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1],
                        f"the notice at {x},{y} {width} x {height} on {screen[0]} x {screen[1]}")
        self.close_with_key(driver, dialog)

    def test_open_notice_takes_the_keyboard_when_shown_from_the_tray(self):
        if self.desk.tray_kind == "xembed":
            # Its icon is a window of the program, which the open notice blocks like any other.
            self.skipTest("an XEmbed tray's icon takes no click while a notice is open")
        driver = self.start_driver(4)
        pid = driver.process.pid
        mark = driver.mark()
        self.assertTrue(self.acknowledged(4, b"0while the window is hidden"))
        driver.wait_event("notice", mark)
        self.activate_to(pid, shown=True)

        def notice_focused():
            return self.desk.focused() in [d["id"] for d in self.desk.dialogs(pid)]
        self.assertTrue(desktops.wait_for(notice_focused, 3.0),
                        f"the focus on {self.desk.focused()}, the program's windows "
                        f"{self.desk.windows(pid)}")
        # Return where the keyboard is: the notice's OK.
        self.desk.type_key("Return")
        self.assertTrue(desktops.wait_for(lambda: not self.desk.dialogs(pid), 3.0),
                        "Return closes the notice")
        self.assertTrue(self.desk.main_shown(pid))


class WithoutATray(_OnTheDesktop):
    """The desktop without its tray host: the window stays, as on a desktop that has none."""

    tray_at_start = False

    def test_window_stays_without_a_word(self):
        # Started from a terminal, as scripts/run starts it: it says there where it went.
        program = self.net.start_program(self.net.host(2), netns.program_path(),
                                         env=self.desk.env(), terminal=True)
        pid = program.process.pid
        self.assertTrue(desktops.wait_for(lambda: self.desk.main_shown(pid), APPEAR_LIMIT),
                        self.diagnosis(program))
        self.assertTrue(self.settles(pid, shown=True), "the window stays")
        self.assertEqual(program.stderr(), b"", "no warnings")
        self.assertEqual(program.said_in_the_terminal(),
                         "Quillbeacon runs in its window. To end it, close the window or press "
                         "Ctrl+C here.\r\n")


class TrayComesLater(_OnTheDesktop):
    """A login starts the program and the panel in no fixed order: the panel's tray comes after
    the program, goes when the panel ends and comes back when it restarts. The icon follows
    within a second each time; meanwhile the window behaves as on a desktop without a tray, and
    the first tray takes the window that nobody has used, as if it had been there at the start."""

    tray_at_start = False

    def icon_after_tray(self, program):
        """Starts the tray; how long after it was up the program's icon was in it."""
        pid = program.process.pid
        self.desk.start_tray()
        up = time.monotonic()
        item = desktops.wait_for(lambda: self.desk.tray_item(pid), ICON_LIMIT + 4.0)
        after = time.monotonic() - up
        self.assertTrue(item, f"no tray item 5 s after the tray; {self.diagnosis(program)}")
        self.assertLessEqual(after, ICON_LIMIT, f"the icon {after:.2f} s after the tray")
        return after

    def test_icon_follows_the_tray_that_comes_goes_and_returns(self):
        program, pid = self.start_before_the_tray("without a tray the window stays")
        figures = [self.icon_after_tray(program)]
        self.assertTrue(self.settles(pid, shown=False), "the window goes into the tray that came")
        self.activate_to(pid, shown=True)
        self.activate_to(pid, shown=False)
        for shown in (True, False):  # the window when the panel ends
            with self.subTest(shown=shown):
                if self.desk.main_shown(pid) != shown:
                    self.activate_to(pid, shown)
                self.desk.stop_tray()
                self.assertTrue(self.settles(pid, shown), "the window keeps its state")
                figures.append(self.icon_after_tray(program))
                self.assertTrue(self.settles(pid, shown), "the tray's return changes nothing")
                self.activate_to(pid, not shown)
                self.activate_to(pid, shown)
        self.assertEqual(program.stderr(), b"", "no warnings")
        print(f"\n{KIND}, icon after the tray (late, restarted shown, restarted hidden): "
              + ", ".join(f"{f:.3f} s" for f in figures), file=sys.stderr)


class WatcherBeforeItsHost(_OnTheDesktop):
    """The watcher's name is owned before any host registers (KDE starts it before its panel):
    only a registered host is a tray. The panel that comes afterwards gets the icon."""

    tray_at_start = False

    def test_icon_waits_for_a_host(self):
        if self.desk.tray_kind != "sni":
            self.skipTest("no StatusNotifierItem tray on this desktop")
        watcher = desktops.HostlessWatcher(self.desk.bus)
        program, pid = self.start_before_the_tray("without a host the window stays")
        self.assertEqual(watcher.registrations, [], "no icon before a host")
        watcher.close()  # the desktop's own watcher takes over, with its host
        self.desk.start_tray()
        up = time.monotonic()
        item = desktops.wait_for(lambda: self.desk.tray_item(pid), ICON_LIMIT + 4.0)
        after = time.monotonic() - up
        print(f"\n{KIND}, watcher before its host: the icon {after:.3f} s after the host",
              file=sys.stderr)
        self.assertTrue(item, f"no tray item; {self.diagnosis(program)}")
        self.assertLessEqual(after, ICON_LIMIT)
        self.assertTrue(self.settles(pid, shown=False), "the window goes into the tray")
        self.activate_to(pid, shown=True)


class MinimisedWithTheBusStopped(_OnTheDesktop):
    """The session bus daemon stops (SIGSTOP) while the window is shown from the tray: a
    minimise hides it into the tray at once, as the window's answers show, since what the tray
    shows is known without asking the bus."""

    def test_minimise_answers_at_once(self):
        if not hasattr(self.desk, "minimise"):
            self.skipTest("this desktop has no minimise")
        self.desk.start_iconifier()
        driver = self.net.start_driver(self.net.host(2), env=self.desk.env())
        pid = driver.process.pid
        driver.wait_ready()
        self.wait_for_tray_item(driver)
        self.assertTrue(self.settles(pid, shown=False), "starts hidden in the tray")
        self.activate_to(pid, shown=True)
        self.desk.bus.process.send_signal(signal.SIGSTOP)
        self.addCleanup(self.desk.bus.process.send_signal, signal.SIGCONT)
        self.desk.minimise(pid)
        started = time.monotonic()
        answered = None
        while answered is None and time.monotonic() - started < 30:
            try:
                state = driver.window_state()
                if not state["shown"]:
                    answered = time.monotonic() - started
            except AssertionError:  # no reply within the driver's 5 s
                pass
        print(f"\n{KIND}, bus daemon stopped: hidden and answering "
              + (f"{answered:.3f} s" if answered is not None else "not within 30 s")
              + " after the minimise", file=sys.stderr)
        self.assertIsNotNone(answered, "the window did not answer within 30 s")
        self.assertLessEqual(answered, ANSWER_LIMIT)
        self.assertFalse(self.desk.main_shown(pid), "hidden into the tray")


class HungSessionBus(_OnTheDesktop):
    """A session bus that takes connections and never answers: the program comes up as it does
    without a bus, and SIGTERM ends it."""

    ATTEMPTS = 3  # starts, for the first acknowledgement's time: on a busy machine one swings

    def test_comes_up_at_once_and_sigterm_ends_it(self):
        hung = hung_bus.HungBus()
        self.addCleanup(hung.close)
        host, firsts = 2, []
        while len(firsts) < self.ATTEMPTS and not any(f <= FIRST_ACK_LIMIT for f in firsts):
            echoed_at = self.net.probe(self.net.host(PEER), address(host), limit=5)
            started = time.monotonic()
            program = self.net.start_program(self.net.host(host), netns.program_path(),
                                             env=self.desk.env(bus=hung.address))
            pid = program.process.pid
            # Without a bus there is no tray over D-Bus: only a tray that speaks X's XEmbed
            # holds the icon; elsewhere the window stays.
            if self.desk.xembed_tray:
                appeared = desktops.wait_for(lambda: self.desk.xembed_icon(pid), APPEAR_LIMIT)
            else:
                appeared = desktops.wait_for(lambda: self.desk.main_shown(pid), APPEAR_LIMIT)
            appeared_after = time.monotonic() - started
            first = echoed_at()
            self.assertTrue(appeared,
                            f"nothing within {APPEAR_LIMIT} s; {self.diagnosis(program)}")
            self.assertIsNotNone(first, "never acknowledged")
            firsts.append(first - started)

            stopping = time.monotonic()
            program.process.send_signal(signal.SIGTERM)
            try:
                status = program.wait(timeout=EXIT_LIMIT)
            except Exception:
                self.fail(f"still running {EXIT_LIMIT} s after SIGTERM")
            ended_after = time.monotonic() - stopping
            self.assertEqual(status, 0)
            self.assertTrue((program.workdir / "iphist.dat").exists(), "iphist.dat written")
            self.assertIn(b"does not answer", program.stderr())
            program.stop()
            print(f"\n{KIND}, hung session bus: first acknowledgement {firsts[-1]:.3f} s, "
                  f"{'icon' if self.desk.xembed_tray else 'window'} after "
                  f"{appeared_after:.3f} s, ended {ended_after:.3f} s after SIGTERM",
                  file=sys.stderr)
        self.assertLessEqual(min(firsts), FIRST_ACK_LIMIT, f"first acknowledgements: {firsts}")


if __name__ == "__main__":
    if KIND is None:
        sys.exit(f"usage: {sys.argv[0]} {{{','.join(desktops.KINDS)}}} [unittest arguments]")
    netns.exit_unless_runnable()
    desktops.exit_unless_runnable(KIND)
    unittest.main()
