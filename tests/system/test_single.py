# SPDX-License-Identifier: GPL-3.0-or-later
"""One copy per user and network namespace: a later launch shows the running copy's window and
ends with status 0, through a socket in the user's runtime directory (or a private directory of
the user's own where there is none).

    test_single.py [unittest arguments]                the launch, without a display
    test_single.py KIND OnTheDesktop                   KIND: wayland or x11-xembed

On the desktop, the window hidden in the tray comes out; under Wayland, a start with a token that
the compositor issued (activation_token, built beside the tests) brings a window forward that
another program's covers.

The copies run in host 2 (10.207.0.2) unless a case needs more; probes come from host 1.
"""

import os
import pwd
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import desktops  # noqa: E402
import netns  # noqa: E402

KIND = sys.argv.pop(1) if len(sys.argv) > 1 and sys.argv[1] in desktops.KINDS else None
PEER, PROGRAM, OTHER = 1, 2, 3
address = netns.Network.address
USER = "nobody"
HAND_OVER_LIMIT = 2.0  # seconds from a later launch to its end
BOUND = 1.0  # seconds a later launch waits for a running copy that does not answer
PORT_TAKEN = b"Could not bind socket. Address and port are already in use."


def private_dir(base, name, owner=None):
    path = Path(base) / name
    path.mkdir(mode=0o700)
    if owner is not None:
        os.chown(path, owner, owner)
    return str(path)


class _Copies(unittest.TestCase):
    hosts = 2

    def setUp(self):
        self.net = netns.Network(hosts=self.hosts)
        self.addCleanup(self.net.close)
        self.base = tempfile.mkdtemp(prefix="qbsingle-")
        os.chmod(self.base, 0o755)
        self.addCleanup(shutil.rmtree, self.base, ignore_errors=True)

    def start(self, host=PROGRAM, env=None, **options):
        return self.net.start_program(self.net.host(host), netns.program_path(), env=env,
                                      **options)

    def start_receiving(self, host=PROGRAM, env=None, **options):
        program = self.start(host, env, **options)
        self.net.wait_until_echoing(program, self.net.host(PEER), address(host))
        return program

    def echoes(self, host=PROGRAM):
        probe = b"1still there? %d" % random.randrange(1 << 30)
        return self.net.peer(self.net.host(PEER), [(0, address(host), 7, probe)],
                             stop_on=(0, probe), timeout=1.0).stopped

    def hands_over(self, env, host=PROGRAM, **options):
        """Whether a later launch ends with status 0 within the limit, having said nothing of
        the port."""
        began = time.monotonic()
        launch = self.start(host, env, **options)
        try:
            status = launch.wait(timeout=HAND_OVER_LIMIT)
        except Exception:
            return False
        self.assertLess(time.monotonic() - began, HAND_OVER_LIMIT)
        self.assertNotIn(PORT_TAKEN, launch.stderr())
        return status == 0

    def goes_on_as_today(self, launch, limit=BOUND + 4.0):
        """The launch reports the port taken, as a second copy always did, and runs on."""
        deadline = time.monotonic() + limit
        while PORT_TAKEN not in launch.stderr() and launch.running() and \
                time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertIn(PORT_TAKEN, launch.stderr())
        time.sleep(0.3)
        self.assertTrue(launch.running(), launch.stderr().decode(errors="replace"))


class Launches(_Copies):
    hosts = 3

    def test_a_later_launch_hands_over_and_ends(self):
        # With a runtime directory, and without one: then the user's own in TMPDIR.
        for name, env in (
                ("runtime directory", {"XDG_RUNTIME_DIR": private_dir(self.base, "runtime")}),
                ("no runtime directory", {"XDG_RUNTIME_DIR": "", "TMPDIR": self.base})):
            with self.subTest(name):
                first = self.start_receiving(env=env)
                for _ in range(2):
                    self.assertTrue(self.hands_over(env), "ended with status 0")
                self.assertTrue(first.running())
                self.assertTrue(self.echoes(), "the first copy still receives")
                # --help answers as ever, without asking the running copy.
                helped = self.start(env=env, args=("--help",))
                self.assertEqual(helped.wait(timeout=5), 0)
                self.assertIn(b"port 7", (helped.base / "stdout").read_bytes())
                first.stop()
        fallback = Path(self.base) / f"quillbeacon-{os.geteuid()}"
        self.assertEqual(fallback.stat().st_mode & 0o777, 0o700)

    def test_starts_at_the_same_moment_leave_one_copy(self):
        # Autostart and a click at once, and more: one takes the place, the rest hand over to
        # it, even while it is still starting.
        env = {"XDG_RUNTIME_DIR": private_dir(self.base, "runtime")}
        starts = [self.start(env=env) for _ in range(5)]
        deadline = time.monotonic() + HAND_OVER_LIMIT + 2
        while sum(s.running() for s in starts) > 1 and time.monotonic() < deadline:
            time.sleep(0.05)
        running = [s for s in starts if s.running()]
        self.assertEqual(len(running), 1, [s.stderr() for s in running])
        self.assertEqual([s.process.returncode for s in starts if s not in running], [0] * 4)
        self.assertTrue(self.echoes())
        self.assertNotIn(PORT_TAKEN, running[0].stderr())

    def test_copies_in_other_namespaces_each_keep_their_own(self):
        env = {"XDG_RUNTIME_DIR": private_dir(self.base, "runtime")}
        first = self.start_receiving(PROGRAM, env)
        other = self.start_receiving(OTHER, env)
        self.assertTrue(first.running() and other.running())
        self.assertTrue(self.hands_over(env, OTHER))
        self.assertTrue(self.echoes(PROGRAM) and self.echoes(OTHER))

    def test_a_hung_copy_delays_a_launch_by_the_bound_only(self):
        env = {"XDG_RUNTIME_DIR": private_dir(self.base, "runtime")}
        first = self.start_receiving(env=env)
        first.process.send_signal(signal.SIGSTOP)
        try:
            began = time.monotonic()
            launch = self.start(env=env)
            self.goes_on_as_today(launch)
            waited = time.monotonic() - began
            self.assertIn(b"did not answer within 1000 ms", launch.stderr())
            self.assertLess(waited, BOUND + 2.0, f"waited {waited:.2f} s")
        finally:
            first.process.send_signal(signal.SIGCONT)
        self.assertTrue(self.echoes(), "the first copy receives once it runs again")

    def test_a_socket_left_by_a_killed_copy_is_taken_over(self):
        runtime = private_dir(self.base, "runtime")
        env = {"XDG_RUNTIME_DIR": runtime}
        killed = self.start_receiving(env=env)
        killed.process.kill()
        killed.wait(timeout=5)
        left = [p.name for p in Path(runtime).glob("*.socket")]
        self.assertEqual(len(left), 1, "the killed copy's socket is still there")
        first = self.start_receiving(env=env)
        self.assertTrue(self.hands_over(env))
        self.assertTrue(first.running() and self.echoes())

    def test_directories_that_others_can_enter_are_refused(self):
        # Each planted where the user's own would be made: the launch runs as if there were
        # no other copy, and says why.
        nobody = pwd.getpwnam(USER).pw_uid
        for name, plant in (
                ("owned by another user",
                 lambda p: (p.mkdir(mode=0o700), os.chown(p, nobody, nobody))),
                ("open to others", lambda p: (p.mkdir(), os.chmod(p, 0o777))),
                ("a link to a private directory",
                 lambda p: p.symlink_to(private_dir(self.base, "elsewhere")))):
            with self.subTest(name):
                tmp = Path(private_dir(self.base, f"tmp-{len(name)}"))
                plant(tmp / f"quillbeacon-{os.geteuid()}")
                env = {"XDG_RUNTIME_DIR": "", "TMPDIR": str(tmp)}
                first = self.start_receiving(env=env)
                self.assertIn(b"No private directory", first.stderr())
                self.goes_on_as_today(self.start(env=env))
                first.stop()
        self.assertEqual(list(Path(self.base, "elsewhere").iterdir()), [], "the link unused")
        # A runtime directory that is not the user's own is passed over for the fallback.
        foreign = private_dir(self.base, "foreign-runtime", owner=nobody)
        tmp = private_dir(self.base, "tmp-fallback")
        env = {"XDG_RUNTIME_DIR": foreign, "TMPDIR": tmp}
        first = self.start_receiving(env=env)
        self.assertTrue(self.hands_over(env))
        self.assertEqual(list(Path(foreign).iterdir()), [])
        self.assertEqual(len(list(Path(tmp, f"quillbeacon-{os.geteuid()}").glob("*.socket"))), 1)


class TwoUsers(_Copies):
    def test_another_users_launch_gets_the_port_error(self):
        root_env = {"XDG_RUNTIME_DIR": private_dir(self.base, "root-runtime")}
        first = self.start_receiving(env=root_env)
        uid = pwd.getpwnam(USER).pw_uid
        user_env = {"XDG_RUNTIME_DIR": private_dir(self.base, "user-runtime", owner=uid)}
        user_copy = self.start(env=user_env, user=USER, caps=["net_bind_service"])
        self.goes_on_as_today(user_copy, limit=5.0)
        self.assertNotIn(b"did not answer", user_copy.stderr(), "it asked no one")
        self.assertEqual(len(list(Path(user_env["XDG_RUNTIME_DIR"]).glob("*.socket"))), 1)
        # The user's own later launch is handed to the user's copy, not to root's.
        self.assertTrue(self.hands_over(user_env, user=USER, caps=["net_bind_service"]))
        self.assertTrue(first.running() and user_copy.running())
        # Root can reach the user's socket, but the copy answers only its own user.
        socket_path = next(Path(user_env["XDG_RUNTIME_DIR"]).glob("*.socket"))
        self.assertEqual(self.ask(socket_path, b"activate\n"), b"")

    def ask(self, path, request):
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
            client.settimeout(3)
            client.connect(str(path))
            try:
                client.sendall(request)
                return client.recv(64)
            except (BrokenPipeError, ConnectionResetError):  # closed at once: refused
                return b""


class HostileClients(_Copies):
    def test_junk_and_slow_clients_cost_nothing(self):
        """Requests of every shape, slow clients and more connections than it reads at once:
        the copy neither stalls nor shows its window for them, and a real launch still hands
        over at once."""
        runtime = private_dir(self.base, "runtime")
        env = {"XDG_RUNTIME_DIR": runtime}
        first = self.start_receiving(env=env)
        path = str(next(Path(runtime).glob("*.socket")))
        rng = random.Random(22)
        requests = [b"", b"\n", b"activate", b"activate \n", b"activate  x\n", b"ACTIVATE\n",
                    b"activate \x01\n", b"activate " + b"t" * 201 + b"\n", b"x" * 300,
                    b"\xff" * 10000, b"activate\x00\n"]
        requests += [bytes(rng.randrange(256) for _ in range(rng.randrange(1, 400)))
                     for _ in range(40)]
        answers = []
        for request in requests:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                client.settimeout(3)
                client.connect(path)
                try:
                    client.sendall(request)
                    client.shutdown(socket.SHUT_WR)
                    answers.append(client.recv(64))
                except (BrokenPipeError, ConnectionResetError):
                    answers.append(b"")
        self.assertEqual([a for a in answers if a], [], "no junk is answered")
        # Clients that connect and never finish, twice as many as it reads at once.
        idle = []
        for _ in range(16):
            client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            client.setblocking(False)
            try:
                client.connect(path)
            except BlockingIOError:
                pass
            idle.append(client)
        try:
            self.assertTrue(self.echoes(), "the copy still receives")
            time.sleep(1.2)  # their bound: each is closed, and room made for a launch
            self.assertTrue(self.hands_over(env))
        finally:
            for client in idle:
                client.close()
        self.assertTrue(first.running())


class OnTheDesktop(_Copies):
    """The running copy on the desktop; a later launch brings its window forward."""

    hosts = 3

    def test_a_later_launch_shows_the_window_hidden_in_the_tray(self):
        desk = desktops.DESKTOPS[KIND]()
        self.addCleanup(desk.close)
        env = desk.env()
        first_env = {**env, "WAYLAND_DEBUG": "client"} if KIND == "wayland" else env
        env_writes = Path(os.environ.get("QUILLBEACON_BUILD_DIR", "")) / "tests/rig/env_writes.so"
        if env_writes.is_file():
            first_env = {**first_env, "LD_PRELOAD": str(env_writes)}
        first = self.start_receiving(env=first_env)
        pid = first.process.pid
        self.assertTrue(desktops.wait_for(lambda: desk.tray_item(pid), 5.0), "in the tray")
        self.assertTrue(desktops.wait_for(lambda: not desk.main_shown(pid), 3.0), "hidden")
        token = "qb-token-4711"
        self.assertTrue(self.hands_over({**env, "XDG_ACTIVATION_TOKEN": token}))
        self.assertTrue(desktops.wait_for(lambda: desk.main_shown(pid), 3.0),
                        "the running copy's window is shown")
        time.sleep(0.5)  # several idle moments: the window stays
        self.assertTrue(desk.main_shown(pid))
        if KIND == "wayland":
            self.assertEqual(self.state(desk, pid), "focused")
            self.assertIn(f'activate("{token}"'.encode(), first.stderr(),
                          "the launch's token goes to the compositor")
        # Threads that read the environment run by now: nothing may write it.
        if env_writes.is_file():
            self.assertIn(str(env_writes), Path(f"/proc/{pid}/maps").read_text(), "preloaded")
        self.assertEqual([line for line in first.stderr().splitlines()
                          if line.startswith(b"environment written while threads run")], [])

    @unittest.skipUnless(KIND == "wayland", "xdg-activation is Wayland's")
    def test_the_compositors_token_reaches_it(self):
        """The running copy's window shown, another program's focused: a start that brings a
        token the compositor issued has the window brought forward, one with another token or
        none does not. sway focuses a window for a token that a click was behind, and marks it
        urgent for one asked for without input, as here."""
        tool = Path(os.environ.get("QUILLBEACON_BUILD_DIR", "")) / "tests/rig/activation_token"
        if not tool.is_file():
            self.skipTest("activation_token not built (libwayland-dev, wayland-protocols)")
        desk = desktops.Wayland(tray=False)
        self.addCleanup(desk.close)
        env = desk.env()
        first = self.start_receiving(env=env)
        pid = first.process.pid
        self.assertTrue(desktops.wait_for(lambda: self.state(desk, pid) == "focused", 3.0))
        # Another program's window takes the focus: a copy in another namespace is one.
        other = self.start_receiving(OTHER, env=desk.env())
        self.assertTrue(desktops.wait_for(
            lambda: self.state(desk, other.process.pid) == "focused", 3.0))
        for token, forward in ((None, False), ("not-the-compositors", False), ("issued", True)):
            with self.subTest(token=token):
                launch_env = dict(env)
                if token == "issued":
                    token = subprocess.run([str(tool)], env={**os.environ, **env},
                                           capture_output=True, text=True, timeout=10,
                                           check=True).stdout.strip()
                if token:
                    launch_env["XDG_ACTIVATION_TOKEN"] = token
                self.assertTrue(self.hands_over(launch_env))
                came = desktops.wait_for(lambda: self.state(desk, pid) is not None, 1.5)
                self.assertEqual(bool(came), forward, f"token {token!r}: {self.state(desk, pid)}")

    def state(self, desk, pid):
        """"focused" or "urgent" for the program's main window, else None."""
        for window in desk.windows(pid):
            node = self.node(desk.tree(), window["id"])
            if node and node.get("focused"):
                return "focused"
            if node and node.get("urgent"):
                return "urgent"
        return None

    def node(self, node, wanted):
        if node.get("id") == wanted:
            return node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = self.node(child, wanted)
            if found:
                return found
        return None


if __name__ == "__main__":
    netns.exit_unless_runnable()
    if KIND:
        desktops.exit_unless_runnable(KIND)
    else:
        del OnTheDesktop
    unittest.main()
