# SPDX-License-Identifier: GPL-3.0-or-later
"""The rig's tools that send, broadcast, listen on port 7 or answer the network run only in a
namespace that a test made with `ip netns add`. In a fresh network namespace of their own
(`unshare --net`: no file in /run/netns names it, and it has no network to send on) each says so
in one line and exits with status 2; in a test's namespace each runs.

The check is then attacked from fresh namespaces whose /run/netns is a private mount: empty,
missing, a symbolic link to /proc/self/ns/net (which names whoever reads it), a file that a
failed `ip netns add` leaves: each refused; and the namespace itself mounted there, as
`ip netns add` does: each runs. A machine's own namespace named there (as PID 1's of a fresh PID
namespace) is refused. Every tool is tried in every case, so that one with a check of its own, or
none, stands out.

Nothing here runs in the machine's own network namespace.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

REFUSAL = ("{}: run it inside a test's network namespace (ip netns exec), never on this "
           "machine's own network\n")
# How long a tool that serves until it is ended gets to show that it got past the check.
RUNS_FOR = 3.0


def tools(workdir):
    """{name as it refuses: its command line}, with arguments that keep it on loopback."""
    python = [sys.executable, "-B"]
    listed = {
        "rawpeer.py": [*python, netns.HERE / "rawpeer.py", "--hold", "127.0.0.1", "0"],
        "udp_service.py": [*python, netns.HERE / "udp_service.py", "127.0.0.1", "0", "1"],
        "windows_wsd.py": [*python, netns.HERE / "windows_wsd.py", "127.0.0.1", "PC\\NotJoined",
                           workdir / "wsd.log"],
        "nameserver.py": [*python, netns.HERE / "nameserver.py", "127.0.0.1"],
        "quillbeacon_driver": [netns.driver_path()],
        "netlist": [os.environ["QUILLBEACON_NETLIST"]],
    }
    # The benchmark's tools, unless the build left them out (QUILLBEACON_BENCH=OFF).
    bench = Path(os.environ["QUILLBEACON_BUILD_DIR"]) / "bench"
    for name, args in (("loadgen", ["--host", "127.0.0.1", "--probe", "--max-seconds", "0.5"]),
                       ("floor_echo", ["0"])):
        if os.access(bench / name, os.X_OK):
            listed[name] = [bench / name, *args]
    return {name: [str(part) for part in command] for name, command in listed.items()}


def run_all(prefix):
    """Runs every tool under the command prefix, side by side, in a directory of its own;
    returns {name: (exit status, or None if it was still serving, standard error)}."""
    workdir = Path(tempfile.mkdtemp(prefix="qbguard-"))
    try:
        env = {**os.environ, "QT_QPA_PLATFORM": "offscreen", "LANGUAGE": "en",
               "XDG_RUNTIME_DIR": str(workdir),
               "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={workdir}/no-bus",
               "DBUS_SESSION_BUS_ADDRESS": f"unix:path={workdir}/no-session-bus"}
        started = {name: subprocess.Popen([*prefix, *command], cwd=workdir, env=env,
                                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.PIPE, text=True)
                   for name, command in tools(workdir).items()}
        deadline = time.monotonic() + RUNS_FOR
        outcomes = {}
        for name, process in started.items():
            try:
                _, said = process.communicate(timeout=max(0.1, deadline - time.monotonic()))
                outcomes[name] = (process.returncode, said)
            except subprocess.TimeoutExpired:
                process.kill()
                _, said = process.communicate()
                outcomes[name] = (None, said)
        return outcomes
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def in_fresh_namespace(setup):
    """The prefix that runs a command in a fresh network namespace whose /run/netns is what the
    shell commands `setup` make of a private mount."""
    return ["unshare", "--net", "--mount", "--propagation", "private", "sh", "-euc",
            f'{setup}; exec "$@"', "sh"]


def as_machine_with_its_namespace_named(setup):
    """The prefix that runs a command as a machine of its own would: a fresh network namespace
    that is also its PID 1's (a fresh PID namespace, /proc mounted for it, the shell its PID 1),
    with /run/netns made by `setup` as in in_fresh_namespace. Whatever the tool does, it ends with
    its PID 1."""
    return ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc", "--net", "--mount",
            "--propagation", "private", "sh", "-euc", f'{setup}; "$@"', "sh"]


class Guard(unittest.TestCase):
    def assert_refused(self, outcomes):
        for name, (status, said) in outcomes.items():
            with self.subTest(tool=name):
                self.assertEqual((status, said), (2, REFUSAL.format(name)))

    def assert_ran(self, outcomes):
        for name, (status, said) in outcomes.items():
            with self.subTest(tool=name):
                self.assertNotIn("test's network namespace", said, f"status {status}")
                self.assertNotIn("Traceback", said)  # on loopback, as asked

    def test_each_tool_refuses_a_namespace_no_test_made(self):
        self.assert_refused(run_all(["unshare", "--net"]))

    def test_each_tool_runs_in_a_tests_namespace(self):
        with netns.Network(hosts=1) as net:
            self.assert_ran(run_all(["ip", "netns", "exec", net.host(1)]))

    def test_only_the_namespace_itself_mounted_in_run_netns_passes(self):
        private = "mount -t tmpfs qb-guard /run/netns"
        refused = {
            "empty": private,
            "missing": "mount -t tmpfs qb-guard /run",
            "a link to whoever reads it": f"{private}; ln -s /proc/self/ns/net /run/netns/a",
            "a file left by a failed ip netns add": f"{private}; touch /run/netns/a",
        }
        for case, setup in refused.items():
            with self.subTest(case=case):
                self.assert_refused(run_all(in_fresh_namespace(setup)))
        self.assert_ran(run_all(in_fresh_namespace(
            f"{private}; touch /run/netns/a; mount --bind /proc/self/ns/net /run/netns/a; "
            "ip link set lo up")))

    def test_the_machines_own_namespace_named_in_run_netns_is_refused(self):
        # `ip netns attach NAME 1` names the machine's own namespace like a test's: a plain
        # start there is still one on the machine's own network.
        self.assert_refused(run_all(as_machine_with_its_namespace_named(
            "mount -t tmpfs qb-guard /run/netns; touch /run/netns/host; "
            "mount --bind /proc/1/ns/net /run/netns/host; ip link set lo up")))


if __name__ == "__main__":
    netns.exit_unless_runnable()
    if shutil.which("unshare") is None:
        print("skipped: no unshare", file=sys.stderr)
        sys.exit(netns.SKIP)
    unittest.main()
