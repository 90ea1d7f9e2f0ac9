# SPDX-License-Identifier: GPL-3.0-or-later
"""The receiving side of the built program: acknowledgements, what is never acknowledged, the
start-up error when port 7 is taken (and the caption and tray tip that keep saying so), and the
address history written at exit, on the disk before it replaces the old one.

The program runs in host 2 (10.207.0.2); raw peers run in host 1 (10.207.0.1) unless the case
needs the program's own namespace.
"""

import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B = 1, 2
PROGRAM_ADDRESS = netns.Network.address(B)
PEER_ADDRESS = netns.Network.address(A)
PROBE = b"1still there?"


class Reception(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.net = netns.Network(hosts=2)
        cls.addClassCleanup(cls.net.close)
        cls.program = cls.net.start_program(cls.net.host(B), netns.program_path())
        cls.net.wait_until_echoing(cls.program, cls.net.host(A), PROGRAM_ADDRESS)

    def send_from_a(self, sends, sockets=((PEER_ADDRESS, 0),), stop_on=None):
        return self.net.peer(self.net.host(A), sends, sockets=sockets, stop_on=stop_on)

    def test_acknowledgement_is_the_datagram_byte_for_byte(self):
        cases = {
            "normal": b"1hello",
            "immediate with CR LF inside": b"0x\r\nsecond line\r\n",
            "largest accepted": b"1" + (bytes(range(256)) * 32)[:8191],
            "invalid UTF-8": b"1\xff\xfe\xc0\x80\xed\xa0\x80",
            "markup": b"1<b>x</b>",
        }
        for name, payload in cases.items():
            with self.subTest(name):
                result = self.send_from_a([(0, PROGRAM_ADDRESS, 7, payload)], stop_on=(0, payload))
                self.assertEqual(
                    result.got, [netns.Datagram(0, PROGRAM_ADDRESS, 7, payload)],
                    "exactly one echo, from the program's port 7")

    def test_empty_and_oversized_datagrams_are_not_acknowledged(self):
        # The probe follows from the same socket: its echo proves the listener is still reading
        # and that nothing for the datagram before it is still on its way.
        for size in (0, 8193, 65507):
            with self.subTest(size=size):
                payload = (b"1" + b"z" * size)[:size]
                result = self.send_from_a(
                    [(0, PROGRAM_ADDRESS, 7, payload), (0, PROGRAM_ADDRESS, 7, PROBE)],
                    stop_on=(0, PROBE))
                self.assertEqual([d.data for d in result.got], [PROBE])

    def test_privileged_source_ports_are_not_acknowledged(self):
        for port, acknowledged in ((7, False), (1023, False), (1024, True)):
            with self.subTest(port=port):
                payload = b"1from port %d" % port
                result = self.send_from_a(
                    [(0, PROGRAM_ADDRESS, 7, payload), (1, PROGRAM_ADDRESS, 7, PROBE)],
                    sockets=((PEER_ADDRESS, port), (PEER_ADDRESS, 0)), stop_on=(1, PROBE))
                echo = [netns.Datagram(0, PROGRAM_ADDRESS, 7, payload)] if acknowledged else []
                probe = [netns.Datagram(1, PROGRAM_ADDRESS, 7, PROBE)]
                self.assertEqual(result.got, echo + probe)

    def test_no_acknowledgement_to_the_programs_own_address(self):
        # The address watcher first refreshes half a second after start; until then the
        # program does not know its own address.
        time.sleep(max(0.0, self.program.started + 1.0 - time.monotonic()))
        result = self.net.peer(
            self.net.host(B),
            [(0, PROGRAM_ADDRESS, 7, b"1to myself"), (1, "127.0.0.1", 7, PROBE)],
            sockets=((PROGRAM_ADDRESS, 0), ("127.0.0.1", 0)), stop_on=(1, PROBE))
        self.assertEqual(result.got, [netns.Datagram(1, "127.0.0.1", 7, PROBE)])


class Lifetime(unittest.TestCase):
    def setUp(self):
        self.net = netns.Network(hosts=2)
        self.addCleanup(self.net.close)

    def test_port_in_use_is_reported_and_the_program_keeps_running(self):
        self.net.hold_port(self.net.host(B), "0.0.0.0", 7)
        program = self.net.start_program(self.net.host(B), netns.program_path())
        message = ("Start-up failed\r\nCould not bind socket. Address and port are already in use."
                   "\r\n\r\nAnother program on this computer holds UDP port 7")
        expected = message.encode()
        deadline = time.monotonic() + 10
        while expected not in program.stderr() and program.running() and time.monotonic() < deadline:
            time.sleep(0.05)
        stderr = program.stderr()
        self.assertIn(expected, stderr)
        self.assertTrue(stderr.startswith(expected) or b"\n" + expected in stderr,
                        "the message starts a line")
        time.sleep(0.5)
        self.assertTrue(program.running(), stderr.decode(errors="replace"))

        copy = self.net.start_driver(self.net.host(B))
        self.assertTrue(copy.wait_event("notice")["text"].startswith(message))
        self.assertEqual(copy.window(), (
            "Quillbeacon (not receiving)",
            "Quillbeacon: not receiving (port 7: Address already in use)"))

    def test_address_history_is_written_when_ended_by_a_signal(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig.name):
                program = self.net.start_program(self.net.host(B), netns.program_path())
                self.net.wait_until_echoing(program, self.net.host(A), PROGRAM_ADDRESS)
                # At least one refresh of the watcher, so that the address is known.
                time.sleep(max(0.0, program.started + 1.0 - time.monotonic()))
                program.process.send_signal(sig)
                self.assertEqual(program.wait(timeout=10), 0)
                self.assertEqual(sorted(p.name for p in program.workdir.iterdir()), ["iphist.dat"])
                self.assertEqual((program.workdir / "iphist.dat").read_bytes(), b"10.207.0.2\r\n")

    def test_address_history_is_on_the_disk_before_it_replaces_the_old(self):
        """Watched by strace at exit: the new file is synced before it is renamed over the old,
        and its directory after, so that a power loss leaves one of them whole, never an empty
        file."""
        program = self.net.start_program(self.net.host(B), netns.program_path())
        self.net.wait_until_echoing(program, self.net.host(A), PROGRAM_ADDRESS)
        (program.workdir / "iphist.dat").write_bytes(b"10.1.1.1\r\n")
        trace = program.base / "trace"
        tracer = subprocess.Popen(
            [shutil.which("strace"), "-o", str(trace), "-e",
             "trace=open,openat,fsync,fdatasync,rename,renameat,renameat2",
             "-p", str(program.process.pid)], stderr=subprocess.PIPE, text=True)
        self.assertIn("attached", tracer.stderr.readline())
        time.sleep(max(0.0, program.started + 1.0 - time.monotonic()))  # the address known
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait(timeout=10), 0)
        tracer.wait(timeout=10)
        tracer.stderr.close()
        calls = trace.read_text().splitlines()

        renamed = [i for i, call in enumerate(calls)
                   if re.match(r'rename(at2?)?\(.*"\./iphist\.dat\.\d+\.\d+", .*"(\./)?iphist\.dat"',
                               call) and call.endswith("= 0")]
        self.assertEqual(len(renamed), 1, calls)
        rename = renamed[0]
        temporary = re.search(r'"(\./iphist\.dat\.\d+\.\d+)"', calls[rename]).group(1)
        opened = [(i, int(m.group(1))) for i, call in enumerate(calls[:rename])
                  if call.startswith("open") and f'"{temporary}"' in call
                  and (m := re.search(r"= (\d+)$", call))]
        self.assertEqual(len(opened), 1, calls)
        start, fd = opened[0]
        self.assertTrue(any(re.fullmatch(rf"f(data)?sync\({fd}\)\s+= 0", call)
                            for call in calls[start:rename]),
                        f"the new file is synced before the rename: {calls[start:rename + 1]}")
        directory = [int(m.group(1)) for call in calls[rename:]
                     if "O_DIRECTORY" in call and (m := re.search(r"= (\d+)$", call))]
        self.assertTrue(directory and any(re.fullmatch(rf"fsync\({directory[0]}\)\s+= 0", c)
                                          for c in calls[rename:]),
                        f"the directory is synced after it: {calls[rename:]}")
        self.assertEqual((program.workdir / "iphist.dat").read_bytes(), b"10.207.0.2\r\n")


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()
