# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds: the built program on Xvfb in host 2 (10.207.0.2), read through
AT-SPI with pyatspi as a screen reader reads it. A raw peer in host 1 sends it a message, and
Debian's inetd echo service there acknowledges what the program sends.

The accessibility bus is the test's own: a D-Bus session bus and at-spi-bus-launcher in a PID
namespace that ends with the test, taking the registry daemon that the bus starts with it. The
launcher's --a11y=1 sets the bus's IsEnabled, as a desktop does when a screen reader runs, and
that turns Qt 6.4's bridge on by itself (so does QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1;
QT_ACCESSIBILITY=1 does nothing in Qt 6).
"""

import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import atspi  # noqa: E402
import buses  # noqa: E402
import netns  # noqa: E402
import xdesk  # noqa: E402

PEER, PROGRAM = 1, 2
PEER_ADDRESS = netns.Network.address(PEER)
PROGRAM_ADDRESS = netns.Network.address(PROGRAM)
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MESSAGE = b"0Hello from A\r\nSecond line"  # "0": a notice pops up as well

pyatspi = None  # imported once the session bus is the test's own


class AccessibilityBus:
    """A session bus that starts no services, and the launcher on it, which runs the
    accessibility bus. Their sockets are files: the program reaches them from its network
    namespace."""

    def __init__(self):
        self.base = Path(tempfile.mkdtemp(prefix="qba11y-"))
        socket = self.base / "session"
        config = self.base / "session.conf"
        buses.write_config(config, "session", f"unix:path={socket}")
        self.address = f"unix:path={socket}"
        self.env = {**os.environ, "DBUS_SESSION_BUS_ADDRESS": self.address,
                    "XDG_RUNTIME_DIR": str(self.base)}
        self.env.pop("DISPLAY", None)  # the bus's address is asked of the session bus alone
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        # The launcher becomes PID 1 of the namespace: when it ends, everything in it ends.
        script = (f"dbus-daemon --config-file={config} --fork --print-address=1 >/dev/null && "
                  f"exec {LAUNCHER} --launch-immediately --a11y=1")
        with open(self.base / "log", "wb") as log:
            self.process = subprocess.Popen(
                ["unshare", "--pid", "--fork", "--kill-child", "sh", "-c", script], env=self.env,
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=xdesk._die_with_the_test)
        if not xdesk.wait_for(self._enabled, 10.0):
            log = (self.base / "log").read_text(errors="replace")
            self.close()
            raise RuntimeError(f"the accessibility bus did not start: {log}")

    def _enabled(self):
        done = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
             "string:IsEnabled"], env=self.env, capture_output=True, text=True, timeout=5)
        return done.returncode == 0 and "boolean true" in done.stdout

    def close(self):
        # Ending the namespace's PID 1 first lets unshare reap it and exit by itself.
        children = Path(f"/proc/{self.process.pid}/task/{self.process.pid}/children")
        try:
            for child in children.read_text().split():
                os.kill(int(child), signal.SIGKILL)
            self.process.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
        self.process.wait()
        shutil.rmtree(self.base, ignore_errors=True)


def exit_unless_runnable():
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "dbus-send", "unshare", LAUNCHER)
               if shutil.which(tool) is None]
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi")
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        sys.exit(netns.SKIP)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name):
    """The one showing accessible below root with that role and name."""
    found = [a for a in atspi.descendants(root)
             if a.getRoleName() == role and a.name == name and showing(a)]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} of {role} {name!r} in {root.name!r}")
    return found[0]


def labels(accessible):
    """The names of the labels that label accessible."""
    return [relation.getTarget(i).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def press(accessible):
    """The accessible action that a screen reader offers for a button: Press."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


# Roles of the controls a user reads or works. Containers (filler, panel, split pane, and the
# frame that Qt makes of a plain QFrame) and scroll bars need no name of their own; items are
# named by what they show.
NAMED_ROLES = {"label", "push button", "radio button", "check box", "combo box", "text", "list",
               "tree", "tree table"}


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global pyatspi
        cls.bus = AccessibilityBus()
        cls.addClassCleanup(cls.bus.close)
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=cls.bus.address)
        os.environ.pop("DISPLAY", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        pyatspi = importlib.import_module("pyatspi")

        cls.desk = xdesk.Desktop()
        cls.addClassCleanup(cls.desk.close)
        cls.net = netns.Network(hosts=2)
        cls.addClassCleanup(cls.net.close)
        cls.net.start_echo_service(cls.net.host(PEER))
        cls.program = cls.net.start_program(
            cls.net.host(PROGRAM), netns.program_path(),
            env={**cls.desk.env(), "DBUS_SESSION_BUS_ADDRESS": cls.bus.address})
        cls.app = atspi.wait_for_application(cls.program)

    @classmethod
    def stderr(cls):
        return cls.program.stderr().decode(errors="replace")

    def roles(self):
        """(window, role) for each top-level window of the program. A window that closes while
        it is asked is left out: the bus no longer knows it."""
        found = []
        for w in self.app:
            try:
                found.append((w, w.getRoleName()))
            except Exception:  # GLib.Error: the window closed meanwhile
                pass
        return [(w, r) for w, r in found if w is not None]

    def window(self, role, name=None, limit=5.0):
        """The program's top-level window of that role (and name), once it is there."""
        def there():
            return next((w for w, r in self.roles() if r == role
                         and (name is None or w.name == name)), None)
        found = xdesk.wait_for(there, limit)
        self.assertIsNotNone(found, f"no {role} {name or ''}; {self.stderr()}")
        return found

    def gone(self, role):
        return xdesk.wait_for(
            lambda: all(r != role for _, r in self.roles()), 5.0)

    def assert_named(self, window):
        unnamed = [f"{a.getRoleName()} under {a.parent.getRoleName()} {a.parent.name!r}"
                   for a in [window, *atspi.descendants(window)]
                   if a.getRoleName() in NAMED_ROLES and showing(a) and not a.name]
        self.assertEqual(unnamed, [], "every control has a name")

    def receive(self):
        """The message from the raw peer, acknowledged; returns the peer's port."""
        result = self.net.peer(self.net.host(PEER), [(0, PROGRAM_ADDRESS, 7, MESSAGE)],
                               sockets=((PEER_ADDRESS, 0),), stop_on=(0, MESSAGE))
        self.assertTrue(result.stopped, f"no acknowledgement; {self.stderr()}")
        return result.ports[0]

    def test_main_window_controls_have_names_and_roles(self):
        main = self.window("frame", "Quillbeacon")
        controls = [
            ("label", "Host"),
            ("text", "Host"),  # the host box's edit field, where the focus goes
            ("push button", "Choose computer"),
            ("label", "Message"),
            ("text", "Message"),
            ("panel", "Priority"),
            ("radio button", "Immediately"),
            ("radio button", "Normal"),
            ("push button", "Send"),
            ("panel", "Received Message Log"),
            ("list", "Received messages"),
            ("text", "Selected message"),
        ]
        for role, name in controls:
            with self.subTest(role=role, name=name):
                find(main, role, name)
        # On Linux Qt names a combo box by its text, and its label by relation.
        hosts = [a for a in atspi.descendants(main) if a.getRoleName() == "combo box"]
        self.assertEqual([labels(a) for a in hosts], [["Host"]])
        self.assertTrue(find(main, "text", "Message").getState().contains(
            pyatspi.STATE_EDITABLE))
        self.assertFalse(find(main, "text", "Selected message").getState().contains(
            pyatspi.STATE_EDITABLE))
        self.assert_named(main)

    def test_message_is_read_from_log_viewer_and_notice(self):
        port = self.receive()
        main = self.window("frame", "Quillbeacon")
        notice = self.window("alert")
        self.assert_named(notice)
        match = re.fullmatch(
            r"From 10\.207\.0\.1 port (\d+) on (.+) , message : \r\n Hello from A\r\nSecond line",
            notice.name)
        self.assertIsNotNone(match, f"the notice is named by its text: {notice.name!r}")
        self.assertEqual(int(match.group(1)), port)
        # The text itself, in a field that a screen reader reads and selects in.
        shown = find(notice, "text", "Notice text").queryText()
        self.assertEqual(shown.getText(0, -1), notice.name.replace("\r\n", "\n"))

        items = list(find(main, "list", "Received messages"))
        self.assertEqual([item.name for item in items], [f"{PEER_ADDRESS} on {match.group(2)}"],
                         "the log's captions")
        self.assertTrue(items[0].getState().contains(pyatspi.STATE_SELECTED),
                        "the newest entry is the selected one")
        viewer = find(main, "text", "Selected message").queryText()
        self.assertEqual(viewer.getText(0, -1), "Hello from A\nSecond line\n")
        host = find(main, "text", "Host").queryText()
        self.assertEqual(host.getText(0, -1), PEER_ADDRESS, "the sender is the next destination")

        press(find(notice, "push button", "OK"))
        self.assertTrue(self.gone("alert"), "OK closes the notice")

        # Send: to the sender, whose echo service acknowledges.
        press(find(main, "push button", "Send"))
        result = self.window("alert", f"Send To {PEER_ADDRESS} Success")
        self.assertEqual(find(result, "text", "Notice text").queryText().getText(0, -1),
                         result.name)
        press(find(result, "push button", "OK"))
        self.assertTrue(self.gone("alert"))

    def test_picker_controls_have_names_and_roles(self):
        main = self.window("frame", "Quillbeacon")
        # The picker runs modally inside the button's handler, so the bridge answers this press
        # only when the picker closes: the call is left to time out.
        pyatspi.setTimeout(300, 300)
        try:
            press(find(main, "push button", "Choose computer"))
        except Exception:  # GLib.Error: no reply yet
            pass
        finally:
            pyatspi.setTimeout(800, 15000)  # libatspi's own
        picker = self.window("dialog", "Computers")
        controls = [
            ("tree", "Network"),
            ("push button", "Refresh"),
            ("push button", "OK"),
            ("push button", "Cancel"),
        ]
        for role, name in controls:
            with self.subTest(role=role, name=name):
                find(picker, role, name)
        self.assert_named(picker)
        press(find(picker, "push button", "Cancel"))
        self.assertTrue(self.gone("dialog"), "Cancel closes the picker")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    exit_unless_runnable()
    unittest.main()
