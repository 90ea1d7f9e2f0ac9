# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray under X: the built program on Xvfb with a real XEmbed tray host (trayer), driven by
xdotool, and a raw peer on the bridge that sends it messages.

The program runs in host 2 (10.207.0.2), the peer in host 1. There is no window manager: the
iconifier of xdesk.py keeps the window states as one would, so that a minimise reaches the
program at all.
"""

import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402
import xdesk  # noqa: E402

PEER, PROGRAM = 1, 2
PROGRAM_ADDRESS = netns.Network.address(PROGRAM)
STEADY = 0.4  # seconds a window must keep its state: several idle moments of the program
FRAME = 0.15  # seconds between frames of the animation


class Copy:
    """The program on a desktop, with its main window and, once a tray has it, its tray icon."""

    def __init__(self, desk, net):
        self.desk = desk
        self.program = net.start_program(net.host(PROGRAM), netns.program_path(), env=desk.env())
        self.pid = self.program.process.pid  # ip exec-replaces itself
        found = xdesk.wait_for(self._main_windows)
        if len(found) != 1:
            raise AssertionError(f"main window: {found}; stderr {self.stderr()}")
        self.window = found[0]

    def _main_windows(self):
        classed = self.desk.search("--pid", self.pid, "--class", "Quillbeacon")
        return [w for w in classed if self.desk.top_level(w)]

    def stderr(self):
        return self.program.stderr().decode(errors="replace")

    def tray_icon(self, limit=5.0):
        """The program's visible window that the tray host holds (not a child of the root)."""
        def docked():
            return [w for w in self.desk.search("--pid", self.pid, visible=True)
                    if w != self.window and not self.desk.top_level(w)]
        found = xdesk.wait_for(docked, limit)
        if len(found) != 1:
            raise AssertionError(f"tray icon: {found}; stderr {self.stderr()}")
        return found[0]

    def shown(self):
        return self.desk.viewable(self.window)

    def settles(self, shown):
        """Whether the main window comes to that state and keeps it."""
        return xdesk.settles(lambda: self.shown() == shown, STEADY)

    def click_to(self, shown):
        """Clicks the tray icon until the window is shown (or hidden); at most twice."""
        for _ in range(2):
            if self.shown() == shown:
                return
            self.desk.click(self.tray_icon())
            xdesk.wait_for(lambda: self.shown() == shown, 3.0)
        raise AssertionError(f"the window is not {'shown' if shown else 'hidden'}")

    def frames(self, duration):
        """The distinct pictures of the tray icon during duration seconds, in order."""
        icon, seen = self.tray_icon(), []
        deadline = time.monotonic() + duration
        while time.monotonic() < deadline:
            picture = self.desk.grab(icon)
            if not seen or seen[-1] != picture:
                seen.append(picture)
            time.sleep(FRAME / 3)
        return seen


class _OnADesktop(unittest.TestCase):
    tray_at_start = True

    @classmethod
    def setUpClass(cls):
        cls.desk = xdesk.Desktop()
        cls.addClassCleanup(cls.desk.close)
        if cls.tray_at_start:
            cls.desk.start_tray()
        cls.desk.start_iconifier()
        cls.net = netns.Network(hosts=2)
        cls.addClassCleanup(cls.net.close)
        cls.copy = Copy(cls.desk, cls.net)


class WithATray(_OnADesktop):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.copy.tray_icon()
        cls.hidden_after_start = cls.copy.settles(shown=False)  # before any test clicks

    def test_starts_hidden_and_a_click_shows_or_hides(self):
        copy = self.copy
        self.assertTrue(self.hidden_after_start, "no main window after start")
        copy.click_to(shown=False)
        for shown in (True, False, True):
            copy.desk.click(copy.tray_icon())
            self.assertTrue(copy.settles(shown), f"after a click the window is shown: {shown}")

    def test_minimise_hides_and_a_click_brings_it_back(self):
        copy = self.copy
        copy.click_to(shown=True)
        copy.desk.xdotool("windowminimize", copy.window)
        self.assertTrue(copy.settles(shown=False), "minimised, the window is hidden")
        copy.desk.click(copy.tray_icon())
        self.assertTrue(copy.settles(shown=True), "a click brings it back")

    def test_message_while_hidden_animates_until_the_window_is_shown(self):
        copy = self.copy
        copy.click_to(shown=True)  # stops any animation
        copy.click_to(shown=False)
        self.assertEqual(len(copy.frames(3 * FRAME)), 1, "still before a message")
        payload = b"1look at me"
        echo = self.net.peer(self.net.host(PEER), [(0, PROGRAM_ADDRESS, 7, payload)],
                             stop_on=(0, payload))
        self.assertTrue(echo.stopped, "the message was received")
        self.assertGreaterEqual(len(copy.frames(8 * FRAME)), 4, "the icon changes frames")
        copy.desk.click(copy.tray_icon())
        self.assertTrue(copy.settles(shown=True))
        self.assertEqual(len(copy.frames(5 * FRAME)), 1, "shown, the icon keeps its frame")


class WithoutATray(_OnADesktop):
    tray_at_start = False

    def test_window_in_use_stays_when_a_tray_takes_the_icon(self):
        copy = self.copy
        self.assertTrue(copy.settles(shown=True), "without a tray the window stays")
        copy.desk.click(copy.window)  # the user has begun to use it
        copy.desk.start_tray()
        icon = copy.tray_icon()
        self.assertTrue(copy.settles(shown=True), "a tray that comes later leaves it shown")
        for shown in (False, True):
            copy.desk.click(icon)
            self.assertTrue(copy.settles(shown), f"after a click the window is shown: {shown}")


class TrayHostRestarted(_OnADesktop):
    def test_icon_comes_back_and_the_window_stays_reachable(self):
        copy = self.copy
        copy.tray_icon()
        for shown in (True, False):  # the window when the tray host dies
            with self.subTest(shown=shown):
                copy.click_to(shown)
                copy.desk.kill_tray()
                self.assertTrue(copy.settles(shown), "the window keeps its state")
                self.assertEqual(copy.desk.search("--pid", copy.pid, visible=True),
                                 [copy.window] if shown else [], "no icon left on the desktop")
                copy.desk.start_tray()
                icon = copy.tray_icon()
                self.assertTrue(copy.settles(shown), "the tray's return changes nothing")
                for click_shows in (not shown, shown):
                    copy.desk.click(icon)
                    self.assertTrue(copy.settles(click_shows),
                                    f"after a click the window is shown: {click_shows}")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    xdesk.exit_unless_runnable()
    unittest.main()
