"""Network namespaces for the system tests: a bridge in a namespace of its own and one namespace
per host, joined by veth pairs, with addresses 10.207.0.N/24 that exist inside them only. Nothing
here sends on, or listens in, the machine's own namespace.
"""

import atexit
import itertools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
RAWPEER = HERE / "rawpeer.py"
PREFIX = "qb"
NETNS_ETC = Path("/etc/netns")  # per-namespace files that `ip netns exec` mounts over /etc
SKIP = 77  # CTest's SKIP_RETURN_CODE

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


def program_path():
    path = os.environ.get("QUILLBEACON_BIN")
    if not path or not os.access(path, os.X_OK):
        print("QUILLBEACON_BIN must name the built program", file=sys.stderr)
        sys.exit(2)
    return os.path.abspath(path)  # the program starts in a directory of its own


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

    Its D-Bus system bus is one that does not exist unless env names another: a bus socket is a
    file, reachable from every namespace, and the machine's own Avahi daemon must never publish
    or browse for a test."""

    def __init__(self, ns, binary, env=None):
        self.ns = ns
        self.base = Path(tempfile.mkdtemp(prefix="qbsys-"))
        self.workdir = self.base / "work"
        self.workdir.mkdir()
        self.stderr_path = self.base / "stderr"
        env = {**os.environ, "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={self.base}/no-bus",
               **(env or {})}
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        with open(self.stderr_path, "wb") as err, open(self.base / "stdout", "wb") as out:
            self.process = subprocess.Popen(
                ["ip", "netns", "exec", ns, binary], cwd=self.workdir, env=env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                # A signal ignored by whoever started the tests would stay ignored in the program.
                preexec_fn=_default_signals)
        self.started = time.monotonic()  # ip exec-replaces itself: the pid is the program's

    def stderr(self):
        return self.stderr_path.read_bytes()

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout):
        return self.process.wait(timeout)

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait()
        shutil.rmtree(self.base, ignore_errors=True)


def _default_signals():
    for s in (signal.SIGINT, signal.SIGTERM):
        signal.signal(s, signal.SIG_DFL)


class Network:
    """A bridge namespace and host namespaces h1..hN, host k at 10.207.0.k on its eth0.

    Use as a context manager, or call close(); an exit handler closes whatever is left.
    """

    def __init__(self, hosts=2):
        self.tag = f"{PREFIX}{os.getpid()}-{next(_counter)}"
        self.bridge = f"{self.tag}-sw"
        self.hosts = []
        self._programs = []
        self._children = []
        self._on_close = []
        _live.append(self)
        try:
            ip("netns", "add", self.bridge)
            ip("-n", self.bridge, "link", "add", "br0", "type", "bridge")
            ip("-n", self.bridge, "link", "set", "br0", "up")
            for k in range(1, hosts + 1):
                self._add_host(k)
        except BaseException:
            self.close()
            raise

    def _add_host(self, k):
        ns = f"{self.tag}-h{k}"
        ip("netns", "add", ns)
        self.hosts.append(ns)
        port = f"port{k}"
        # Made inside the bridge namespace: the pair never exists in the machine's own.
        ip("-n", self.bridge, "link", "add", port, "type", "veth", "peer", "name", "eth0",
           "netns", ns)
        ip("-n", self.bridge, "link", "set", port, "master", "br0", "up")
        ip("-n", ns, "link", "set", "lo", "up")
        ip("-n", ns, "addr", "add", f"{self.address(k)}/24", "brd", "+", "dev", "eth0")
        ip("-n", ns, "link", "set", "eth0", "up")
        # Without a route, sending to 255.255.255.255 fails with ENETUNREACH.
        ip("-n", ns, "route", "add", "default", "dev", "eth0")
        # `ip netns exec` puts this over /etc/resolv.conf: a name server that refuses at once,
        # instead of the machine's, which cannot be reached from here and would be waited for.
        etc = NETNS_ETC / ns
        etc.mkdir(parents=True, exist_ok=True)
        (etc / "resolv.conf").write_text("nameserver 127.0.0.1\n")

    @staticmethod
    def address(k):
        return f"10.207.0.{k}"

    def host(self, k):
        return self.hosts[k - 1]

    def run(self, ns, *command, **kwargs):
        kwargs.setdefault("capture_output", True)
        return subprocess.run(["ip", "netns", "exec", ns, *command], **kwargs)

    def on_close(self, callback):
        """Runs callback when the network is closed, before its namespaces go."""
        self._on_close.append(callback)

    def start_program(self, ns, binary, env=None):
        program = Program(ns, binary, env)
        self._programs.append(program)
        return program

    def hold_port(self, ns, address, port):
        """Binds address:port in ns (exclusively) until the network is closed."""
        holder = subprocess.Popen(
            ["ip", "netns", "exec", ns, sys.executable, str(RAWPEER), "--hold", address,
             str(port)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self._children.append(holder)
        if holder.stdout.readline().strip() != "ready":
            raise RuntimeError(f"could not hold {address}:{port} in {ns}")
        return holder

    def peer(self, ns, sends, sockets=(("0.0.0.0", 0),), stop_on=None, timeout=2.0):
        """Runs the raw peer in ns. sends: (socket index, address, port, bytes);
        stop_on: (socket index, bytes) that ends the wait early."""
        job = {
            "sockets": [list(s) for s in sockets],
            "sends": [[i, a, p, d.hex()] for i, a, p, d in sends],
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
        for callback in reversed(self._on_close):
            callback()
        for program in self._programs:
            program.stop()
        for child in self._children:
            child.kill()
            child.wait()
            child.stdin.close()
            child.stdout.close()
        for ns in [*self.hosts, self.bridge]:
            _kill_namespace(ns)
        self._programs, self._children, self.hosts, self._on_close = [], [], [], []
        if self in _live:
            _live.remove(self)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
