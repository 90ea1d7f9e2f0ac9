# SPDX-License-Identifier: GPL-3.0-or-later
"""What a user reads on the desktops people have, and what a screen reader hears: long notices
wrapped and scrolled within the screen, the tray's pictures on the panel's own colour, and each
arrival told over AT-SPI without taking the keyboard.

    test_reading.py KIND SCALE WIDTHxHEIGHT [unittest arguments]

KIND is wayland (sway and waybar) or x11-xfce (Xvfb and xfce4-panel); SCALE the desktop's
scale (sway's output scale; Qt's scale factor under X11); the screen has WIDTH x HEIGHT pixels,
so that a scale of 2 leaves half the room each way.

The program runs in host 2 (10.207.0.2) on the desktop's private session bus, where
at-spi-bus-launcher runs the accessibility bus; the test reads it with pyatspi as a screen
reader does. Raw peers in host 1 send the messages.
"""

import os
import importlib
import importlib.util
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import atspi  # noqa: E402
import desktops  # noqa: E402
import netns  # noqa: E402
import xdesk  # noqa: E402

KIND = sys.argv.pop(1) if len(sys.argv) > 1 else "wayland"
SCALE = int(sys.argv.pop(1)) if len(sys.argv) > 1 and sys.argv[1].isdigit() else 1
SCREEN = tuple(int(n) for n in sys.argv.pop(1).split("x")) \
    if len(sys.argv) > 1 and "x" in sys.argv[1] else (1024, 768)
PEER, PROGRAM = 1, 2
PEER_ADDRESS = netns.Network.address(PEER)
PROGRAM_ADDRESS = netns.Network.address(PROGRAM)
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

pyatspi = None  # imported once the session bus is the desktop's


def paragraph(size):
    """One line of words, as a pasted paragraph is."""
    words, i = b"", 0
    while len(words) < size:
        words += b"Paragraph%d of a long text " % i
        i += 1
    return words[:size]


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


class Reading(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global pyatspi
        scaled = {"scale": SCALE} if SCALE != 1 else {}
        cls.desk = desktops.DESKTOPS[KIND](screen=SCREEN, **scaled)
        cls.addClassCleanup(cls.desk.close)
        # The accessibility bus, announced on the desktop's session bus as a desktop does when
        # a screen reader runs.
        cls.desk.start("at-spi", [LAUNCHER, "--launch-immediately", "--a11y=1"],
                       {"XDG_RUNTIME_DIR": cls.desk.runtime_dir()})
        desktops.wait_for(lambda: cls.desk.bus.owner("org.a11y.Bus"), 10,
                          what="the accessibility bus did not start")
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=cls.desk.bus.address)
        os.environ.pop("DISPLAY", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        pyatspi = importlib.import_module("pyatspi")

        cls.net = netns.Network(hosts=4)
        cls.addClassCleanup(cls.net.close)
        cls.program = cls.net.start_program(cls.net.host(PROGRAM), netns.program_path(),
                                            env=cls.desk.env())
        cls.pid = cls.program.process.pid
        cls.app = atspi.wait_for_application(cls.program)
        if not desktops.wait_for(lambda: cls.desk.tray_item(cls.pid), 10.0):
            raise AssertionError(f"no tray item: {cls.stderr()}")

    @classmethod
    def stderr(cls):
        return cls.program.stderr().decode(errors="replace")

    def send(self, datagram):
        result = self.net.peer(self.net.host(PEER), [(0, PROGRAM_ADDRESS, 7, datagram)],
                               stop_on=(0, datagram))
        self.assertTrue(result.stopped, f"no acknowledgement; {self.stderr()}")

    def notice(self):
        def there():
            for window in self.app:
                try:
                    if window is not None and window.getRoleName() == "alert":
                        return window
                except Exception:  # GLib.Error: it closed meanwhile
                    pass
            return None
        found = xdesk.wait_for(there, 5.0)
        self.assertIsNotNone(found, f"no notice; {self.stderr()}")
        return found

    def dialogs(self):
        """The program's dialogs; None while a window went away in the middle of the asking."""
        try:
            return self.desk.dialogs(self.pid)
        except RuntimeError:
            return None

    def close_notice(self, notice):
        if self.dialogs() == []:
            return
        ok = next(a for a in atspi.descendants(notice) if a.getRoleName() == "push button")
        action = ok.queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        self.assertTrue(xdesk.wait_for(lambda: self.dialogs() == [], 5.0))

    def test_long_notices_wrap_and_scroll_within_the_screen(self):
        # Both lengths of one line each, and one short notice, which stays small.
        for size in (3590, 7990, 0):
            with self.subTest(size=size):
                text = paragraph(size) if size else b"a short one"
                self.send(b"0" + text)
                notice = self.notice()
                self.addCleanup(self.close_notice, notice)
                dialog = xdesk.wait_for(self.dialogs, 5.0)[0]
                time.sleep(0.5)  # placed and painted
                x, y, width, height = self.desk.extent(dialog)
                screen = self.desk.screen()
                self.shoot(dialog, f"notice-{size}")
                self.assertTrue(x >= 0 and y >= 0 and x + width <= screen[0]
                                and y + height <= screen[1],
                                f"the notice at {x},{y} {width} x {height} on {screen}")
                # The accessible that holds the text: a label once, a read-only text field now.
                # Visible, though not all of it on the screen: a label wider than the screen.
                holders = [a for a in atspi.descendants(notice) if a.getRoleName() in ("label", "text")
                           and a.getState().contains(pyatspi.STATE_VISIBLE)
                           and text[-20:].decode() in self.text_of(a)]
                self.assertEqual(len(holders), 1, "one accessible holds the text")
                holder = holders[0]
                nx, ny, notice_width, notice_height = extents(notice)
                hx, hy, hwidth, hheight = extents(holder)
                self.assertTrue(nx <= hx and hx + hwidth <= nx + notice_width,
                                f"the text {hwidth} px wide at {hx} in a notice {notice_width} "
                                f"wide at {nx}")
                self.assertTrue(ny <= hy and hy + hheight <= ny + notice_height)
                self.assertEqual(holder.getRoleName(), "text", "a screen reader can select it")
                # Qt 6.4's bridge sets no selectable-text state; the selection itself works.
                reading = holder.queryText()
                self.assertTrue(reading.addSelection(0, 10))
                self.assertEqual(reading.getNSelections(), 1)
                self.assertEqual(tuple(reading.getSelection(0)), (0, 10))
                self.assert_every_character_readable(notice, holder)
                if not size:
                    self.assert_no_larger_than_its_text(holder)
                self.close_notice(notice)
                self._cleanups.pop()

    def assert_no_larger_than_its_text(self, holder):
        """The field of a short notice: as wide and as tall as its lines, give or take its
        margins."""
        reading = holder.queryText()
        boxes = [reading.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
                 for i in range(reading.characterCount)]
        boxes = [b for b in boxes if b[2] > 0]
        right = max(x + w for x, _, w, _ in boxes)
        top, bottom = min(y for _, y, _, _ in boxes), max(y + h for _, y, _, h in boxes)
        hx, hy, hwidth, hheight = extents(holder)
        margin = 3 * max(w for _, _, w, _ in boxes) + 10
        self.assertLessEqual(hwidth, right - hx + margin,
                             f"{hwidth} px for lines that end at {right - hx}")
        self.assertLessEqual(hheight, bottom - top + margin,
                             f"{hheight} px for lines {bottom - top} tall")

    def text_of(self, accessible):
        try:
            reading = accessible.queryText()
            return reading.getText(0, -1)
        except NotImplementedError:
            return accessible.name or ""

    def assert_every_character_readable(self, notice, holder):
        """Each character lies within the field's width (wrapped, never cut at the right), and
        the last comes into view when the field is scrolled to its end."""
        reading = holder.queryText()
        count = reading.characterCount
        left, top, width, height = holder.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # The field's bars are its siblings' children: the notice has no other.
        bars = [a for a in atspi.descendants(notice) if a.getRoleName() == "scroll bar"
                and showing(a)]
        # Qt gives a scroll bar no orientation state: its shape tells.
        across = [b for b in bars if extents(b)[2] > extents(b)[3]]
        self.assertEqual(across, [], "no sideways scrolling for wrapped words")
        step = max(1, count // 200)
        for offset in range(0, count, step):
            cx, cy, cwidth, _ = reading.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
            if cwidth <= 0:
                continue  # a blank at a line's end
            self.assertTrue(left <= cx and cx + cwidth <= left + width + 1,
                            f"character {offset} at x {cx}..{cx + cwidth}, field "
                            f"{left}..{left + width}")
        down = [b for b in bars if extents(b)[2] < extents(b)[3]]
        if down:
            value = down[0].queryValue()
            value.currentValue = value.maximumValue
            time.sleep(0.3)
        cx, cy, _, cheight = reading.getCharacterExtents(count - 1, pyatspi.DESKTOP_COORDS)
        self.assertTrue(top <= cy and cy + cheight <= top + height + 1,
                        f"the last character at y {cy}, the field {top}..{top + height}, "
                        f"scroll bars {len(down)}")

    def shoot(self, window, name):
        """A screenshot of the window for whoever reads the test's output directory, where
        QUILLBEACON_SHOTS names one; under X11 only."""
        where = os.environ.get("QUILLBEACON_SHOTS")
        if not where or not KIND.startswith("x11"):
            return
        subprocess.run(["import", "-window", str(window["id"]),
                        f"png:{where}/{KIND}-{SCALE}-{SCREEN[0]}-{name}.png"],
                       env={**os.environ, "DISPLAY": self.desk.x.display}, check=False)

    def test_tray_frames_stand_on_the_panel(self):
        """Every frame of the animation, at every size, has transparent corners."""
        self.send(b"1while hidden: the icon animates")
        pictures = {}
        # Each look at the item is a bus call, which a loaded machine may make slower than a
        # frame: the animation runs on until all seven have been seen.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and len(pictures) < 7:
            pixmaps = self.desk.icon_pixmap(self.pid) or []
            pictures[hash(repr(pixmaps))] = pixmaps
            time.sleep(0.03)
        self.assertEqual(len(pictures), 7, "the seven frames")
        for pixmaps in pictures.values():
            self.assert_corners_clear(pixmaps)
        self.desk.activate(self.pid)  # shown: the animation stops
        self.assertTrue(desktops.wait_for(lambda: self.desk.main_shown(self.pid), 3.0))
        self.desk.activate(self.pid)
        self.assertTrue(desktops.wait_for(lambda: not self.desk.main_shown(self.pid), 3.0))

    def test_terminal_is_told_where_it_runs_and_how_to_end_it(self):
        """A copy started from a terminal, as scripts/run starts it, says there where it went;
        Ctrl+C there ends it."""
        program = self.net.start_program(self.net.host(3), netns.program_path(),
                                         env=self.desk.env(), terminal=True)
        said = "Quillbeacon runs in the tray: click its icon to show its window. To end it, " \
               "close the window or press Ctrl+C here.\r\n"
        self.assertTrue(desktops.wait_for(lambda: program.said_in_the_terminal() == said, 10.0),
                        f"said {program.said_in_the_terminal()!r}")
        self.assertFalse(self.desk.main_shown(program.process.pid), "in the tray")
        program.process.send_signal(signal.SIGINT)
        self.assertEqual(program.wait(5), 0)

    def test_not_receiving_mark_keeps_the_corners_clear(self):
        """A copy whose port 7 another program holds marks every frame: still on the panel's
        colour."""
        host = self.net.host(4)
        holder = subprocess.Popen(
            ["ip", "netns", "exec", host, sys.executable, "-c",
             "import socket, time; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); "
             "s.bind(('0.0.0.0', 7)); print(flush=True); time.sleep(120)"],
            stdout=subprocess.PIPE)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        holder.stdout.readline()  # bound
        program = self.net.start_program(host, netns.program_path(), env=self.desk.env())
        pid = program.process.pid
        self.assertTrue(desktops.wait_for(lambda: self.desk.tray_item(pid), 10.0),
                        program.stderr().decode(errors="replace"))
        marked = xdesk.wait_for(lambda: self.desk.icon_pixmap(pid) if b"not receiving" in
                                self.tip(pid) else None, 5.0)
        self.assertTrue(marked, "the tip says it does not receive")
        self.assert_corners_clear(marked)

    def tip(self, pid):
        item = self.desk.tray_item(pid)
        tip = self.desk.bus.get(*item, desktops.ITEM_INTERFACE, "ToolTip") if item else None
        return repr(tip).encode()

    def assert_corners_clear(self, pixmaps):
        for width, height, argb in pixmaps:
            corners = [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]
            alphas = [argb[(y * width + x) * 4] for x, y in corners]  # ARGB, alpha first
            self.assertEqual(alphas, [0, 0, 0, 0], f"corners at {width} px")

    def test_window_icon_keeps_the_corners_clear(self):
        """The window's own icon, as a window manager's title bar or task list reads it from the
        window (X11: _NET_WM_ICON, every size in it)."""
        if not KIND.startswith("x11"):
            self.skipTest("sway 1.7 takes no icon from a window")
        self.desk.activate(self.pid)
        self.assertTrue(desktops.wait_for(lambda: self.desk.main_shown(self.pid), 3.0))
        self.addCleanup(lambda: desktops.wait_for(lambda: not self.desk.main_shown(self.pid), 3))
        self.addCleanup(self.desk.activate, self.pid)
        main = next(w["id"] for w in self.desk.windows(self.pid) if w["kind"] == "main")
        # As numbers: by default xprop draws the icon in characters.
        said = self.desk.x._tool("xprop", "-id", str(main), "-notype", "-f", "_NET_WM_ICON", "32c",
                                 "_NET_WM_ICON").decode()
        numbers = [int(n) for n in said.split("=", 1)[1].replace(",", " ").split()]
        pictures = []
        while numbers:
            width, height = numbers[0], numbers[1]
            pixels = numbers[2:2 + width * height]
            numbers = numbers[2 + width * height:]
            argb = b"".join(p.to_bytes(4, "big") for p in pixels)
            pictures.append((width, height, argb))
        self.assertTrue(pictures, said[:200])
        self.assert_corners_clear(pictures)

    def test_arrival_is_told_without_taking_the_keyboard(self):
        heard = []

        def listen(event):
            try:
                if event.source.getRoleName() == "notification" and event.detail1 == 1:
                    heard.append(event.source.name)
            except Exception:  # gone meanwhile
                pass
        pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listen,
                        "object:state-changed:showing")
        self.desk.activate(self.pid)
        self.assertTrue(desktops.wait_for(lambda: self.desk.main_shown(self.pid), 3.0))
        self.addCleanup(self.desk.activate, self.pid)
        main = next(w for w in self.app if w is not None and w.getRoleName() == "frame")
        field = next(a for a in atspi.descendants(main)
                     if a.getRoleName() == "text" and a.name == "Message")
        field.queryComponent().grabFocus()
        self.assertTrue(desktops.wait_for(
            lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 3.0), "typing a message")
        focused_window = self.desk.focused()

        for datagram, spoken in [(b"1Hello, reader", f"{PEER_ADDRESS}: Hello, reader"),
                                 (b"0Urgent, reader", f"{PEER_ADDRESS}: Urgent, reader")]:
            with self.subTest(datagram=datagram):
                heard.clear()
                self.send(datagram)
                deadline = time.monotonic() + 5
                from gi.repository import GLib
                while time.monotonic() < deadline and not any(spoken in h for h in heard):
                    GLib.MainContext.default().iteration(False)
                    time.sleep(0.01)
                self.assertTrue(any(spoken in h for h in heard), f"heard {heard}")
                if datagram.startswith(b"1"):
                    time.sleep(0.5)
                    self.assertTrue(field.getState().contains(pyatspi.STATE_FOCUSED),
                                    "the keyboard stays in the message field")
                    self.assertEqual(self.desk.focused(), focused_window)
                else:
                    self.close_notice(self.notice())
                time.sleep(1.1)  # told once a second at most


def exit_unless_runnable():
    missing = [tool for tool in (LAUNCHER,) if shutil.which(tool) is None]
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi")
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        sys.exit(netns.SKIP)


if __name__ == "__main__":
    netns.exit_unless_runnable()
    desktops.exit_unless_runnable(KIND)
    exit_unless_runnable()
    unittest.main()
