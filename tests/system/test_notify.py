# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop is told of messages that arrive unseen: notifications through a real
notification server on a private session bus (mako under sway, dunst under X11 with xfce4-panel),
and the urgency hint of a window that is shown but not active (X11, with xfwm4).

    test_notify.py KIND [unittest arguments]   KIND: wayland or x11

The test driver (QuillbeaconDriver.cpp), the real window, runs in host 2 of the test's network;
peers send from hosts 1 and 3. A monitor on the bus records every call to the notification
service, its answer, and the server's signals. The protocol's own cases (what a server without
body markup or actions is sent, a server that answers late, signals that are not the server's)
run against python3-dbusmock's notification server (notification_mock.py), which logs the calls
it gets and sends the server's signals when told.
"""

import os
import contextlib
import signal
import sys
import threading
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import desktops  # noqa: E402
import hung_bus  # noqa: E402
import netns  # noqa: E402
import notification_mock  # noqa: E402

KINDS = {"wayland": "wayland", "x11": "x11-xfce"}
KIND = sys.argv.pop(1) if len(sys.argv) > 1 and sys.argv[1] in KINDS else None
PEER, DRIVER, OTHER = 1, 2, 3
address = netns.Network.address
APP_ID = "io.github.quillbeacon.Quillbeacon"
PACE = 1.0  # seconds between notifications, at the most
QUIET = PACE + 0.5  # seconds in which nothing more comes
STEADY = 0.4  # seconds a window must keep its state
CALL_BOUND = 3.0  # seconds the program waits for the server's answer


class NotificationCalls:
    """What passes between the program and the notification service, as a monitor of the bus
    sees it: calls with their answers, and the server's signals."""

    RULES = [f"interface='{desktops.NOTIFICATIONS}'", "type='method_return'", "type='error'"]

    def __init__(self, bus_address):
        from gi.repository import Gio, GLib  # Debian's python3-gi
        self._messages = []
        self._changed = threading.Condition()
        self._connection = Gio.DBusConnection.new_for_address_sync(
            bus_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        # Runs on GDBus's own thread; what a monitor is sent goes no further.
        self._connection.add_filter(self._seen)
        self._connection.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring",
            "BecomeMonitor", GLib.Variant("(asu)", (self.RULES, 0)), None,
            Gio.DBusCallFlags.NONE, 5000, None)

    def _seen(self, connection, message, incoming):
        # Its own call and the answer to it go on; what it monitors is only looked at.
        if not incoming or message.get_destination() == connection.get_unique_name():
            return message
        body = message.get_body()
        with self._changed:
            self._messages.append({
                "at": time.monotonic(), "kind": message.get_message_type().value_nick,
                "member": message.get_member(), "sender": message.get_sender(),
                "destination": message.get_destination(),
                "serial": message.get_serial(), "reply_to": message.get_reply_serial(),
                "error": message.get_error_name(),
                "args": body.unpack() if body is not None else ()})
            self._changed.notify_all()
        return None

    def mark(self):
        with self._changed:
            return len(self._messages)

    def calls(self, member, after=0):
        """The program's calls of that method since `after`, each with "answer": the reply's
        arguments, or the error's name, or None while none came."""
        with self._changed:
            messages = list(self._messages)
        found = []
        for message in messages[after:]:
            if message["kind"] == "method-call" and message["member"] == member:
                # Serials are the sender's own.
                answer = next((m for m in messages if m["reply_to"] == message["serial"]
                               and m["destination"] == message["sender"]
                               and m["kind"] in ("method-return", "error")), None)
                found.append({**message, "answer": answer and (answer["error"] or
                                                               answer["args"])})
        return found

    def signals(self, member, after=0):
        with self._changed:
            return [m["args"] for m in self._messages[after:]
                    if m["kind"] == "signal" and m["member"] == member]

    def wait(self, predicate, limit=5.0):
        """Waits until predicate() is true; returns whether it became so."""
        deadline = time.monotonic() + limit
        with self._changed:
            while not predicate():
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._changed.wait(min(left, 0.1))
            return True

    def close(self):
        self._connection.close_sync(None)


def notify_arguments(call):
    """A Notify call's arguments by name."""
    names = ("app_name", "replaces_id", "app_icon", "summary", "body", "actions", "hints",
             "expire_timeout")
    return dict(zip(names, call["args"]))


class _Notifications(unittest.TestCase):
    hosts = 3
    tray_at_start = True
    server_at_start = True

    @classmethod
    def setUpClass(cls):
        cls.desk = desktops.DESKTOPS[KINDS[KIND]](tray=cls.tray_at_start)
        cls.addClassCleanup(cls.desk.close)
        if cls.server_at_start:
            cls.desk.start_notification_server()
        cls.bus = NotificationCalls(cls.desk.bus.address)
        cls.addClassCleanup(cls.bus.close)
        cls.net = netns.Network(hosts=cls.hosts)
        cls.addClassCleanup(cls.net.close)

    @classmethod
    def start_driver(cls, *args, env=None, hidden=True):
        """The driver in its host, once ready and hidden in the tray (or shown); it is ended
        with the test's class, or by stop()."""
        driver = cls.net.start_driver(cls.net.host(DRIVER), *args, env=env or cls.desk.env())
        driver.wait_ready()
        if not desktops.wait_for(lambda: driver.window_state()["shown"] != hidden, 5):
            raise AssertionError(f"the window is shown: {not hidden}; {driver.window_state()}")
        return driver

    def send(self, sender, *payloads):
        """Sends each payload from the host `sender` to the driver, at once after each other;
        returns whether every one was acknowledged."""
        result = self.net.peer(self.net.host(sender),
                               [(0, address(DRIVER), 7, payload) for payload in payloads],
                               stop_on=(0, payloads[-1]), timeout=2.0)
        return [d.data for d in result.got] == list(payloads)

    def check_nothing_waits(self, driver, sender_host):
        entries = len(driver.log())
        for n in range(3):
            payload = f"1number {n}".encode()
            started = time.monotonic()
            self.assertTrue(self.send(sender_host, payload), "acknowledged")
            stats_asked = time.monotonic()
            stats = driver.stats()
            self.assertLess(time.monotonic() - stats_asked, 0.5, "the window answers at once")
            self.assertLess(stats_asked - started, 1.0)
            time.sleep(PACE / 2)
        self.assertEqual(len(driver.wait_log(entries + 3)), entries + 3)

    def wait_notify(self, after, body=None, limit=5.0):
        """The Notify calls since `after`, once one has been answered (one with that body)."""
        def there():
            return any(c["answer"] is not None and body in (None, notify_arguments(c)["body"])
                       for c in self.bus.calls("Notify", after))
        self.assertTrue(self.bus.wait(there, limit),
                        f"a notification within {limit} s: {self.bus.calls('Notify', after)}")
        return self.bus.calls("Notify", after)


class InTheTray(_Notifications):
    """One copy hidden in the tray, then shown by a click on its notification."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver = cls.start_driver()

    def setUp(self):
        self.desk.dismiss_notifications()
        self.assertTrue(desktops.wait_for(lambda: self.desk.displayed_notifications() == 0, 3))

    def test_1_an_arrival_while_hidden_is_one_notification(self):
        # (datagram, urgency, the notification's body, the viewer's text)
        cases = [
            (b"1Lunch at <b>noon</b> & then?\r\nthe second line", 1,
             "Lunch at &lt;b&gt;noon&lt;/b&gt; &amp; then?",
             "Lunch at <b>noon</b> & then?\nthe second line\n"),
            (b"0The server room is on fire", 2, "The server room is on fire",
             "The server room is on fire\n"),
            # What would reorder or hide the text around it is shown as a mark, in the
            # notification, the viewer and the notice alike; right-to-left letters stay.
            ("1user \u202egpj.exe\u202c \u05e9\u05dc\u05d5\u05dd".encode(), 1,
             "user &lt;U+202E&gt;gpj.exe&lt;U+202C&gt; \u05e9\u05dc\u05d5\u05dd",
             "user <U+202E>gpj.exe<U+202C> \u05e9\u05dc\u05d5\u05dd\n"),
            ("0bell\a \x1b[2J\x1b[31mred\u2067\u0085!".encode(), 2,
             "bell\u2407 \u241b[2J\u241b[31mred&lt;U+2067&gt;&lt;U+0085&gt;!",
             "bell\u2407 \u241b[2J\u241b[31mred<U+2067><U+0085>!\n"),
        ]
        for payload, urgency, body, viewer in cases:
            with self.subTest(payload=payload):
                mark = self.bus.mark()
                events = self.driver.mark()
                self.assertTrue(self.send(PEER, payload))
                self.wait_notify(mark)
                time.sleep(QUIET)
                calls = self.bus.calls("Notify", mark)
                self.assertEqual(len(calls), 1, calls)
                shown = notify_arguments(calls[0])
                self.assertEqual(shown["summary"], f"Message from {address(PEER)}")
                # The server reads markup in bodies: the text comes escaped, to be shown as is.
                self.assertEqual(shown["body"], body)
                self.assertEqual(shown["app_icon"], APP_ID)
                self.assertEqual(shown["hints"], {"urgency": urgency, "category": "im.received",
                                                  "desktop-entry": APP_ID})
                self.assertEqual(shown["replaces_id"], 0, "a notification of its own")
                self.assertIn("default", shown["actions"][::2])
                self.assertEqual(self.driver.viewer(), viewer)
                if payload.startswith(b"0"):
                    notice = self.driver.wait_event("notice", events)["text"]
                    self.assertTrue(notice.endswith(" , message : \r\n " + viewer[:-1]),
                                    notice)
                self.assertEqual(self.desk.displayed_notifications(), 1)
                self.desk.dismiss_notifications()
                self.assertTrue(desktops.wait_for(
                    lambda: self.desk.displayed_notifications() == 0, 3))
        self.assertEqual(self.driver.stderr(), b"", "no warnings")

    def test_2_a_burst_is_one_notification(self):
        mark = self.bus.mark()
        self.assertTrue(self.send(PEER, b"1one", b"1two", b"1three"))
        first = self.wait_notify(mark)[0]
        self.assertTrue(self.send(OTHER, b"1four"))
        time.sleep(QUIET)
        calls = self.bus.calls("Notify", mark)
        # The first at once, then at most one a second, each in place of the one before.
        gaps = [later["at"] - earlier["at"] for earlier, later in zip(calls, calls[1:])]
        self.assertTrue(all(gap > PACE - 0.05 for gap in gaps), gaps)
        shown_id = first["answer"][0]
        self.assertEqual([notify_arguments(c)["replaces_id"] for c in calls[1:]],
                         [shown_id] * (len(calls) - 1))
        self.assertEqual([c["answer"][0] for c in calls], [shown_id] * len(calls))
        last = notify_arguments(calls[-1])
        self.assertEqual(last["summary"], f"4 messages from {address(OTHER)} and {address(PEER)}")
        self.assertEqual(last["body"], "four")
        self.assertEqual(self.desk.displayed_notifications(), 1)

    def test_3_clicking_it_shows_the_window_with_its_message_selected(self):
        driver = self.driver
        self.assertTrue(self.send(PEER, b"1an older one"))
        mark = self.bus.mark()
        self.assertTrue(self.send(OTHER, b"1look at me"))
        self.wait_notify(mark, body="look at me")
        row = len(driver.log()) - 1
        driver.select(0)  # the user looked at another one meanwhile
        self.assertEqual(driver.window_state(), {"shown": False, "active": False, "selected": 0})

        self.desk.invoke_notification()
        self.assertTrue(desktops.wait_for(lambda: driver.window_state()["active"], 5),
                        f"shown and active: {driver.window_state()}")
        self.assertEqual(driver.window_state(), {"shown": True, "active": True, "selected": row})
        self.assertEqual(driver.host(), address(OTHER))
        self.assertEqual(driver.viewer(), "look at me\n")
        # Looked at, the notification goes.
        self.assertTrue(desktops.wait_for(lambda: self.desk.displayed_notifications() == 0, 3))

    def test_4_none_while_the_window_is_active(self):
        driver = self.driver
        if not driver.window_state()["shown"]:
            self.desk.activate(driver.process.pid)
        self.assertTrue(desktops.wait_for(lambda: driver.window_state()["active"], 5))
        mark = self.bus.mark()
        entries = len(driver.log())
        self.assertTrue(self.send(PEER, b"1while you look", b"0and this too"))
        time.sleep(QUIET)
        self.assertEqual(self.bus.calls("Notify", mark), [])
        self.assertEqual(len(driver.wait_log(entries + 2)), entries + 2)
        self.assertEqual(self.desk.displayed_notifications(), 0)


class WithoutAServer(_Notifications):
    """No notification server at first: nothing happens and nothing waits; one that starts
    later is used."""

    server_at_start = False

    def test_nothing_waits_and_a_later_server_is_used(self):
        driver = self.start_driver()
        mark = self.bus.mark()
        started = time.monotonic()
        self.assertTrue(self.send(PEER, b"1nobody to tell"))
        self.assertLess(time.monotonic() - started, 1.0)
        self.assertTrue(self.bus.wait(lambda: any(
            c["answer"] for c in self.bus.calls("GetCapabilities", mark)), 3))
        self.assertEqual(self.bus.calls("GetCapabilities", mark)[0]["answer"],
                         "org.freedesktop.DBus.Error.ServiceUnknown")
        self.assertEqual(self.bus.calls("Notify", mark), [])
        self.assertEqual(len(driver.wait_log(1)), 1)

        self.desk.start_notification_server()
        time.sleep(PACE)
        mark = self.bus.mark()
        self.assertTrue(self.send(PEER, b"1now there is"))
        shown = notify_arguments(self.wait_notify(mark)[0])
        # What was not told is told with the next one.
        self.assertEqual(shown["summary"], f"2 messages from {address(PEER)}")
        self.assertEqual(self.desk.displayed_notifications(), 1)
        self.assertEqual(driver.stderr(), b"", "no warnings")


class ABusThatDoesNotAnswer(_Notifications):
    """A session bus that never answers from the start (hung_bus.py), and the desktop's bus
    stopped in the middle of the run: messages are acknowledged and logged as ever, the window
    answers at once, and nothing is told."""

    def test_a_hung_bus_from_the_start(self):
        hung = hung_bus.HungBus()
        self.addCleanup(hung.close)
        driver = self.net.start_driver(self.net.host(DRIVER), "--leave-notices",
                                       env=self.desk.env(bus=hung.address))
        self.addCleanup(driver.stop)
        driver.wait_ready()
        # Without a bus there is no tray over D-Bus: the window stays where only a tray over
        # D-Bus would take it. An open notice keeps it from being the active window.
        self.assertTrue(self.send(PEER, b"0a notice in front"))
        driver.wait_event("notice")
        self.check_nothing_waits(driver, OTHER)
        self.assertIn(b"does not answer", driver.stderr())

    def test_the_bus_stops_answering_in_the_middle(self):
        driver = self.start_driver()
        self.addCleanup(driver.stop)
        os.kill(self.desk.bus.pid, signal.SIGSTOP)
        try:
            self.check_nothing_waits(driver, PEER)
        finally:
            os.kill(self.desk.bus.pid, signal.SIGCONT)
        self.assertTrue(driver.running())


class AgainstAMockServer(_Notifications):
    """The protocol with python3-dbusmock's notification server, whose capabilities, answers and
    signals the test sets: what is sent for what the server can do, a server that answers late,
    and signals that are not the server's. Each case has a server and a driver of its own: the
    program keeps the capabilities of the server it asked."""

    server_at_start = False
    MESSAGE = b"1Lunch at <b>noon</b> & then?\r\nthe second line"

    @contextlib.contextmanager
    def serving(self, capabilities=("body", "body-markup", "actions"), first=True):
        """A mock server, then the driver hidden in the tray; first: with one notification
        open."""
        server = notification_mock.MockNotificationServer(self.desk.bus, capabilities)
        try:
            driver = self.start_driver()
            try:
                if first:
                    self.assertTrue(self.send(PEER, self.MESSAGE))
                    self.wait_calls(server, 1)
                yield server, driver
            finally:
                driver.stop()
        finally:
            server.close()

    def wait_calls(self, server, count, limit=5.0):
        """The server's Notify calls by name, once it has had `count`."""
        self.assertTrue(desktops.wait_for(lambda: len(server.calls("Notify")) >= count, limit),
                        f"{count} notifications within {limit} s: {server.calls('Notify')}")
        return [notify_arguments({"args": args}) for args in server.calls("Notify")]

    def test_what_is_sent_follows_the_servers_capabilities(self):
        escaped = "Lunch at &lt;b&gt;noon&lt;/b&gt; &amp; then?"
        plain = "Lunch at <b>noon</b> & then?"
        # (the server's capabilities, the body sent, the actions offered)
        cases = [
            (("body", "body-markup", "actions"), escaped, ["default", "Show"]),
            (("body", "actions"), plain, ["default", "Show"]),
            (("body", "body-markup"), escaped, []),
            (("body",), plain, []),
        ]
        for capabilities, body, actions in cases:
            with self.subTest(capabilities=capabilities), self.serving(capabilities) as (server, _):
                time.sleep(QUIET)
                calls = self.wait_calls(server, 1)
                self.assertEqual(len(calls), 1, calls)
                self.assertEqual(calls[0]["summary"], f"Message from {address(PEER)}")
                self.assertEqual(calls[0]["body"], body)
                self.assertEqual(calls[0]["actions"], actions)
                self.assertEqual(len(server.calls("GetCapabilities")), 1)

    def test_only_the_servers_click_on_its_notification_shows_the_window(self):
        with self.serving() as (server, driver):
            shown_id = 1  # the mock numbers its notifications from 1
            # (who sends it, the notification, the action): none is the server's click on ours
            forged = [("the server", shown_id + 1, "default"),
                      ("the server", shown_id, "Show"),
                      ("another program", shown_id, "default")]
            for sender, notification, action in forged:
                with self.subTest(sender=sender, notification=notification, action=action):
                    mark = self.bus.mark()
                    if sender == "the server":
                        server.emit("ActionInvoked", "us", (notification, action))
                    else:
                        # Any program on the bus can send the server's signals: only the
                        # server's count.
                        self.desk.bus.emit(notification_mock.PATH, desktops.NOTIFICATIONS,
                                           "ActionInvoked", "(us)", (notification, action))
                    self.assertTrue(self.bus.wait(lambda: self.bus.signals("ActionInvoked", mark)))
                    time.sleep(STEADY)
                    self.assertFalse(driver.window_state()["shown"], "a forged click shows nothing")
            server.emit("ActionInvoked", "us", (shown_id, "default"))
            self.assertTrue(desktops.wait_for(lambda: driver.window_state()["shown"], 5))

    def test_only_the_servers_close_makes_the_next_notification_a_new_one(self):
        # (who closes the open notification, the next one's replaces_id, its summary)
        cases = [("another program", 1, f"2 messages from {address(PEER)}"),
                 ("the server", 0, f"Message from {address(PEER)}")]
        for sender, replaces, summary in cases:
            with self.subTest(sender=sender), self.serving() as (server, driver):
                mark = self.bus.mark()
                if sender == "the server":
                    server.emit("NotificationClosed", "uu", (1, 2))  # 2: dismissed by the user
                else:
                    self.desk.bus.emit(notification_mock.PATH, desktops.NOTIFICATIONS,
                                       "NotificationClosed", "(uu)", (1, 2))
                self.assertTrue(self.bus.wait(
                    lambda: self.bus.signals("NotificationClosed", mark)))
                time.sleep(STEADY)
                self.assertTrue(self.send(PEER, b"1and another"))
                last = self.wait_calls(server, 2)[-1]
                self.assertEqual((last["replaces_id"], last["summary"], last["body"]),
                                 (replaces, summary, "and another"))

    def test_a_server_that_answers_late(self):
        # Seconds the server takes over the first notification, shorter and longer than the
        # program waits for an answer: what comes meanwhile is acknowledged at once, and told
        # after it in one notification.
        for late in (CALL_BOUND - 0.5, CALL_BOUND + 1.5):
            with self.subTest(late=late), self.serving(first=False) as (server, driver):
                server.answer_late(late)
                started = time.monotonic()
                self.check_nothing_waits(driver, PEER)
                time.sleep(max(0.0, started + late - time.monotonic()))
                told = f"3 messages from {address(PEER)}"
                self.assertTrue(desktops.wait_for(
                    lambda: self.wait_calls(server, 1)[-1]["summary"] == told, 5),
                    self.wait_calls(server, 1))
                time.sleep(QUIET)
                calls = self.wait_calls(server, 2)
                if late < CALL_BOUND:
                    # One call is out at a time: what came meanwhile replaces the first, whose
                    # number was not known before its answer.
                    self.assertEqual([(c["replaces_id"], c["summary"]) for c in calls],
                                     [(0, f"Message from {address(PEER)}"), (1, told)])


class UrgencyHint(_Notifications):
    """A desktop without a tray: the window stays shown, and another window has the focus. The
    window manager marks the window that wants attention; its taskbar shows that."""

    tray_at_start = False

    @classmethod
    def setUpClass(cls):
        if KIND != "x11":
            raise unittest.SkipTest("Qt 6.4 gives Wayland windows no urgency hint")
        super().setUpClass()
        cls.desk.start_window_manager()

    def test_an_arrival_marks_the_window_until_it_is_active(self):
        driver = self.start_driver(hidden=False)
        pid = driver.process.pid
        window = desktops.wait_for(lambda: self.desk.main_window(pid), 5)
        self.assertTrue(desktops.wait_for(lambda: driver.window_state()["active"], 5))
        self.desk.start("xmessage", ["xmessage", "another program"], self.desk._x_env())
        self.assertTrue(desktops.wait_for(lambda: not driver.window_state()["active"], 5),
                        "the other program's window takes the focus")
        self.assertNotIn("_NET_WM_STATE_DEMANDS_ATTENTION", self.desk.window_state(window))

        mark = self.bus.mark()
        self.assertTrue(self.send(PEER, b"1over here"))
        self.assertTrue(desktops.wait_for(lambda: "_NET_WM_STATE_DEMANDS_ATTENTION" in
                                          self.desk.window_state(window), 3),
                        self.desk.window_state(window))
        self.assertEqual(notify_arguments(self.wait_notify(mark)[0])["summary"],
                         f"Message from {address(PEER)}")

        self.desk.x.xdotool("windowactivate", "--sync", window)
        self.assertTrue(desktops.wait_for(lambda: driver.window_state()["active"], 5))
        self.assertTrue(desktops.wait_for(lambda: "_NET_WM_STATE_DEMANDS_ATTENTION" not in
                                          self.desk.window_state(window), 3))
        self.assertTrue(desktops.wait_for(lambda: self.desk.displayed_notifications() == 0, 3),
                        "looked at, the notification goes")


if __name__ == "__main__":
    if KIND is None:
        sys.exit(f"usage: {sys.argv[0]} {{{','.join(KINDS)}}} [unittest arguments]")
    netns.exit_unless_runnable()
    notification_mock.exit_unless_runnable()
    desktops.exit_unless_runnable(
        KINDS[KIND], [*desktops.NOTIFICATION_TOOLS[KIND],
                      *(desktops.WINDOW_MANAGER_TOOLS if KIND == "x11" else [])])
    unittest.main()
