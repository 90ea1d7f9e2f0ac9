# SPDX-License-Identifier: GPL-3.0-or-later
"""An X desktop for the system tests: Xvfb on a display of its own, Debian's trayer as the XEmbed
tray host when a test wants one, xdotool to click, xwininfo and ImageMagick to look.

Xvfb and trayer run in the machine's own namespace: they speak X only, over the socket file in
/tmp/.X11-unix, which programs inside the test's network namespaces reach as well. There is no
window manager; run as a script with --iconify DISPLAY, this file keeps the ICCCM window states
as one would, which is all the tests need of one (see `iconify`).
"""

import atexit
import ctypes
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

TOOLS = ["Xvfb", "trayer", "xdotool", "xwininfo", "import"]
DOUBLE_CLICK = 0.5  # seconds between clicks, beyond Qt's double-click interval
_live = []  # desktops not yet closed, for the exit handler


def exit_unless_runnable():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        sys.exit(77)


@atexit.register
def _close_all():
    for desktop in list(_live):
        desktop.close()


def _die_with_the_test():
    # A test killed outright (a CTest time-out) leaves no display, tray or iconifier behind.
    ctypes.CDLL(None, use_errno=True).prctl(1, 9)  # PR_SET_PDEATHSIG, SIGKILL


def _stop(process):
    if process and process.poll() is None:
        process.kill()
    if process:
        process.wait()


class Desktop:
    """Xvfb with a free display number that it picks itself (-displayfd); screen: its size."""

    def __init__(self, screen=(1024, 768)):
        self.tray = None
        self.iconifier = None
        self._last_click = -DOUBLE_CLICK
        _live.append(self)
        self.base = tempfile.mkdtemp(prefix="qbx-")  # 0700, as a runtime directory must be
        read, write = os.pipe()
        try:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0",
                 f"{screen[0]}x{screen[1]}x24"],
                pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=_die_with_the_test)
            os.close(write)
            with os.fdopen(read) as numbers:
                number = numbers.readline().strip()
        except BaseException:
            self.close()
            raise
        if not number.isdigit():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def env(self):
        """For a client of this display. The session bus is one that does not exist: the tray
        must be the XEmbed one, and nothing may reach the machine's own bus."""
        return {"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                "XDG_RUNTIME_DIR": self.base,
                "DBUS_SESSION_BUS_ADDRESS": f"unix:path={self.base}/no-bus"}

    def _tool(self, *command, check=True):
        done = subprocess.run(command, env={**os.environ, **self.env()}, capture_output=True,
                              timeout=10)
        if check and done.returncode != 0:
            raise RuntimeError(f"{command} failed: {done.stderr.decode(errors='replace')}")
        return done.stdout

    def xdotool(self, *args):
        return self._tool("xdotool", *map(str, args)).decode()

    def start_tray(self):
        self.tray = subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
             "120", "--height", "32"], env={**os.environ, **self.env()},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=_die_with_the_test)

    def kill_tray(self):
        _stop(self.tray)
        self.tray = None

    def start_iconifier(self):
        self.iconifier = subprocess.Popen(
            [sys.executable, __file__, "--iconify", self.display], stdout=subprocess.PIPE,
            text=True, preexec_fn=_die_with_the_test)
        if self.iconifier.stdout.readline().strip() != "ready":
            raise RuntimeError("the iconifier did not start")

    def search(self, *criteria, visible=False):
        """xdotool's search: the windows that match, none when none does (its status is 1)."""
        found = self._tool("xdotool", "search", *(["--onlyvisible"] if visible else []),
                           *map(str, criteria), check=False)
        return [int(w) for w in found.split()]

    def top_level(self, window):
        """Whether window is a child of the root: the tray host takes the tray icon's."""
        return "(the root window)" in self._tool(
            "xwininfo", "-children", "-id", str(window)).decode().split("Parent window id:")[1]

    def viewable(self, window):
        return "Map State: IsViewable" in self._tool("xwininfo", "-id", str(window)).decode()

    def grab(self, window):
        """A digest of the window's pixels."""
        return hashlib.sha1(self._tool("import", "-window", str(window), "rgb:-")).hexdigest()

    def click(self, window):
        # A second click within the double-click interval (400 ms) would be a double click.
        time.sleep(max(0.0, self._last_click + DOUBLE_CLICK - time.monotonic()))
        self.xdotool("mousemove", "--window", window, 5, 5, "click", 1)
        self._last_click = time.monotonic()

    def close(self):
        for process in (self.iconifier, self.tray, getattr(self, "server", None)):
            _stop(process)
        if self.iconifier:
            self.iconifier.stdout.close()
        shutil.rmtree(self.base, ignore_errors=True)
        if self in _live:
            _live.remove(self)


def wait_for(predicate, limit=5.0, step=0.05):
    """Polls predicate until it holds or limit seconds pass; returns its last value."""
    deadline = time.monotonic() + limit
    while not (result := predicate()) and time.monotonic() < deadline:
        time.sleep(step)
    return result


def settles(predicate, steady, limit=5.0, step=0.05):
    """Whether predicate comes to hold without a break for steady seconds within limit seconds
    (a window may pass through a state on its way)."""
    deadline = time.monotonic() + limit
    since = None
    while time.monotonic() < deadline:
        now = time.monotonic()
        if not predicate():
            since = None
        elif since is None:
            since = now
        elif now - since >= steady:
            return True
        time.sleep(step)
    return False


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _MapNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", _ClientMessage), ("map", _MapNotify),
                ("pad", ctypes.c_long * 24)]


def iconify(display):
    """What a window manager does with the ICCCM window states, as far as the tests need it: a
    request to iconify (a WM_CHANGE_STATE client message to the root window, as xdotool
    windowminimize and Qt send it) unmaps the window and sets its WM_STATE to IconicState; a
    top-level window that is mapped gets NormalState. Without this, a minimise reaches no
    window at all."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                  ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                  ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    connection = x.XOpenDisplay(display.encode())
    if not connection:
        sys.exit(f"cannot open display {display}")
    # A window may be gone before its state is set: that is no reason to stop.
    ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
    x.XSetErrorHandler(ignore)
    change_state = x.XInternAtom(connection, b"WM_CHANGE_STATE", 0)
    wm_state = x.XInternAtom(connection, b"WM_STATE", 0)
    map_notify, client_message = 19, 33
    structure_notify, substructure_notify = 1 << 17, 1 << 19
    normal, iconic = 1, 3

    def set_state(window, state):
        value = (ctypes.c_long * 2)(state, 0)  # no icon window
        x.XChangeProperty(connection, window, wm_state, wm_state, 32, 0, value, 2)

    # The request comes with either mask (xdotool's, Qt's), besides the redirect that only a
    # window manager can select.
    x.XSelectInput(connection, x.XDefaultRootWindow(connection),
                   structure_notify | substructure_notify)
    x.XSync(connection, 0)
    print("ready", flush=True)
    event = _Event()
    while True:
        x.XNextEvent(connection, ctypes.byref(event))
        if event.type == map_notify and not event.map.override_redirect:
            set_state(event.map.window, normal)
        elif (event.type == client_message and event.client.message_type == change_state
                and event.client.data[0] == iconic):
            time.sleep(0.05)  # a window manager answers late: after the sender went on
            x.XUnmapWindow(connection, event.client.window)
            set_state(event.client.window, iconic)
        x.XSync(connection, 0)


if __name__ == "__main__" and sys.argv[1:2] == ["--iconify"]:
    iconify(sys.argv[2])
