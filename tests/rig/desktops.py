# SPDX-License-Identifier: GPL-3.0-or-later
"""Real desktops for the system tests, built from Debian's packages, each on a private D-Bus
session bus of its own (the machine's own buses are never used):

- Wayland: sway on its headless backend with waybar's tray (a StatusNotifierItem host and
  watcher); the program runs on Qt's Wayland platform.
- X11 with a StatusNotifierItem tray: Xvfb and lxqt-panel with only its status notifier plugin,
  or xfce4-panel with only its notification area.
- X11 with an XEmbed tray: Xvfb and trayer, as xdesk.py has it, with a live bus beside it.

On each, a notification server on demand: mako under Wayland, dunst under X11; and under X11
with xfce4-panel, its window manager xfwm4 on demand.

Every desktop process runs in the machine's own network namespace and speaks to the program
over socket files (the bus, the Wayland socket, the X socket), which programs inside the test's
namespaces reach as well: abstract sockets do not cross network namespaces.

Besides the desktops: the CPU time of a process. A bus that never answers is hung_bus.py's.
"""

import glob
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import buses  # noqa: E402
import xdesk  # noqa: E402

NOBODY = 65534  # sway refuses to run as root
WATCHER = "org.kde.StatusNotifierWatcher"
NOTIFICATIONS = "org.freedesktop.Notifications"
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
KINDS = ("wayland", "x11-sni", "x11-xfce", "x11-xembed")

LXQT_PANEL = """[General]
panels=panel1

[panel1]
plugins=statusnotifier
position=Top
desktop=0

[statusnotifier]
type=statusnotifier
"""

XFCE_PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="size" type="uint" value="30"/>
      <property name="length" type="uint" value="100"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""
XFCONFD = next(iter(glob.glob("/usr/lib/*/xfce4/xfconf/xfconfd")), "xfconfd")

WAYBAR = {"modules-right": ["tray"], "tray": {"icon-size": 22}}

TOOLS = {
    "wayland": ["sway", "swaymsg", "waybar", "wtype", "dbus-daemon"],
    "x11-sni": ["Xvfb", "lxqt-panel", "xdotool", "xwininfo", "xprop", "dbus-daemon"],
    "x11-xfce": ["Xvfb", "xfce4-panel", XFCONFD, "xdotool", "xwininfo", "xprop", "dbus-daemon"],
    "x11-xembed": ["Xvfb", "trayer", "xdotool", "xwininfo", "xprop", "dbus-daemon"],
}
# What notifications, and a desktop's window manager, need besides.
NOTIFICATION_TOOLS = {"wayland": ["mako"], "x11": ["dunst", "dunstctl", "dbus-send"]}
WINDOW_MANAGER_TOOLS = ["xfwm4", "xmessage"]


def exit_unless_runnable(kind, extra=()):
    missing = [tool for tool in [*TOOLS[kind], *extra] if shutil.which(tool) is None]
    if kind == "wayland" and not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so"):
        missing.append("qt6-wayland")
    if importlib.util.find_spec("gi") is None:
        missing.append("python3-gi")
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        sys.exit(77)


def _start(command, env, log, user=None):
    if user is not None:
        command = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups", "--",
                   *command]
    with open(log, "wb") as out:
        return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.STDOUT, preexec_fn=xdesk._die_with_the_test)


def _base_env():
    """What every desktop process starts from: nothing of the machine's own session."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}


def wait_for(predicate, limit=5.0, step=0.05, what=None):
    found = xdesk.wait_for(predicate, limit, step)
    if what and not found:
        raise RuntimeError(f"{what} within {limit} s")
    return found


# --- buses ----------------------------------------------------------------------------------

class SessionBus:
    """A private session bus: a dbus-daemon listening on a socket file in base."""

    def __init__(self, base):
        self.base = Path(base)
        self.socket = self.base / "bus"
        config = self.base / "bus.conf"
        buses.write_config(config, "session", f"unix:path={self.socket}")
        self.address = f"unix:path={self.socket}"
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile",
             f"--print-address={write}"], pass_fds=[write], env=_base_env(),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=xdesk._die_with_the_test)
        os.close(write)
        with os.fdopen(read) as printed:
            if not printed.readline().startswith("unix:"):
                raise RuntimeError("the session bus did not start")
        self.pid = self.process.pid

        self._connection = None

    @property
    def env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address}

    def _connected(self):
        from gi.repository import Gio  # Debian's python3-gi, with pyatspi
        if self._connection is None:
            self._connection = Gio.DBusConnection.new_for_address_sync(
                self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        return self._connection

    def call(self, destination, path, interface, method, signature=None, args=(),
             timeout=5.0):
        """A method call on this bus; its answer unpacked, None on an error."""
        from gi.repository import Gio, GLib
        try:
            answer = self._connected().call_sync(
                destination, path, interface, method,
                GLib.Variant(signature, tuple(args)) if signature else None, None,
                Gio.DBusCallFlags.NONE, int(timeout * 1000), None)
        except GLib.Error:
            return None
        return answer.unpack()

    def emit(self, path, interface, name, signature, args):
        """Broadcasts a signal on this bus, from a connection of the test's own."""
        from gi.repository import GLib
        self._connected().emit_signal(None, path, interface, name,
                                      GLib.Variant(signature, tuple(args)))
        self._connected().flush_sync(None)

    def get(self, destination, path, interface, name):
        """A property's value, None on an error."""
        answer = self.call(destination, path, "org.freedesktop.DBus.Properties", "Get", "(ss)",
                           (interface, name))
        return answer[0] if answer else None

    def _ask_bus(self, method, name):
        answer = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", method, "(s)", (name,))
        return answer[0] if answer else None

    def owner(self, name):
        """The unique name that owns name, None while nobody does."""
        return self._ask_bus("GetNameOwner", name)

    def pid_of(self, name):
        return self._ask_bus("GetConnectionUnixProcessID", name)

    def close(self):
        if self._connection is not None:
            self._connection.close_sync(None)
        xdesk._stop(self.process)


class HostlessWatcher:
    """A StatusNotifierWatcher that owns its name with no host registered, as a session has one
    when its watcher starts before the panel's host (KDE's does): a program that took the name
    alone for a tray would make its icon too early. Served on a thread of its own."""

    XML = """<node><interface name="org.kde.StatusNotifierWatcher">
      <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
      <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
      <property name="ProtocolVersion" type="i" access="read"/>
      <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
      <signal name="StatusNotifierHostRegistered"/>
    </interface></node>"""

    def __init__(self, bus):
        from gi.repository import Gio, GLib
        self.registrations = []  # items that asked to be registered
        self._context = GLib.MainContext.new()
        self._loop = GLib.MainLoop.new(self._context, False)
        ready = threading.Event()
        values = {"IsStatusNotifierHostRegistered": GLib.Variant("b", False),
                  "RegisteredStatusNotifierItems": GLib.Variant("as", []),
                  "ProtocolVersion": GLib.Variant("i", 0)}

        def called(connection, sender, path, interface, method, parameters, invocation):
            self.registrations.append(parameters.unpack())
            invocation.return_value(None)

        def run():
            self._context.push_thread_default()
            self._connection = Gio.DBusConnection.new_for_address_sync(
                bus.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            interface = Gio.DBusNodeInfo.new_for_xml(self.XML).interfaces[0]
            self._connection.register_object(
                "/StatusNotifierWatcher", interface, called,
                lambda connection, sender, path, iface, name: values[name], None)
            self._connection.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", GLib.Variant("(su)", (WATCHER, 4)), None,
                Gio.DBusCallFlags.NONE, 5000, None)
            ready.set()
            self._loop.run()
            self._connection.close_sync(None)

        self._thread = threading.Thread(target=run, daemon=True)
        self._thread.start()
        if not ready.wait(10) or bus.owner(WATCHER) is None:
            raise RuntimeError("the watcher did not take its name")

    def close(self):
        self._context.invoke_full(0, lambda: self._loop.quit() or False)
        self._thread.join(10)


# --- CPU ------------------------------------------------------------------------------------

def cpu_seconds(pid):
    """The process's CPU time so far, threads that have ended included: the kernel's clock of the
    process's CPU time (what /proc/PID/stat's utime and stime are rounded from), in nanoseconds,
    where the clock ticks of /proc/PID/stat are 10 ms apart, as coarse as the 0.1 % of a core
    measured over 10 s."""
    try:
        return time.clock_gettime((~pid << 3) | 2)  # the process's CPUCLOCK_SCHED clock
    except OSError:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_percent(pids, seconds):
    """Each process's CPU over the next `seconds`, in % of one core. A process's CPU time never
    goes back, so a negative figure is no reading at all, and is refused."""
    before = [cpu_seconds(pid) for pid in pids]
    started = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    used = [100.0 * (cpu_seconds(pid) - b) / elapsed for pid, b in zip(pids, before)]
    if any(u < 0 for u in used):
        raise RuntimeError(f"CPU time went back: {used}")
    return used


# --- the desktops ---------------------------------------------------------------------------

class Desktop:
    """What the tests ask of every desktop; `kind` is one of KINDS. Each subclass takes
    tray=False for the desktop without its tray host (start_tray() starts it later)."""

    kind = None
    tray_kind = None  # "sni" or "xembed": the tray the program takes when the bus answers
    xembed_tray = False  # whether the tray also holds XEmbed icons (X11 only)

    def __init__(self):
        self.base = Path(tempfile.mkdtemp(prefix=f"qbdesk-{self.kind}-"))
        self.base.chmod(0o755)  # desktop processes that run as nobody reach the sockets here
        self._processes = []
        self._runtime_dirs = 0
        self.bus = SessionBus(self.base)

    def log(self, name):
        return self.base / f"{name}.log"

    def logs(self):
        return {p.name: p.read_text(errors="replace")[-2000:] for p in self.base.glob("*.log")}

    def start(self, name, command, env, user=None):
        process = _start(command, {**_base_env(), **self.bus.env, **env}, self.log(name), user)
        self._processes.append(process)
        return process

    def runtime_dir(self):
        """A fresh XDG_RUNTIME_DIR, as each program of a session has one of its own here."""
        self._runtime_dirs += 1
        path = self.base / f"runtime-{self._runtime_dirs}"
        path.mkdir(mode=0o700)
        return str(path)

    def env(self, bus=None):
        """The environment of a program on this desktop; bus: another session bus address."""
        return {"DBUS_SESSION_BUS_ADDRESS": bus or self.bus.address,
                "XDG_RUNTIME_DIR": self.runtime_dir()}

    def host_pids(self):
        """The bus daemon, whose CPU counts with the program's, and the tray host's process."""
        return [self.bus.pid] + ([self.tray.pid] if self.tray else [])

    # The program's windows. A window is a dict: {"id", "kind": "main" or "dialog", "title"}.
    def windows(self, pid):
        raise NotImplementedError

    def main_shown(self, pid):
        return any(w["kind"] == "main" for w in self.windows(pid))

    def dialogs(self, pid):
        return [w for w in self.windows(pid) if w["kind"] == "dialog"]

    def press_key(self, window, key="Return"):
        """Presses a key (an X keysym name) in that window of the program: Return is OK in a
        notice or the error box, Escape cancels the picker."""
        raise NotImplementedError

    def extent(self, window):
        """(x, y, width, height) of the window on the screen, its title bar and borders
        included."""
        raise NotImplementedError

    def screen(self):
        """(width, height) of the screen, in the units of extent()."""
        raise NotImplementedError

    def focused(self):
        """The id of the window that has the keyboard, as windows() names it, or None."""
        raise NotImplementedError

    def type_key(self, key="Return"):
        """Presses the key on the keyboard, for whichever window has it."""
        raise NotImplementedError

    # The tray item.
    def tray_item(self, pid):
        raise NotImplementedError

    def activate(self, pid):
        """A left click on the program's tray item."""
        raise NotImplementedError

    def icon_frames(self, pid, duration, step=0.05):
        """The distinct pictures of the program's tray item during duration seconds."""
        seen = []
        deadline = time.monotonic() + duration
        while time.monotonic() < deadline:
            picture = self.icon_picture(pid)
            if picture is not None and (not seen or seen[-1] != picture):
                seen.append(picture)
            time.sleep(step)
        return seen

    def icon_picture(self, pid):
        raise NotImplementedError

    # The notification server: started on demand, on the desktop's bus, driven as its user
    # would drive it from the keyboard or a click.
    def start_notification_server(self):
        """Starts the server and waits until it owns the notification service."""
        self.notifications = self._start_notification_server()
        wait_for(lambda: self.bus.owner(NOTIFICATIONS), 5,
                 what="the notification server did not come up")
        return self.notifications

    def stop_notification_server(self):
        xdesk._stop(self.notifications)
        wait_for(lambda: not self.bus.owner(NOTIFICATIONS), 5,
                 what="the notification server did not go")

    def displayed_notifications(self):
        """How many notifications the server shows now."""
        raise NotImplementedError

    def invoke_notification(self):
        """Clicks the newest notification: its default action."""
        raise NotImplementedError

    def dismiss_notifications(self):
        raise NotImplementedError

    def _server_tool(self, *command):
        done = subprocess.run(command, env={**_base_env(), **self.bus.env}, capture_output=True,
                              text=True, timeout=10)
        if done.returncode != 0:
            raise RuntimeError(f"{command}: {done.stderr.strip()}")
        return done.stdout

    def close(self):
        for process in reversed(self._processes):
            xdesk._stop(process)
        self.bus.close()
        shutil.rmtree(self.base, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class _StatusNotifierTray:
    """The tray item as a StatusNotifierItem host sees it, on the desktop's session bus."""

    def items(self):
        """The registered items, as ":1.7/StatusNotifierItem" (Qt registers its unique name)."""
        return self.bus.get(WATCHER, "/StatusNotifierWatcher", WATCHER,
                            "RegisteredStatusNotifierItems") or []

    def tray_item(self, pid):
        """(bus name, object path) of the program's registered item, or None."""
        for item in self.items():
            name, _, path = item.partition("/")
            if self.bus.pid_of(name) == pid:
                return name, "/" + path
        return None

    def activate(self, pid):
        name, path = self.tray_item(pid)
        self.bus.call(name, path, ITEM_INTERFACE, "Activate", "(ii)", (0, 0))

    def icon_pixmap(self, pid):
        """The item's pictures: [(width, height, ARGB bytes), ...], None without an item."""
        item = self.tray_item(pid)
        return self.bus.get(*item, ITEM_INTERFACE, "IconPixmap") if item else None

    def icon_picture(self, pid):
        pictures = self.icon_pixmap(pid)
        return hash(repr(pictures)) if pictures else None

    def icon_sizes(self, pid):
        return [(width, height) for width, height, _ in self.icon_pixmap(pid) or []]

    def watcher_ready(self):
        return bool(self.bus.get(WATCHER, "/StatusNotifierWatcher", WATCHER,
                                 "IsStatusNotifierHostRegistered"))

    def stop_tray(self):
        """Ends the tray host, as a panel that crashes or restarts does, and waits until its
        watcher has left the bus."""
        xdesk._stop(self.tray)
        self.tray = None
        wait_for(lambda: not self.bus.owner(WATCHER), 10, what="the watcher did not go")


class Wayland(_StatusNotifierTray, Desktop):
    """sway (headless, as nobody) with waybar's tray."""

    kind = "wayland"
    tray_kind = "sni"

    def __init__(self, tray=True, scale=1, screen=None):
        super().__init__()
        self._keyboard = None
        self.tray = None
        self.scale = scale
        self.screen_pixels = screen
        try:
            self._start_sway()
            if tray:
                self.start_tray()
        except BaseException:
            self.close()
            raise

    def _start_sway(self):
        run = self.base / "sway-run"
        run.mkdir(mode=0o700)
        os.chown(run, NOBODY, NOBODY)
        config = self.base / "sway.conf"
        # The same 1024 x 768 of room at any scale, in as many more pixels; or a screen of so
        # many pixels, with that much less room at a higher scale.
        width, height = self.screen_pixels or (1024 * self.scale, 768 * self.scale)
        config.write_text("xwayland disable\noutput HEADLESS-1 resolution "
                          f"{width}x{height} scale {self.scale}\n")
        config.chmod(0o644)
        self.swaysock = str(run / "sway-ipc.sock")
        self.start("sway", ["sway", "-c", str(config)], {
            "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman", "XDG_RUNTIME_DIR": str(run), "SWAYSOCK": self.swaysock,
            "HOME": str(self.base)}, user=NOBODY)
        wait_for(lambda: self._swaymsg("-t", "get_version", check=False) is not None, 10,
                 what="sway did not answer")
        # sway names its socket wayland-N in its runtime directory.
        sockets = [p for p in glob.glob(str(run / "wayland-*")) if not p.endswith(".lock")]
        if len(sockets) != 1:
            raise RuntimeError(f"sway's Wayland socket: {sockets}")
        self.display = sockets[0]

    def start_tray(self):
        config = self.base / "waybar.json"
        config.write_text(json.dumps(WAYBAR))
        self.tray = self.start("waybar", ["waybar", "-c", str(config)], {
            "WAYLAND_DISPLAY": self.display, "XDG_RUNTIME_DIR": self.runtime_dir(),
            "HOME": str(self.base)})
        wait_for(self.watcher_ready, 10, what="waybar's tray did not register")

    def env(self, bus=None):
        return {**super().env(bus), "QT_QPA_PLATFORM": "wayland",
                "WAYLAND_DISPLAY": self.display}

    def tray_item(self, pid):
        """The program's item once the bar shows it: the bar grows to the icon's height then,
        and the windows below it move down; before that, none."""
        item = super().tray_item(pid)
        workspace = json.loads(self._swaymsg("-t", "get_workspaces"))[0]["rect"]
        return item if workspace["y"] >= WAYBAR["tray"]["icon-size"] else None

    def _swaymsg(self, *args, check=True):
        done = subprocess.run(["swaymsg", "-s", self.swaysock, *args], capture_output=True,
                              text=True, timeout=10)
        if done.returncode != 0:
            if check:
                raise RuntimeError(f"swaymsg {args}: {done.stderr.strip()}")
            return None
        return done.stdout

    def swaymsg(self, command):
        return self._swaymsg(command)

    def _start_notification_server(self):
        config = self.base / "mako.conf"
        config.write_text("")  # mako's own defaults: notifications stay until dismissed
        return self.start("mako", ["mako", "-c", str(config)], {
            "WAYLAND_DISPLAY": self.display, "XDG_RUNTIME_DIR": self.runtime_dir(),
            "HOME": str(self.base)})

    # mako's own interface, as makoctl calls it (makoctl needs systemd's busctl).
    def _mako(self, method, signature=None, args=()):
        answer = self.bus.call(NOTIFICATIONS, "/fr/emersion/Mako", "fr.emersion.Mako", method,
                               signature, args)
        if answer is None:
            raise RuntimeError(f"mako did not answer {method}")
        return answer

    def displayed_notifications(self):
        return len(self._mako("ListNotifications")[0])

    def invoke_notification(self):
        self._mako("InvokeAction", "(us)", (0, "default"))  # 0: the newest

    def dismiss_notifications(self):
        self._mako("DismissAllNotifications")

    def tree(self):
        return json.loads(self._swaymsg("-t", "get_tree"))

    def windows(self, pid):
        found = []

        def walk(node, floating):
            if node.get("pid") == pid:
                found.append({"id": node["id"], "title": node.get("name"),
                              "kind": "dialog" if floating else "main",
                              "rect": node.get("rect")})
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)
        walk(self.tree(), False)
        return found

    def extent(self, window):
        def find(node):
            if node.get("id") == window["id"]:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = find(child)
                if found:
                    return found
            return None
        node = find(self.tree())
        rect, title = node["rect"], node.get("deco_rect", {}).get("height", 0)
        return rect["x"], rect["y"] - title, rect["width"], rect["height"] + title

    def screen(self):
        rect = json.loads(self._swaymsg("-t", "get_outputs"))[0]["rect"]
        return rect["width"], rect["height"]

    def focused(self):
        def walk(node):
            if node.get("focused"):
                return node["id"]
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found is not None:
                    return found
            return None
        return walk(self.tree())

    def type_key(self, key="Return"):
        self.keyboard()
        subprocess.run(["wtype", "-k", key], env={
            **_base_env(), "WAYLAND_DISPLAY": self.display, "XDG_RUNTIME_DIR": self.runtime_dir()},
            check=True, timeout=10)

    # One of wtype's sleeps. Its sleep overflows above about 500 s: `-s 86400000` ends after
    # 8 min 20 s, and the keyboard with it.
    KEYBOARD_HOLD_MS = 300_000
    KEYBOARD_HOLDS = 24 * 3600 * 1000 // KEYBOARD_HOLD_MS  # a day

    def keyboard(self):
        """A virtual keyboard held for the whole run: the headless seat has none, and a key
        typed by a keyboard that comes and goes with it is lost. One wtype sleeps its holds one
        after another, so the one keyboard stays on the seat throughout, with no moment
        between two holds in which the seat has none."""
        if self._keyboard is None or self._keyboard.poll() is not None:
            holds = ["-s", str(self.KEYBOARD_HOLD_MS)] * self.KEYBOARD_HOLDS
            self._keyboard = self.start("wtype", ["wtype", *holds], {
                "WAYLAND_DISPLAY": self.display, "XDG_RUNTIME_DIR": self.runtime_dir()})
            wait_for(self.seat_has_keyboard, 5, what="the held keyboard is not on the seat")
        return self._keyboard

    def seat_has_keyboard(self):
        return any(i["type"] == "keyboard" for i in json.loads(self._swaymsg("-t", "get_inputs")))

    def press_key(self, window, key="Return"):
        self.keyboard()
        self.swaymsg(f"[con_id={window['id']}] focus")
        subprocess.run(["wtype", "-k", key], env={
            **_base_env(), "WAYLAND_DISPLAY": self.display, "XDG_RUNTIME_DIR": self.runtime_dir()},
            check=True, timeout=10)


class _X11(Desktop):
    """Xvfb (xdesk.Desktop) on the desktop's bus; the tray host comes from the subclass. At a
    scale above 1 the program is told it by Qt's scale factor: Xvfb's screen stays 1024 x 768."""

    def __init__(self, tray=True, scale=1, screen=(1024, 768)):
        super().__init__()
        self.tray = None
        self.scale = scale
        try:
            self.x = xdesk.Desktop(screen)
            if tray:
                self.start_tray()
        except BaseException:
            self.close()
            raise

    def env(self, bus=None):
        scaled = {"QT_SCALE_FACTOR": str(self.scale)} if self.scale != 1 else {}
        return {**super().env(bus), "DISPLAY": self.x.display, "QT_QPA_PLATFORM": "xcb",
                **scaled}

    def _x_env(self):
        return {"DISPLAY": self.x.display, "XDG_RUNTIME_DIR": self.runtime_dir(),
                "HOME": str(self.base)}

    def windows(self, pid):
        """The program's visible top-level windows (a docked tray icon is the tray's child);
        notices, the error box and the picker are dialogs to the window manager."""
        found = []
        for window in self.x.search("--pid", pid, visible=True):
            if not self.x.top_level(window):
                continue
            kind = self.x._tool("xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE", check=False)
            found.append({"id": window, "title": None,
                          "kind": "dialog" if b"_NET_WM_WINDOW_TYPE_DIALOG" in kind else "main"})
        return found

    def press_key(self, window, key="Return"):
        self.x.xdotool("windowfocus", "--sync", window["id"], "key", key)

    def extent(self, window):
        said = dict(line.split("=", 1) for line in self.x.xdotool(
            "getwindowgeometry", "--shell", window["id"]).split())
        return int(said["X"]), int(said["Y"]), int(said["WIDTH"]), int(said["HEIGHT"])

    def screen(self):
        width, height = self.x.xdotool("getdisplaygeometry").split()
        return int(width), int(height)

    def focused(self):
        said = self.x._tool("xdotool", "getwindowfocus", check=False).split()
        return int(said[0]) if said else None

    def type_key(self, key="Return"):
        self.x.xdotool("key", key)

    def _start_notification_server(self):
        config = self.base / "dunstrc"
        config.write_text("[global]\n    markup = full\n")
        return self.start("dunst", ["dunst", "-conf", str(config)], self._x_env())

    def displayed_notifications(self):
        return int(self._server_tool("dunstctl", "count", "displayed"))

    def invoke_notification(self):
        self._server_tool("dunstctl", "action", "0")

    def dismiss_notifications(self):
        self._server_tool("dunstctl", "close-all")

    def minimise(self, pid):
        """Minimises the program's main window as a window manager's button does; the desktop
        needs start_iconifier() first when it has no window manager."""
        main = [w["id"] for w in self.windows(pid) if w["kind"] == "main"]
        self.x.xdotool("windowminimize", main[0])

    def start_iconifier(self):
        self.x.start_iconifier()

    def xembed_icon(self, pid):
        """The program's icon window that an XEmbed tray holds (no longer a child of the root),
        or None."""
        docked = [w for w in self.x.search("--pid", pid, visible=True) if not self.x.top_level(w)]
        return docked[0] if len(docked) == 1 else None

    def close(self):
        super().close()
        if hasattr(self, "x"):
            self.x.close()


class X11StatusNotifier(_StatusNotifierTray, _X11):
    """Xvfb with lxqt-panel, whose one plugin is the status notifier (watcher and host)."""

    kind = "x11-sni"
    tray_kind = "sni"

    def start_tray(self):
        config = self.base / "panel.conf"
        config.write_text(LXQT_PANEL)
        self.tray = self.start("lxqt-panel", ["lxqt-panel", "--configfile", str(config)],
                               {**self._x_env(), "XDG_CONFIG_HOME": str(self.base / "config")})
        wait_for(self.watcher_ready, 10, what="lxqt-panel's tray did not register")


class X11Xfce(_StatusNotifierTray, _X11):
    """Xvfb with xfce4-panel, whose one plugin is the notification area; its watcher and host
    run in the plugin's own process. Its settings come from xfconfd, started by hand."""

    kind = "x11-xfce"
    tray_kind = "sni"
    xembed_tray = True

    def _xfconf_env(self):
        """xfconfd's, started once, and its clients'."""
        channels = self.base / "config" / "xfce4" / "xfconf" / "xfce-perchannel-xml"
        env = {**self._x_env(), "XDG_CONFIG_HOME": str(self.base / "config")}
        if not channels.exists():
            channels.mkdir(parents=True)
            (channels / "xfce4-panel.xml").write_text(XFCE_PANEL)
            self.start("xfconfd", [XFCONFD], env)
        return env

    def start_tray(self):
        # Without --disable-wm-check it waits 5 s for a window manager.
        self.tray = self.start("xfce4-panel", ["xfce4-panel", "--disable-wm-check"],
                               self._xfconf_env())
        wait_for(self.watcher_ready, 10, what="xfce4-panel's tray did not register")

    def start_window_manager(self):
        """xfwm4, without its compositor. Windows are then its frames' children: look for the
        program's windows by name, as main_window() does."""
        self.start("xfwm4", ["xfwm4", "--compositor=off"], self._xfconf_env())
        wait_for(lambda: self.x._tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                      check=False).startswith(b"_NET_SUPPORTING_WM_CHECK(WINDOW)"),
                 10, what="xfwm4 did not come up")

    def main_window(self, pid):
        """The program's main window (its caption begins with the program's name), or None."""
        found = self.x.search("--pid", pid, "--name", "^Quillbeacon", visible=True)
        return found[0] if found else None

    def window_state(self, window):
        """The window manager's _NET_WM_STATE of the window: a list of atom names."""
        said = self.x._tool("xprop", "-id", str(window), "_NET_WM_STATE", check=False).decode()
        return [atom.strip() for atom in said.partition("=")[2].split(",") if atom.strip()]

    def host_pids(self):
        return [*super().host_pids(), self.bus.pid_of(self.bus.owner(WATCHER))]


class X11XEmbed(_X11):
    """Xvfb with trayer, the XEmbed tray of xdesk.py; the live bus beside it has no watcher, so
    the program takes the XEmbed tray."""

    kind = "x11-xembed"
    tray_kind = "xembed"
    xembed_tray = True

    def start_tray(self):
        """Starts trayer and waits until its window is up: it takes the selection before."""
        self.x.start_tray()
        self.tray = self.x.tray
        wait_for(lambda: self.x.search("--pid", self.tray.pid, visible=True), 10,
                 what="trayer did not come up")

    def stop_tray(self):
        self.x.kill_tray()
        self.tray = None

    def tray_item(self, pid):
        return self.xembed_icon(pid)

    def activate(self, pid):
        self.x.click(self.xembed_icon(pid))

    def icon_picture(self, pid):
        icon = self.xembed_icon(pid)
        return self.x.grab(icon) if icon else None


DESKTOPS = {"wayland": Wayland, "x11-sni": X11StatusNotifier, "x11-xfce": X11Xfce,
            "x11-xembed": X11XEmbed}
