# SPDX-License-Identifier: GPL-3.0-or-later
"""Network namespaces for the system tests: a bridge in a namespace of its own and one namespace
per host, joined by veth pairs, with addresses 10.207.0.N/24 that exist inside them only; and, for
the benchmark, two namespaces on one veth pair (Pair). Nothing here sends on, or listens in, the
machine's own namespace.
"""

import atexit
import itertools
import json
import os
import pty
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
RAWPEER = HERE / "rawpeer.py"
PREFIX = "qb"
NETNS_ETC = Path("/etc/netns")  # per-namespace files that `ip netns exec` mounts over /etc
SKIP = 77  # CTest's SKIP_RETURN_CODE
INETD = "/usr/sbin/inetutils-inetd"

_counter = itertools.count(1)
_live = []  # networks not yet torn down, for the exit handler


def ip(*args, check=True):
    return subprocess.run(["ip", *args], check=check, capture_output=True, text=True)


def _namespace_pids(ns):
    listed = ip("netns", "pids", ns, check=False).stdout.split()
    return [int(p) for p in listed if p.isdigit()]


def _kill_namespace(ns):
    for _ in range(50):
        pids = _namespace_pids(ns)
        if not pids:
            break
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        time.sleep(0.02)
    ip("netns", "del", ns, check=False)
    shutil.rmtree(NETNS_ETC / ns, ignore_errors=True)


def _pid_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def sweep_stale():
    """Removes namespaces left by an earlier run that was killed outright (a CTest time-out)."""
    for line in ip("netns", "list", check=False).stdout.splitlines():
        name = line.split()[0] if line.split() else ""
        m = re.fullmatch(PREFIX + r"(\d+)-\d+-\w+", name)
        if m and not _pid_alive(int(m.group(1))):
            _kill_namespace(name)


def skip_reason():
    """Why these tests cannot run here, or None."""
    if os.geteuid() != 0:
        return "needs root for network namespaces"
    if shutil.which("ip") is None:
        return "no ip command"
    probe = f"{PREFIX}{os.getpid()}-0-probe"
    if ip("netns", "add", probe, check=False).returncode != 0:
        return "ip netns is unavailable"
    ip("netns", "del", probe, check=False)
    return None


def exit_unless_runnable():
    reason = skip_reason()
    if reason:
        print(f"skipped: {reason}", file=sys.stderr)
        sys.exit(SKIP)
    sweep_stale()


def _interrupt(signum, frame):
    raise KeyboardInterrupt  # unwinds through unittest, unlike SystemExit, so the exit handler runs


signal.signal(signal.SIGTERM, _interrupt)


@atexit.register
def _tear_down_all():
    for network in list(_live):
        network.close()


def _built(variable, what):
    path = os.environ.get(variable)
    if not path or not os.access(path, os.X_OK):
        print(f"{variable} must name the built {what}", file=sys.stderr)
        sys.exit(2)
    return os.path.abspath(path)  # the program starts in a directory of its own


def program_path():
    return _built("QUILLBEACON_BIN", "program")


def driver_path():
    return _built("QUILLBEACON_DRIVER", "test driver")


@dataclass(frozen=True)
class Datagram:
    socket: int  # index of the peer's socket that received it
    address: str
    port: int
    data: bytes


@dataclass(frozen=True)
class PeerResult:
    ports: list  # local port of each socket
    got: list  # Datagram, in order of arrival
    stopped: bool  # the awaited datagram arrived


class Program:
    """The built program running in a namespace, in a working directory of its own.

    Its D-Bus buses are ones that do not exist unless env names others: a bus socket is a file,
    reachable from every namespace, and the machine's own Avahi daemon must never publish or
    browse for a test, nor may the session's desktop show a test's notifications."""

    def __init__(self, ns, binary, env=None, args=(), piped=False, base=None, user=None,
                 caps=(), terminal=False):
        self.ns = ns
        self.base = base or Path(tempfile.mkdtemp(prefix="qbsys-"))  # removed when stopped
        self.workdir = self.base / "work"
        self.workdir.mkdir()
        self.stderr_path = self.base / "stderr"
        # English texts, whatever the locale of whoever runs the tests, unless env says otherwise.
        env = {**os.environ, "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={self.base}/no-bus",
               "DBUS_SESSION_BUS_ADDRESS": f"unix:path={self.base}/no-session-bus",
               "LANGUAGE": "en", **(env or {})}
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        command = [binary, *args]
        if user:
            command = self._as_user(user, caps, command, env)
        # terminal: its standard output a terminal, as when a user starts it from one.
        self.terminal = None
        with open(self.stderr_path, "wb") as err, open(self.base / "stdout", "wb") as out:
            if terminal:
                self.terminal, out = (os.fdopen(fd, "rb", buffering=0) for fd in pty.openpty())
            self.process = subprocess.Popen(
                ["ip", "netns", "exec", ns, *command], cwd=self.workdir, env=env,
                stdin=subprocess.PIPE if piped else subprocess.DEVNULL,
                stdout=subprocess.PIPE if piped else out, stderr=err,
                # A signal ignored by whoever started the tests would stay ignored in the program.
                preexec_fn=_default_signals)
            if terminal:
                out.close()
                os.set_blocking(self.terminal.fileno(), False)
        self._said = b""
        self.started = time.monotonic()  # ip exec-replaces itself: the pid is the program's

    def _as_user(self, user, caps, command, env):
        """command run as that ordinary user with no capabilities but caps (names such as
        "net_bind_service"). The working directory stays root's: the user cannot write it."""
        entry = pwd.getpwnam(user)
        self.base.chmod(0o711)
        # The build tree may lie where the user cannot reach, in a home directory.
        binary = self.base / Path(command[0]).name
        shutil.copy(command[0], binary)
        env["HOME"] = str(self.base)
        granted = ",".join(f"+{cap}" for cap in caps)
        # Ambient capabilities survive the change of user and the exec; nothing else does.
        kept = [f"--inh-caps={granted}", f"--ambient-caps={granted}"] if caps else []
        return ["setpriv", f"--reuid={entry.pw_uid}", f"--regid={entry.pw_gid}", "--clear-groups",
                *kept, "--", str(binary), *command[1:]]

    def stderr(self):
        return self.stderr_path.read_bytes()

    def said_in_the_terminal(self):
        """What the program has written to its terminal so far (terminal=True)."""
        try:
            while chunk := self.terminal.read(4096):
                self._said += chunk
        except OSError:  # EIO once the program has ended, EAGAIN when nothing waits
            pass
        return self._said.decode(errors="replace")

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout):
        return self.process.wait(timeout)

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait()
        for pipe in (self.process.stdin, self.process.stdout, self.terminal):
            if pipe:
                pipe.close()
        shutil.rmtree(self.base, ignore_errors=True)


class Driver(Program):
    """The test driver (QuillbeaconDriver.cpp): the real main window, commanded line by line.
    Its replies come in the order of the commands; its events are kept, in order, in `events`."""

    def __init__(self, ns, binary, args=(), env=None, **options):
        super().__init__(ns, binary, env, args=args, piped=True, **options)
        self.events = []
        self._replies = []
        self._ended = False
        self._changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            item = json.loads(line)
            with self._changed:
                (self.events if "event" in item else self._replies).append(item)
                self._changed.notify_all()
        with self._changed:
            self._ended = True
            self._changed.notify_all()

    def _await(self, found, timeout, what):
        """Waits until found() gives something other than None, and returns it."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while (result := found()) is None:
                left = deadline - time.monotonic()
                if left <= 0 or self._ended:
                    raise AssertionError(
                        f"{what} in {self.ns}: not within {timeout} s"
                        f"{' (the driver ended)' if self._ended else ''}; events {self.events}; "
                        f"stderr {self.stderr().decode(errors='replace')}")
                self._changed.wait(left)
            return result

    def mark(self):
        """Where the events stand now: pass it as `after` to look only at what follows."""
        with self._changed:
            return len(self.events)

    def wait_event(self, kind, after=0, where=lambda event: True, timeout=5.0):
        def found():
            return next((e for e in self.events[after:] if e["event"] == kind and where(e)),
                        None)
        return self._await(found, timeout, f"no {kind} event")

    def command(self, line, timeout=5.0):
        with self._changed:
            index = len(self._replies)
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()
        reply = self._await(lambda: self._replies[index] if len(self._replies) > index else None,
                            timeout, f"no reply to {line!r}")
        if reply["reply"] == "error":
            raise AssertionError(f"the driver refused {line!r}")
        return reply

    def post(self, line):
        """Sends a command without waiting for its reply: the window may be busy."""
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()

    def wait_ready(self, timeout=10.0):
        """This machine's address, once the window knows it; fails on a start-up error."""
        address = self.wait_event("ready", timeout=timeout)["address"]
        notices = [e["text"] for e in self.events if e["event"] == "notice"]
        if notices:
            raise AssertionError(f"the driver in {self.ns} started with notices {notices}")
        return address

    def send(self, priority, host, text):
        """Presses Send (host "-": to what the host box shows); returns the mark before it."""
        mark = self.mark()
        if " " in host or not host:
            host = f"hex:{host.encode().hex()}"
        self.command(f"send {priority} {host} {text.encode().hex() or '-'}")
        return mark

    def send_result(self, priority, host, text, timeout=5.0):
        """Presses Send and returns the notice that ends the send."""
        mark = self.send(priority, host, text)
        return self.wait_event("notice", mark, lambda e: e["text"].startswith("Send To "),
                               timeout)["text"]

    def log(self, first=None, count=None, timeout=5.0):
        """Each entry of the received-message log, or count of them from row first on:
        (sender address, datagram)."""
        line = "log" if first is None else f"log {first} {count}"
        return [(e["sender"], bytes.fromhex(e["hex"]))
                for e in self.command(line, timeout)["entries"]]

    def stats(self):
        """{"entries": log entries, "bytes": their datagrams' bytes, "kept_bytes": the same as
        the log counts them, "dropped": entries whose bytes it dropped, "waiting": notices}"""
        return self.command("stats", timeout=30)

    def wait_log(self, length, timeout=2.0):
        """The log once it has at least `length` entries: an acknowledgement leaves before the
        entry is made."""
        deadline = time.monotonic() + timeout
        while len(log := self.log()) < length and time.monotonic() < deadline:
            time.sleep(0.02)
        return log

    def quit(self, timeout=10.0):
        """Ends the driver as closing the window would; returns its exit status."""
        self.process.stdin.write(b"quit\n")
        self.process.stdin.flush()
        return self.wait(timeout)

    def select(self, row):
        """Clicks that entry of the log list; returns the host box's text then."""
        return self.command(f"select {row}")["text"]

    def host(self):
        return self.command("host")["text"]

    def window(self):
        """(the main window's caption, its tray icon's tip)"""
        reply = self.command("window")
        return reply["caption"], reply["tip"]

    def window_state(self):
        """{"shown": bool, "active": bool, "selected": row of the log, -1 for none}"""
        reply = self.command("window")
        return {key: reply[key] for key in ("shown", "active", "selected")}

    def viewer(self):
        """What the message viewer shows: the selected entry's text, each line ended by LF."""
        return self.command("viewer")["text"]

    def echoes(self, after=0):
        """What reached the sending socket: (source address, source port, datagram)."""
        with self._changed:
            return [(e["from"], e["port"], bytes.fromhex(e["hex"]))
                    for e in self.events[after:] if e["event"] == "echo"]


def memory(pid):
    """VmRSS and VmHWM (the highest RSS so far) of a process, in bytes."""
    with open(f"/proc/{pid}/status") as file:
        status = file.read()
    return tuple(int(re.search(rf"^{field}:\s+(\d+) kB", status, re.M).group(1)) * 1024
                 for field in ("VmRSS", "VmHWM"))


def _default_signals():
    for s in (signal.SIGINT, signal.SIGTERM):
        signal.signal(s, signal.SIG_DFL)


def range_address(first, i):
    """The i-th address (from 0) of the /16 that starts at `first` ("10.208"), none ending in .0
    or .255: 62,750 of them."""
    return f"{first}.{1 + i // 250}.{1 + i % 250}"


def make_address_range(owner, first, via, others, prefix=16):
    """Makes every address of first.0.0/prefix the own of namespace `owner` (a local route on its
    loopback, as for any address it has), reached from the namespaces `others` through its
    address `via`: a peer can then send from thousands of computers' addresses, as an office
    does, and the receiver keeps one neighbour entry for them all."""
    ip("-n", owner, "route", "add", "local", f"{first}.0.0/{prefix}", "dev", "lo")
    for ns in others:
        ip("-n", ns, "route", "add", f"{first}.0.0/{prefix}", "via", via)


class _Namespaces:
    """Namespaces made here and what runs in them: programs and helpers started through it end,
    and its namespaces go, when it is closed. Use as a context manager, or call close(); an exit
    handler closes whatever is left."""

    def __init__(self):
        self.tag = f"{PREFIX}{os.getpid()}-{next(_counter)}"
        self._programs = []
        self._children = []
        self._on_close = []
        _live.append(self)

    def _namespaces(self):
        raise NotImplementedError

    def run(self, ns, *command, **kwargs):
        kwargs.setdefault("capture_output", True)
        return subprocess.run(["ip", "netns", "exec", ns, *command], **kwargs)

    def on_close(self, callback):
        """Runs callback when the network is closed, before its namespaces go."""
        self._on_close.append(callback)

    def start_program(self, ns, binary, env=None, **options):
        program = Program(ns, binary, env, **options)
        self._programs.append(program)
        return program

    def close(self):
        for callback in reversed(self._on_close):
            callback()
        for program in self._programs:
            program.stop()
        for child in self._children:
            child.kill()
            child.wait()
            for pipe in (child.stdin, child.stdout, child.stderr):
                if pipe:
                    pipe.close()
        for ns in self._namespaces():
            _kill_namespace(ns)
        self._programs, self._children, self._on_close = [], [], []
        if self in _live:
            _live.remove(self)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Pair(_Namespaces):
    """Two namespaces, a and b, joined by one veth pair (eth0 in each) with nothing between them:
    a cable for measuring, on which only what is measured travels. IPv6 is off in both, so that
    no neighbour or router solicitation shares it either."""

    def __init__(self, address_a, address_b):
        super().__init__()
        self.a, self.b = f"{self.tag}-a", f"{self.tag}-b"
        self._made = []
        try:
            for ns in (self.a, self.b):
                ip("netns", "add", ns)
                self._made.append(ns)
            # Made inside a with its end put straight into b: it never exists in the machine's
            # own namespace.
            ip("-n", self.a, "link", "add", "eth0", "type", "veth", "peer", "name", "eth0",
               "netns", self.b)
            for ns, address in ((self.a, address_a), (self.b, address_b)):
                ip("netns", "exec", ns, "sysctl", "-q", "-w", "net.ipv6.conf.all.disable_ipv6=1")
                ip("-n", ns, "link", "set", "lo", "up")
                self.add_address(ns, address)
                ip("-n", ns, "link", "set", "eth0", "up")
        except BaseException:
            self.close()
            raise

    def _namespaces(self):
        return self._made

    @staticmethod
    def add_address(ns, address):
        """Gives eth0 of ns one more address, on the cable's /24."""
        ip("-n", ns, "addr", "add", f"{address}/24", "dev", "eth0")

    def add_address_range(self, first, via, prefix=16):
        """Makes first.0.0/prefix a's own, reached from b through a's address `via` (see
        make_address_range)."""
        make_address_range(self.a, first, via, [self.b], prefix)


class Network(_Namespaces):
    """A bridge namespace and host namespaces h1..hN, host k at 10.207.0.k on its eth0."""

    def __init__(self, hosts=2):
        super().__init__()
        self.bridge = f"{self.tag}-sw"
        self.hosts = []
        self._segments = []  # the bridges of further networks (add_segment)
        self._macs = {}  # host -> link address of an interface that was removed
        self._ranges = set()  # hosts given many_addresses
        try:
            ip("netns", "add", self.bridge)
            ip("-n", self.bridge, "link", "add", "br0", "type", "bridge")
            ip("-n", self.bridge, "link", "set", "br0", "up")
            for k in range(1, hosts + 1):
                self._add_host(k)
        except BaseException:
            self.close()
            raise

    def _namespaces(self):
        return [*self.hosts, self.bridge, *self._segments]

    def _add_host(self, k):
        ns = f"{self.tag}-h{k}"
        ip("netns", "add", ns)
        self.hosts.append(ns)
        ip("-n", ns, "link", "set", "lo", "up")
        self.plug(k)
        # `ip netns exec` puts this over /etc/resolv.conf: a name server that refuses at once,
        # instead of the machine's, which cannot be reached from here and would be waited for.
        etc = NETNS_ETC / ns
        etc.mkdir(parents=True, exist_ok=True)
        (etc / "resolv.conf").write_text("nameserver 127.0.0.1\n")

    def plug(self, k, address=None):
        """Gives host k its network interface eth0 on the bridge, with its own address unless
        another is given."""
        ns, port = self.host(k), f"port{k}"
        # An interface plugged in again keeps its link address, as a network card does; a new
        # one would stay unknown to peers that still trust the old.
        mac = ["address", self._macs[k]] if k in self._macs else []
        # Made inside the bridge namespace: the pair never exists in the machine's own.
        ip("-n", self.bridge, "link", "add", port, "type", "veth", "peer", "name", "eth0", *mac,
           "netns", ns)
        ip("-n", self.bridge, "link", "set", port, "master", "br0", "up")
        ip("-n", ns, "addr", "add", f"{address or self.address(k)}/24", "brd", "+", "dev", "eth0")
        ip("-n", ns, "link", "set", "eth0", "up")
        # Without a route, sending to 255.255.255.255 fails with ENETUNREACH.
        ip("-n", ns, "route", "add", "default", "dev", "eth0")

    def add_segment(self, subnet, members, interface="eth1"):
        """A second network: a bridge of its own, to which each host k of members is plugged
        with interface `interface` at address subnet.k/24 (subnet such as "10.208.0"), without a
        route beyond it. It goes with the network."""
        bridge = f"{self.bridge}{len(self._segments) + 2}"
        ip("netns", "add", bridge)
        self._segments.append(bridge)
        ip("-n", bridge, "link", "add", "br0", "type", "bridge")
        ip("-n", bridge, "link", "set", "br0", "up")
        for k in members:
            port = f"port{k}"
            ip("-n", bridge, "link", "add", port, "type", "veth", "peer", "name", interface,
               "netns", self.host(k))
            ip("-n", bridge, "link", "set", port, "master", "br0", "up")
            ip("-n", self.host(k), "addr", "add", f"{subnet}.{k}/24", "brd", "+", "dev",
               interface)
            ip("-n", self.host(k), "link", "set", interface, "up")
        return bridge

    def unplug(self, k):
        """Removes host k's network interface; its end on the bridge goes with it."""
        shown = json.loads(ip("-j", "-n", self.host(k), "link", "show", "eth0").stdout)
        self._macs[k] = shown[0]["address"]
        ip("-n", self.host(k), "link", "del", "eth0")

    @staticmethod
    def address(k):
        return f"10.207.0.{k}"

    def many_addresses(self, k, count):
        """`count` addresses of host k besides its own, on a /16 of its own (10.(208+k).0.0),
        that every other host reaches through host k: for a peer that stands for an office of
        that many computers. The listener bounds what one address gets answered in a row
        (EchoLoopGuard: 32, whatever its ports), so a load from one address is refused."""
        first = f"10.{208 + k}"
        if k not in self._ranges:
            make_address_range(self.host(k), first, self.address(k),
                               [h for j, h in enumerate(self.hosts, 1) if j != k])
            self._ranges.add(k)
        return [range_address(first, i) for i in range(count)]

    def host(self, k):
        return self.hosts[k - 1]

    def start_driver(self, ns, *args, env=None, **options):
        driver = Driver(ns, driver_path(), args, env, **options)
        self._programs.append(driver)
        return driver

    def start_echo_service(self, ns):
        """Debian's inetd with its internal RFC 862 echo service on UDP port 7 of ns."""
        base = Path(tempfile.mkdtemp(prefix="qbsys-"))
        conf = base / "inetd.conf"
        conf.write_text("echo dgram udp wait root internal\n")
        # -d keeps it in the foreground.
        return self.start_program(ns, INETD, args=["-d", f"--pidfile={base}/inetd.pid", str(conf)],
                                  base=base)

    def start_socat_echo(self, ns, port):
        """socat echoing every UDP datagram to port `port` of ns back to its source, from that
        port."""
        program = self.start_program(ns, shutil.which("socat"),
                                     args=["-T", "1", f"UDP4-RECVFROM:{port},fork", "PIPE"])
        return program

    def capture(self, k):
        """Starts tcpdump on host k's cable (its port on the bridge); returns a function that
        stops it and returns every UDP datagram that passed, in order, as (source address,
        source port, destination address, destination port)."""
        out = tempfile.TemporaryFile()
        dump = self.tcpdump(self.bridge, f"port{k}", "udp", stdout=out)

        def stop():
            time.sleep(0.1)  # what it has seen but not yet written
            dump.terminate()
            dump.wait()
            out.seek(0)
            line = re.compile(rb" IP (\d+\.\d+\.\d+\.\d+)\.(\d+) > (\d+\.\d+\.\d+\.\d+)\.(\d+):")
            datagrams = []
            for match in map(line.search, out.read().splitlines()):
                if match:
                    a, p, b, q = match.groups()
                    datagrams.append((a.decode(), int(p), b.decode(), int(q)))
            out.close()
            return datagrams
        return stop

    def tcpdump(self, ns, interface, *expression, stdout):
        """tcpdump on an interface of ns, a line of headers a packet (-q -n) on stdout, once it
        listens; it ends with the network at the latest."""
        # Only the headers are read. A short snapshot also keeps the capture ring (which holds
        # whole snapshots in immediate mode: 2 MB of 256 kB ones by default) from dropping all
        # but a few of a burst, such as a hundred acknowledgements of one broadcast.
        dump = subprocess.Popen(
            ["ip", "netns", "exec", ns, "tcpdump", "-i", interface, "-n", "-l", "-q",
             "--immediate-mode", "-s", "128", "-Z", "root", *expression],
            stdout=stdout, stderr=subprocess.PIPE, text=True)
        self._children.append(dump)
        # It says so on its standard error once it listens.
        while "listening on" not in (said := dump.stderr.readline()):
            if not said:
                raise RuntimeError("tcpdump did not start")
        return dump

    def udp_counters(self, ns):
        """The UDP counters of namespace ns: {"InDatagrams": N, "OutDatagrams": N, ...}."""
        lines = self.run(ns, "cat", "/proc/net/snmp", text=True).stdout.splitlines()
        names, values = [line.split()[1:] for line in lines if line.startswith("Udp:")][:2]
        return dict(zip(names, map(int, values)))

    def _ready_peer(self, ns, failure, *args):
        """The raw peer started in ns with args, once it says it is ready."""
        peer = subprocess.Popen(["ip", "netns", "exec", ns, sys.executable, str(RAWPEER), *args],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self._children.append(peer)
        if peer.stdout.readline().strip() != "ready":
            raise RuntimeError(f"{failure} in {ns}")
        return peer

    def hold_port(self, ns, address, port):
        """Binds address:port in ns (exclusively) until the network is closed."""
        return self._ready_peer(ns, f"could not hold {address}:{port}", "--hold", address,
                                str(port))

    def peer(self, ns, sends, sockets=(("0.0.0.0", 0),), stop_on=None, timeout=2.0, forged=()):
        """Runs the raw peer in ns. sends: (socket index, address, port, bytes);
        stop_on: (socket index, bytes) that ends the wait early; forged: (source address,
        source port, address, port, bytes), sent first with any source."""
        job = {
            "sockets": [list(s) for s in sockets],
            "sends": [[i, a, p, d.hex()] for i, a, p, d in sends],
            "forged": [[sa, sp, a, p, d.hex()] for sa, sp, a, p, d in forged],
            "stop_on": [stop_on[0], stop_on[1].hex()] if stop_on else None,
            "timeout": timeout,
        }
        done = self.run(ns, sys.executable, str(RAWPEER), input=json.dumps(job).encode(),
                        timeout=timeout + 10)
        if done.returncode != 0:
            raise RuntimeError(f"raw peer failed: {done.stderr.decode(errors='replace')}")
        out = json.loads(done.stdout)
        return PeerResult(out["ports"],
                          [Datagram(i, a, p, bytes.fromhex(d)) for i, a, p, d in out["got"]],
                          out["stopped"])

    def flood(self, ns, job):
        """Starts a flood peer (rawpeer.flood) in ns; returns a function that waits for its end
        and returns its report."""
        return self._start_peer(ns, "flood", job)

    def burst(self, ns, job):
        """Starts a burst peer (rawpeer.burst) in ns; returns a function that waits for its end
        and returns its report."""
        return self._start_peer(ns, "burst", job)

    def spray(self, ns, job):
        """Starts a spraying peer (rawpeer.spray) in ns; returns a function that waits for its
        end and returns its report."""
        return self._start_peer(ns, "spray", job)

    def forge_flood(self, ns, job):
        """Starts a forging peer (rawpeer.forge_flood) in ns; returns a function that waits for
        its end and returns its report."""
        return self._start_peer(ns, "forge-flood", job)

    def unreachable(self, ns, job):
        """Starts sending forged ICMP errors from ns (rawpeer.unreachable); returns a function
        that waits for the end and returns the report."""
        return self._start_peer(ns, "unreachable", job)

    def _start_peer(self, ns, mode, job):
        peer = subprocess.Popen(
            ["ip", "netns", "exec", ns, sys.executable, str(RAWPEER), f"--{mode}",
             json.dumps(job)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._children.append(peer)

        def report(timeout):
            out, _ = peer.communicate(timeout=timeout)
            if peer.returncode != 0:
                raise RuntimeError(f"{mode} peer in {ns} failed with {peer.returncode}")
            return json.loads(out)
        return report

    def probe(self, ns, address, limit):
        """Starts probing port 7 of address from ns every 5 ms; returns a function that waits
        for the first echo and returns its time.monotonic(), None if none came within limit
        seconds."""
        prober = self._ready_peer(ns, "the probe did not start", "--probe", address, str(limit))

        def echoed_at():
            out, _ = prober.communicate(timeout=limit + 10)
            return json.loads(out)["echoed_at"]
        return echoed_at

    def wait_until_echoing(self, program, from_ns, to_address, limit=10.0):
        """Polls with a probe until the program echoes it; fails early if the program ends."""
        probe = b"1ready?"
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if not program.running():
                raise RuntimeError(f"program ended: {program.stderr().decode(errors='replace')}")
            result = self.peer(from_ns, [(0, to_address, 7, probe)], stop_on=(0, probe),
                               timeout=0.2)
            if result.stopped:
                return
        raise RuntimeError("program never echoed the probe")

    def close(self):
        super().close()
        self.hosts = []
