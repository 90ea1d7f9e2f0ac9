# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program in the languages of its users, read through AT-SPI as a screen reader reads
it (the rig of test_accessibility.py): its window, the error box of a start-up whose port is
taken, the picker, and the notice of a send to itself. Host 2 (10.207.0.2) runs it on Xvfb with
UDP port 7 already held there.

Each locale is one start of the program with only LANG set. Outside the Chinese locales none of
the three Chinese texts that the program is written with may show (nor any Han character where
the language has none); under zh_TW they show exactly as written, with every other text English
as written; under C every English text is the program's own, word for word.
"""

import importlib
import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import atspi  # noqa: E402
import netns  # noqa: E402
import test_accessibility as a11y  # noqa: E402
import xdesk  # noqa: E402

PROGRAM = 2
PROGRAM_ADDRESS = netns.Network.address(PROGRAM)
ORIGINALS = ("啟動失敗", "電腦...", "整個網路")
HAN = re.compile("[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\U00020000-\U0003ffff]")

# locale: the error box's first line, the picker's title and its root, the notice's first line
LANGUAGES = {
    "de_DE.UTF-8": ("Start fehlgeschlagen", "Computer...", "Gesamtes Netzwerk",
                    f"Senden an {PROGRAM_ADDRESS} fehlgeschlagen!"),
    "ja_JP.UTF-8": ("起動に失敗しました", "コンピューター...", "ネットワーク全体",
                    f"{PROGRAM_ADDRESS} への送信に失敗しました！"),
    "ar_EG.UTF-8": ("فشل بدء التشغيل", "الحواسيب...", "الشبكة بأكملها",
                    f"فشل الإرسال إلى {PROGRAM_ADDRESS}!"),
    "zh_TW.UTF-8": ("啟動失敗", "電腦...", "整個網路", f"Send To {PROGRAM_ADDRESS} Fail !"),
    "C.UTF-8": ("Start-up failed", "Computers...", "Entire Network",
                f"Send To {PROGRAM_ADDRESS} Fail !"),
}
WITHOUT_HAN = {"de_DE.UTF-8", "ar_EG.UTF-8", "C.UTF-8"}
# The window as written: what zh_TW shows, and C in English.
WRITTEN = {("label", "Host"), ("push button", "Choose computer"), ("label", "Message"),
           ("radio button", "Immediately"), ("radio button", "Normal"), ("push button", "Send"),
           ("list", "Received messages"), ("text", "Selected message")}
NOT_RECEIVING_HERE = ("This copy does not receive, so whatever holds UDP port 7 on this computer "
                      "got the message.")
READ_ROLES = {"label", "push button", "radio button", "list", "text", "tree item", "panel",
              "alert", "dialog", "frame", "table cell", "list item"}


def texts(root):
    """(role, name) of root and every showing accessible below it."""
    found = [(root.getRoleName(), root.name)]
    for accessible in atspi.descendants(root):
        try:
            if a11y.showing(accessible) and accessible.getRoleName() in READ_ROLES:
                found.append((accessible.getRoleName(), accessible.name or ""))
        except Exception:  # GLib.Error: gone meanwhile
            pass
    return found


def extents(accessible):
    box = accessible.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def inside(inner, outer):
    x, y, w, h = inner
    X, Y, W, H = outer
    return X <= x and Y <= y and x + w <= X + W and y + h <= Y + H


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Languages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bus = a11y.AccessibilityBus()
        cls.addClassCleanup(cls.bus.close)
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=cls.bus.address)
        os.environ.pop("DISPLAY", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        a11y.pyatspi = importlib.import_module("pyatspi")
        cls.desk = xdesk.Desktop()
        cls.addClassCleanup(cls.desk.close)

    def start(self, net, locale):
        net.hold_port(net.host(PROGRAM), "0.0.0.0", 7)
        # Only LANG: nothing else chooses the language, as on a desktop set to that locale.
        env = {**self.desk.env(), "DBUS_SESSION_BUS_ADDRESS": self.bus.address, "LANG": locale,
               "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""}
        self.program = net.start_program(net.host(PROGRAM), netns.program_path(), env=env)
        # One copy at a time: the one before has ended with its network.
        self.app = atspi.wait_for_application(self.program)

    def stderr(self):
        return self.program.stderr().decode(errors="replace")

    def windows(self, role):
        found = []
        for window in self.app:
            try:
                if window is not None and window.getRoleName() == role:
                    found.append(window)
            except Exception:  # GLib.Error: closed meanwhile
                pass
        return found

    def window(self, role, limit=10.0):
        found = xdesk.wait_for(lambda: next(iter(self.windows(role)), None), limit)
        self.assertIsNotNone(found, f"no {role}; {self.stderr()}")
        return found

    def close_alert(self, alert):
        buttons = [a for a in atspi.descendants(alert) if a.getRoleName() == "push button"]
        self.assertEqual(len(buttons), 1, "a notice has one button")
        a11y.press(buttons[0])
        self.assertTrue(xdesk.wait_for(lambda: not self.windows("alert"), 5.0))

    def titles(self):
        """The X titles of the program's windows."""
        done = subprocess.run(["xdotool", "search", "--pid", str(self.program.process.pid),
                               "--name", "."], env=self.desk.env(), capture_output=True,
                              text=True)
        names = []
        for window in done.stdout.split():
            name = subprocess.run(["xdotool", "getwindowname", window], env=self.desk.env(),
                                  capture_output=True, text=True).stdout.rstrip("\n")
            names.append(name)
        return names

    def assert_fits(self, window):
        """Every label and button inside its window, none over another."""
        outer = extents(window)
        controls = [(a.name, extents(a)) for a in atspi.descendants(window)
                    if a.getRoleName() in ("label", "push button", "radio button")
                    and a11y.showing(a)]
        for name, box in controls:
            self.assertTrue(inside(box, outer), f"{name!r} {box} outside {outer}")
        for i, (name, box) in enumerate(controls):
            for other, other_box in controls[i + 1:]:
                self.assertFalse(overlap(box, other_box), f"{name!r} over {other!r}")

    def read_everything(self, locale):
        """The texts of the error box, the window, the notice and the picker, in that order."""
        heading, title, root, notice_line = LANGUAGES[locale]
        net = netns.Network(hosts=2)
        try:
            return self._read(net, locale, heading, title, root, notice_line)
        finally:
            net.close()

    def _read(self, net, locale, heading, title, root, notice_line):
        self.start(net, locale)
        seen = []
        error = self.window("alert")
        seen += texts(error)
        self.assertEqual(error.name.split("\r\n")[0], heading, error.name)
        self.close_alert(error)

        main = self.window("frame")
        seen += texts(main)
        self.assert_fits(main)
        if locale == "ar_EG.UTF-8":
            # Mirrored: the host box's label stands right of the box.
            label = next(a for a in atspi.descendants(main)
                         if a.getRoleName() == "label" and a.name == "المضيف")
            box = next(a for a in atspi.descendants(main) if a.getRoleName() == "combo box")
            self.assertGreater(extents(label)[0], extents(box)[0])
        buttons = sorted((a for a in atspi.descendants(main)
                          if a.getRoleName() == "push button" and a11y.showing(a)),
                         key=lambda a: extents(a)[1])
        choose, send = buttons[0], buttons[-1]

        a11y.press(send)  # to this computer's own address, whose port another program holds
        notice = self.window("alert")
        seen += texts(notice)
        self.assertEqual(notice.name.split("\r\n")[0], notice_line, notice.name)
        if locale in ("zh_TW.UTF-8", "C.UTF-8"):
            self.assertEqual(notice.name, f"{notice_line}\r\n{NOT_RECEIVING_HERE}")
        self.close_alert(notice)

        a11y.pyatspi.setTimeout(300, 300)  # the picker is modal: the press returns when it closes
        try:
            a11y.press(choose)
        except Exception:  # GLib.Error: no reply yet
            pass
        finally:
            a11y.pyatspi.setTimeout(800, 15000)
        picker = self.window("dialog")
        items = xdesk.wait_for(lambda: [a.name for a in atspi.descendants(picker)
                                        if a.getRoleName() in ("tree item", "table cell")
                                        and a.name], 5.0)
        self.assertIn(root, items, items)
        self.assertIn(title, self.titles())
        seen += texts(picker)
        self.assert_fits(picker)
        seen += [("title", name) for name in self.titles()]
        return seen

    def test_each_locale(self):
        for locale in LANGUAGES:
            with self.subTest(locale=locale):
                seen = self.read_everything(locale)
                names = [name for _, name in seen]
                if not locale.startswith("zh_"):
                    for original in ORIGINALS:
                        self.assertFalse(any(original in name for name in names),
                                         f"{original} under {locale}: {seen}")
                if locale in WITHOUT_HAN:
                    self.assertEqual([n for n in names if HAN.search(n)], [], locale)
                if locale in ("zh_TW.UTF-8", "C.UTF-8"):
                    self.assertLessEqual(WRITTEN, set(seen), f"as written under {locale}")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    a11y.exit_unless_runnable()
    unittest.main()
