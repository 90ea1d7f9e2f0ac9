# SPDX-License-Identifier: GPL-3.0-or-later
"""A notification server for the protocol's cases: python3-dbusmock's notification_daemon template
on a desktop's private session bus. It owns the notification service with the capabilities it is
given, logs every call made to it, and sends the server's own signals when told to; it shows
nothing (mako and dunst are the servers for what is shown).
"""

import json
import os
import subprocess
import sys
import tempfile

import desktops

MOCK_INTERFACE = "org.freedesktop.DBus.Mock"
PATH = "/org/freedesktop/Notifications"
# The template's Notify, after a sleep on the first call made after answer_late(); the mock runs
# it with its own module's globals, where time is.
LATE_NOTIFY = """if not getattr(self, "late_answered", False):
    self.late_answered = True
    time.sleep(%(seconds)s)
if args[1]:
    ret = args[1]
else:
    ret = self.next_id
    self.next_id += 1
"""
# Debian's dbusmock is a module of Debian's own Python.
PYTHON = "/usr/bin/python3"


def exit_unless_runnable():
    done = subprocess.run([PYTHON, "-c", "import dbusmock"], capture_output=True)
    if done.returncode != 0:
        print("skipped: missing python3-dbusmock", file=sys.stderr)
        sys.exit(77)


class MockNotificationServer:
    """The server on bus (a desktops.SessionBus), with the capabilities it lists."""

    def __init__(self, bus, capabilities=("body", "body-markup", "actions")):
        self.bus = bus
        log = tempfile.NamedTemporaryFile(prefix="qbmock-", suffix=".log", delete=False)
        self.log = log.name
        self.process = subprocess.Popen(
            [PYTHON, "-m", "dbusmock", "--template", "notification_daemon", "-l", self.log,
             "-p", json.dumps({"capabilities": " ".join(capabilities)})],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **bus.env},
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            preexec_fn=desktops.xdesk._die_with_the_test)
        log.close()
        # Its own name, not one that a server before it still holds.
        desktops.wait_for(lambda: self.process.poll() is not None or self.unique_name(), 10)
        if self.process.poll() is not None or self.unique_name() is None:
            said = self.log_text()
            self.close()
            raise RuntimeError(f"the mock server did not come up: {said}")

    def unique_name(self):
        owner = self.bus.owner(desktops.NOTIFICATIONS)
        return owner if owner and self.bus.pid_of(owner) == self.process.pid else None

    def _mock(self, method, signature=None, args=()):
        answer = self.bus.call(desktops.NOTIFICATIONS, PATH, MOCK_INTERFACE, method, signature,
                               args)
        if answer is None:
            raise RuntimeError(f"the mock server did not answer {method}")
        return answer

    def calls(self, method):
        """The arguments of each call of method so far, oldest first."""
        return [list(args) for _, args in self._mock("GetMethodCalls", "(s)", (method,))[0]]

    def emit(self, name, signature, args):
        """Sends one of the server's signals from the server's own connection; each argument is
        of a basic type, one letter of signature."""
        from gi.repository import GLib
        self._mock("EmitSignal", "(sssav)", ("", name, signature,
                                             [GLib.Variant(t, a) for t, a in zip(signature, args)]))

    def answer_late(self, seconds):
        """Makes the server take `seconds` over the next Notify call, as a busy one does, and
        everything sent to it meanwhile wait; the template's numbering stays."""
        self._mock("AddMethod", "(sssss)", ("", "Notify", "susssasa{sv}i", "u", LATE_NOTIFY % {
            "seconds": float(seconds)}))

    def log_text(self):
        with open(self.log, errors="replace") as log:
            return log.read()[-2000:]

    def close(self):
        desktops.xdesk._stop(self.process)
        desktops.wait_for(lambda: self.unique_name() is None, 5)
        os.unlink(self.log)
