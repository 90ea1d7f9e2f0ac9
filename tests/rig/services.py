# SPDX-License-Identifier: GPL-3.0-or-later
"""Name services inside the namespaces of netns.Network: per host its own D-Bus system bus and
avahi-daemon, or its own nmbd and smbd. Each host's daemons run in a PID and mount namespace of
their own with a private /run (their pid files and sockets have fixed paths there), so that
nothing reaches or disturbs the machine's own daemons; closing the network ends them.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import textwrap
import time
from pathlib import Path

import buses

AVAHI_CONFIG = """[server]
host-name={host_name}
{server_extra}use-ipv4=yes
use-ipv6=no
allow-interfaces=eth0
enable-dbus=yes
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[wide-area]
enable-wide-area=no
[publish]
publish-aaaa-on-ipv4=no
publish-hinfo=no
publish-workstation={workstation}
[reflector]
[rlimits]
"""


def _private_root(command, root):
    """The shell command run as PID 1 of a new PID and mount namespace whose /run is root/run."""
    return ["unshare", "--pid", "--fork", "--kill-child", "--mount", "--propagation", "private",
            "sh", "-c", f"mount -t proc proc /proc && mount --bind {root}/run /run && {command}"]


def _wait_for(predicate, limit, what):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise RuntimeError(f"{what} did not come up within {limit} s")


class _Daemons:
    def __init__(self, net, ns, prefix):
        self.net, self.ns = net, ns
        self.dir = Path(tempfile.mkdtemp(prefix=prefix))
        self.dir.chmod(0o755)  # daemons that drop to their own user must reach their sockets
        (self.dir / "run").mkdir()
        self.log = self.dir / "log"
        self.process = None
        net.on_close(self.stop)

    def start(self, command):
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                ["ip", "netns", "exec", self.ns, *_private_root(command, self.dir)],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def log_text(self):
        return self.log.read_text(errors="replace")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()  # unshare passes it to PID 1, which takes the namespace along
            self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


class AvahiHost(_Daemons):
    """A D-Bus system bus and an avahi-daemon for host ns, announced as host_name.local, or in
    `domain` (such as "office.local") when one is given; browse_domains: the further DNS-SD
    domains that its domain browser reports."""

    def __init__(self, net, ns, host_name, workstation=False, domain=None, browse_domains=()):
        super().__init__(net, ns, "qbavahi-")
        self.host_name = host_name
        self.bus = self.dir / "bus"
        buses.write_config(self.dir / "bus.conf", "system", f"unix:path={self.bus}")
        (self.dir / "avahi.conf").write_text(AVAHI_CONFIG.format(
            host_name=host_name, workstation="yes" if workstation else "no",
            server_extra=(f"domain-name={domain}\n" if domain else "") +
            (f"browse-domains={','.join(browse_domains)}\n" if browse_domains else "")))
        net.run(ns, "sysctl", "-q", "-w", "net.ipv6.conf.all.disable_ipv6=1", check=True)
        net.run(ns, "ip", "link", "set", "eth0", "multicast", "on", check=True)
        self.start(f"dbus-daemon --config-file={self.dir}/bus.conf --fork && "
                   f"DBUS_SYSTEM_BUS_ADDRESS=unix:path={self.bus} "
                   f"exec avahi-daemon --no-rlimits -f {self.dir}/avahi.conf")

    @property
    def env(self):
        """What a client of this host's daemon needs."""
        return {"DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={self.bus}"}

    def wait_ready(self, limit=10):
        _wait_for(lambda: "Server startup complete" in self.log_text() or
                  self.process.poll() is not None, limit, "avahi-daemon")
        if self.process.poll() is not None:
            raise RuntimeError(f"avahi-daemon ended: {self.log_text()}")

    def daemon_pid(self):
        # unshare's only child: the first process of the host's PID namespace, avahi-daemon.
        pid = self.process.pid
        return int(Path(f"/proc/{pid}/task/{pid}/children").read_text().split()[0])

    def pause(self):
        """Stops the daemon, as one that hangs: the bus still answers, the daemon's calls wait
        (for D-Bus's own 25 s time-out)."""
        os.kill(self.daemon_pid(), signal.SIGSTOP)

    def resume(self):
        os.kill(self.daemon_pid(), signal.SIGCONT)

    def announced(self, service_type):
        """The names of the services of service_type that this host's daemon knows now."""
        done = self.net.run(self.ns, "env", *[f"{k}={v}" for k, v in self.env.items()],
                            "avahi-browse", "-ptk", service_type, timeout=20, text=True)
        return {line.split(";")[3] for line in done.stdout.splitlines() if line.startswith("+;")}

    def wait_announced(self, service_type, names, limit=30):
        """Waits until this host's daemon knows a service of service_type by each of names."""
        deadline = time.monotonic() + limit
        while not (found := self.announced(service_type)) >= set(names):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{sorted(set(names) - found)} not announced within {limit} s")
            time.sleep(0.5)


SMB_CONFIG = """[global]
workgroup = {workgroup}
netbios name = {netbios_name}
server role = standalone server
server min protocol = NT1
interfaces = eth0
bind interfaces only = yes
local master = {master}
preferred master = {master}
domain master = no
os level = {os_level}
pid directory = {dir}/pid
lock directory = {dir}/lock
state directory = {dir}/state
cache directory = {dir}/cache
private dir = {dir}/private
ncalrpc dir = {dir}/ncalrpc
log file = {dir}/log.%m
log level = 1
load printers = no
printcap name = /dev/null
disable spoolss = yes
map to guest = Bad User
"""


class SambaHost(_Daemons):
    """nmbd and smbd for host ns, a member of workgroup, or its master browser."""

    def __init__(self, net, ns, netbios_name, workgroup, master=False):
        super().__init__(net, ns, "qbsmb-")
        for sub in ("run/samba", "pid", "lock", "state", "cache", "private", "ncalrpc"):
            (self.dir / sub).mkdir(parents=True)
        conf = self.dir / "smb.conf"
        conf.write_text(SMB_CONFIG.format(
            workgroup=workgroup, netbios_name=netbios_name, master="yes" if master else "no",
            os_level=65 if master else 0, dir=self.dir))
        self.start(f"smbd -F --no-process-group -s {conf} & "
                   f"exec nmbd -F --no-process-group -s {conf}")


def smb_client_home(workgroup):
    """A home directory whose .smb/smb.conf makes libsmbclient browse by broadcast only."""
    home = Path(tempfile.mkdtemp(prefix="qbsmbclient-"))
    (home / ".smb").mkdir()
    (home / ".smb" / "smb.conf").write_text(textwrap.dedent(f"""\
        [global]
        workgroup = {workgroup}
        client min protocol = NT1
        name resolve order = bcast
        interfaces = eth0
        """))
    return home


def netlist(net, ns, *args, env=None, timeout=30):
    """Runs the netlist helper in ns; returns its JSON answer."""
    import json
    helper = os.environ.get("QUILLBEACON_NETLIST")
    if not helper:
        raise RuntimeError("QUILLBEACON_NETLIST must name the netlist helper")
    done = net.run(ns, "env", *[f"{k}={v}" for k, v in (env or {}).items()], helper, *args,
                   timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError(f"netlist failed: {done.stderr.decode(errors='replace')}")
    return json.loads(done.stdout)


class WsddHost(_Daemons):
    """Debian's wsdd answering WS-Discovery for host ns as a Windows computer named netbios_name,
    member of workgroup, or of domain when one is given. Each gets its own UUID: wsdd derives one
    from the host's name otherwise, the same in every namespace."""

    def __init__(self, net, ns, netbios_name, workgroup="WORKGROUP", domain=None, uuid=None,
                 preserve_case=False):
        super().__init__(net, ns, "qbwsdd-")
        import uuid as uuids
        self.uuid = uuid or str(uuids.uuid4())
        net.run(ns, "ip", "link", "set", "eth0", "multicast", "on", check=True)
        member = ["-d", domain] if domain else ["-w", workgroup]
        # -p keeps the name's letter case, which wsdd otherwise changes (upper for a workgroup
        # member, lower for a domain's).
        self.start(" ".join(["exec", "wsdd", "-4", "-i", "eth0", "-n", netbios_name, *member,
                             *(["-p"] if preserve_case else []), "-U", self.uuid, "-v"]))

    def wait_ready(self, limit=10):
        # wsdd says nothing when it is up: its HTTP port is the sign.
        _wait_for(lambda: self.process.poll() is not None or
                  self.net.run(self.ns, "sh", "-c", "ss -Hltn | grep -q :5357").returncode == 0,
                  limit, "wsdd")
        if self.process.poll() is not None:
            raise RuntimeError(f"wsdd ended: {self.log_text()}")


class Wsdd2Host(_Daemons):
    """wsdd2 (WS-Discovery only) for host ns, named netbios_name in workgroup. It derives its
    UUID from /etc/machine-id, so each gets a machine-id of its own in its mount namespace."""

    def __init__(self, net, ns, netbios_name, workgroup="WORKGROUP"):
        super().__init__(net, ns, "qbwsdd2-")
        import uuid as uuids
        self.machine_id = uuids.uuid4().hex
        (self.dir / "machine-id").write_text(self.machine_id + "\n")
        net.run(ns, "ip", "link", "set", "eth0", "multicast", "on", check=True)
        self.start(f"mount --bind {self.dir}/machine-id /etc/machine-id && "
                   f"exec wsdd2 -4 -w -i eth0 -N {netbios_name} -G {workgroup} "
                   f"-H {netbios_name.lower()}")

    @property
    def uuid(self):
        m = self.machine_id
        return f"{m[:8]}-{m[8:12]}-{m[12:16]}-{m[16:20]}-{m[20:]}"

    def wait_ready(self, limit=10):
        _wait_for(lambda: self.process.poll() is not None or
                  self.net.run(self.ns, "sh", "-c", "ss -Hltn | grep -q :3702").returncode == 0,
                  limit, "wsdd2")
        if self.process.poll() is not None:
            raise RuntimeError(f"wsdd2 ended: {self.log_text()}")
