# SPDX-License-Identifier: GPL-3.0-or-later
"""A raw UDP peer, run inside a network namespace by netns.py.

One run: read a JSON job from stdin, bind the sockets it names, send its datagrams in order,
then collect whatever comes back until the datagram named by "stop_on" arrives or "timeout"
seconds have passed. Prints one JSON object:
  {"ports": [local port of each socket],
   "got": [[socket index, source address, source port, hex bytes], ...],
   "stopped": true when "stop_on" arrived}

Job: {"sockets": [[address, port], ...],
      "sends": [[socket index, address, port, hex bytes], ...],
      "forged": [[source address, source port, address, port, hex bytes], ...] (optional: sent
                 first, through a raw socket, so the source can be any address and port),
      "stop_on": [socket index, hex bytes] or null,
      "timeout": seconds}

With --hold ADDRESS PORT it only binds that port, prints "ready" and keeps it until stdin closes.

With --flood JOB it sends a numbered mix of datagrams as the JSON flood job JOB says (see
flood_datagram and flood).

With --burst JOB it sends numbered datagrams as fast as it can, without waiting for answers (see
burst). Both send from many addresses, as an office of computers would (see BOUND).

With --spray JOB it sends numbered datagrams from many addresses at once for a while (see
spray).

With --forge-flood JOB it forges datagrams from a million addresses as fast as it can (see
forge_flood).

With --unreachable JOB it sends forged ICMP errors about datagrams that somebody else sent (see
unreachable).

With --probe ADDRESS SECONDS it prints "ready", then sends a probe to port 7 of ADDRESS every
5 ms until one is echoed or SECONDS have passed, and prints {"echoed_at": the time.monotonic()
of the first echo, or null}: the clock is the system's, the same in every process.
"""

import json
import os
import random
import resource
import select
import selectors
import socket
import struct
import sys
import time
from collections import OrderedDict

sys.dont_write_bytecode = True  # keep the source tree clean
import namespace_guard  # noqa: E402

# Whatever is still on its way when the stop datagram arrives comes within this.
SETTLE_SECONDS = 0.05


def bound_socket(address, port):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((address, port))
    return s


def hold(address, port):
    s = bound_socket(address, int(port))
    print("ready", flush=True)
    sys.stdin.read()
    s.close()


def spray(job):
    """Sends burst_datagram(seq, job["size"]) to job["target"] port 7 from a socket on each of
    job["addresses"], each BOUND in its turn (see Turns), as fast as they take them, for job["seconds"] seconds,
    reading answers in between; then reads for another second. Prints one JSON object:
    datagrams sent, how many answered, and how many answers were no datagram sent."""
    target, size = (job["target"], 7), job["size"]
    turns = Turns(ephemeral_sockets(job["addresses"]))
    selector = selectors.DefaultSelector()  # more sockets than select() takes
    for s in turns.sockets:
        s.setsockopt(socket.SOL_SOCKET, 33, 1 << 20)  # SO_RCVBUFFORCE, as root
        s.setblocking(False)
        selector.register(s, selectors.EVENT_READ)
    answered, unexpected, sent = 0, 0, 0

    def collect(wait):
        nonlocal answered, unexpected
        for key, _ in selector.select(wait):
            while True:
                try:
                    data = key.fileobj.recv(65536)
                except BlockingIOError:
                    break
                seq = int(data[1:9]) if data[1:9].isdigit() else -1
                if 0 <= seq < sent and data == burst_datagram(seq, size):
                    answered += 1
                else:
                    unexpected += 1

    stop_at = time.monotonic() + job["seconds"]
    while (s := turns.next(collect, until=stop_at)) is not None:
        try:
            s.sendto(burst_datagram(sent, size), target)
            sent += 1
        except BlockingIOError:
            pass
        if sent % 64 == 0:
            collect(0)
    end = time.monotonic() + 1.0
    while (left := end - time.monotonic()) > 0:
        collect(left)
    print(json.dumps({"sent": sent, "answered": answered, "unexpected": unexpected}))


def _checksum(data):
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack(f"!{len(data) // 2}H", data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return ~total & 0xFFFF


def forged_packet(source, source_port, address, port, data):
    """An IPv4 packet with a UDP datagram from source:source_port to address:port. The kernel
    fills in the IP header's length, identification and checksum."""
    length = 8 + len(data)
    src, dst = socket.inet_aton(source), socket.inet_aton(address)
    pseudo_header = src + dst + struct.pack("!BBH", 0, socket.IPPROTO_UDP, length)
    checksum = _checksum(pseudo_header + struct.pack("!HHHH", source_port, port, length, 0)
                         + data) or 0xFFFF  # 0 would mean "no checksum"
    udp = struct.pack("!HHHH", source_port, port, length, checksum) + data
    return struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + length, 0, 0, 64, socket.IPPROTO_UDP, 0,
                       src, dst) + udp


def forged_icmp_error(source, icmp_type, code, sent_from, sent_port, sent_to, port, quote):
    """An IPv4 packet from `source` with an ICMP error (type, code) about a UDP datagram that
    sent_from:sent_port sent to sent_to:port, quoting the datagram's IP and UDP headers and then
    `quote`; it goes to sent_from."""
    udp_length = 8 + len(quote)
    quoted = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + udp_length, 0x4242, 0, 64,
                         socket.IPPROTO_UDP, 0, socket.inet_aton(sent_from),
                         socket.inet_aton(sent_to))
    quoted += struct.pack("!HHHH", sent_port, port, udp_length, 0) + quote
    icmp = struct.pack("!BBHI", icmp_type, code, 0, 0) + quoted
    icmp = icmp[:2] + struct.pack("!H", _checksum(icmp)) + icmp[4:]
    return struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + len(icmp), 0, 0, 64, socket.IPPROTO_ICMP,
                       0, socket.inet_aton(source), socket.inet_aton(sent_from)) + icmp


def unreachable(job):
    """Sends each of job["errors"]: [ICMP source, type, code, sent_from, sent_port, sent_to,
    port, hex quote] (see forged_icmp_error), job["gap"] seconds apart. Prints how many."""
    with socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_RAW) as raw:
        for source, icmp_type, code, sent_from, sent_port, sent_to, port, quote in job["errors"]:
            raw.sendto(forged_icmp_error(source, icmp_type, code, sent_from, sent_port, sent_to,
                                         port, bytes.fromhex(quote)), (sent_from, 0))
            time.sleep(job["gap"])
    print(json.dumps({"sent": len(job["errors"])}), flush=True)


def run(job):
    if job.get("forged"):
        with socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_RAW) as raw:
            for source, source_port, address, port, data in job["forged"]:
                raw.sendto(forged_packet(source, source_port, address, port, bytes.fromhex(data)),
                           (address, 0))
    sockets = [bound_socket(a, p) for a, p in job["sockets"]]
    for index, address, port, data in job["sends"]:
        sockets[index].sendto(bytes.fromhex(data), (address, port))

    stop_on = tuple(job["stop_on"]) if job.get("stop_on") else None
    got, stopped = [], False
    deadline = time.monotonic() + job["timeout"]
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            break
        readable, _, _ = select.select(sockets, [], [], left)
        for s in readable:
            data, (address, port) = s.recvfrom(65536)
            index = sockets.index(s)
            got.append([index, address, port, data.hex()])
            if not stopped and (index, data.hex()) == stop_on:
                stopped = True
                deadline = time.monotonic() + SETTLE_SECONDS
    print(json.dumps({"ports": [s.getsockname()[1] for s in sockets], "got": got,
                      "stopped": stopped}))


# A flood peer's sockets: ephemeral ports, and the privileged ports 7 and 1023, which must never
# be acknowledged.
FLOOD_PORTS = (0, 7, 1023)
LONGEST = 8192  # the longest datagram a listener accepts
# The listener answers one address and port at most BOUND times in a burst, a run of datagrams
# each within QUIET seconds of the one before, and one address at most 32 times in a burst of its
# own, whatever its ports (EchoLoopGuard): a peer that keeps datagrams in flight from one port or
# one address is a service answering every answer, and is refused. So the flood and the burst
# come from many addresses (netns.Network.many_addresses), one socket on each, each sending BOUND
# acknowledgeable datagrams in its turn and then resting for longer than QUIET, as an office of
# that many computers would.
BOUND = 8
REST = 2.5 + 0.2


def ephemeral_sockets(addresses):
    """A socket on an ephemeral port of each address."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, len(addresses) + 64)), hard))
    return [bound_socket(address, 0) for address in addresses]


class Turns:
    """Which of the sockets sends the next acknowledgeable datagram: each in turn for BOUND of
    them, then not again before it has rested for REST seconds."""

    def __init__(self, sockets):
        self.sockets = sockets
        self.sent = 0
        self.last = [-REST] * len(sockets)

    def next(self, wait, until=None):
        """The socket for the next one, calling wait(seconds) while its rest lasts; None once
        the monotonic clock reaches `until`."""
        i = self.sent // BOUND % len(self.sockets)
        if self.sent % BOUND == 0:
            while (left := self.last[i] + REST - time.monotonic()) > 0:
                if until is not None and time.monotonic() + left >= until:
                    wait(max(0.0, until - time.monotonic()))
                    return None
                wait(left)
        if until is not None and time.monotonic() >= until:
            return None
        self.sent += 1
        self.last[i] = time.monotonic()
        return self.sockets[i]


def _filled(priority, head, size):
    return (priority + head + b"x" * size)[:size]


def flood_datagram(seq):
    """Datagram number seq of a flood peer: (kind, index into FLOOD_PORTS, bytes). Every
    datagram is different: the eight digits after the priority are its number."""
    head = b"%08d " % seq
    if seq % 5000 == 4999:
        return "65507 bytes", 0, _filled(b"1", head, 65507)
    if seq % 1000 == 499:
        return "8193 bytes", 0, _filled(b"1", head, LONGEST + 1)
    if seq % 1000 == 999:
        return "8192 bytes", 0, _filled(b"0", head, LONGEST)
    if seq % 50 == 11:
        return "0 bytes", 0, b""
    if seq % 50 == 22:
        return "from port 7", 1, b"1" + head + b"as if from an echo service"
    if seq % 50 == 33:
        return "from port 1023", 2, b"0" + head + b"from a privileged port"
    return [
        ("normal", 0, b"1" + head + b"hello"),
        ("immediately", 0, b"0" + head + b"look\r\nat this"),
        ("zero bytes inside", 0, b"1" + head + b"a\0b\0\0c\0"),
        # Invalid in UTF-8, GB18030 and BIG5 alike.
        ("invalid in the locale", 0, b"0" + head + b"\xff\xfe\xc0\x80\xed\xa0\x80\x8e"),
        ("markup", 0, b"0" + head + b"<b>bold</b><img src=x onerror=y>&amp;<script>"),
    ][seq % 5]


def acknowledgeable(index, data):
    """Whether the listener must answer a flood datagram sent from socket `index`."""
    return FLOOD_PORTS[index] == 0 and 0 < len(data) <= LONGEST


def flood(job):
    """Sends datagrams job["first"] .. first+count-1 to job["target"] port 7, from job["address"]
    (the acknowledgeable ones from a socket on each of job["addresses"] in turn, see Turns), with
    at most job["window"] acknowledgeable ones unanswered at a time: the listener's socket
    buffer never holds more than a window per peer, so nothing is lost to its overflow. One that
    is not answered within job["ack_timeout"] seconds stops counting against the window.

    Pinned to one CPU (job["cpu"]): the kernel then passes its datagrams through one CPU's queue,
    so they arrive in the order sent. Prints one JSON object: datagrams sent by kind, the numbers
    acknowledged and those never acknowledged, and counts of what must not happen: an answer that
    is no datagram sent, and anything that came to a privileged port."""
    os.sched_setaffinity(0, {job["cpu"]})
    target = (job["target"], 7)
    sockets = [bound_socket(job["address"], port) for port in FLOOD_PORTS]
    turns = Turns(ephemeral_sockets(job["addresses"]))
    privileged = sockets[1:]
    selector = selectors.DefaultSelector()  # more sockets than select() takes
    for s in privileged + turns.sockets:
        selector.register(s, selectors.EVENT_READ)
    waiting = OrderedDict()  # datagram -> (number, time sent), oldest first
    overdue = {}  # datagram -> number, past the time-out
    acked, sent = [], {}
    report = {"unexpected": 0, "privileged": 0}

    def collect(wait):
        """Reads what has come back, waiting at most `wait` seconds for the first of it."""
        for key, _ in selector.select(wait):
            s = key.fileobj
            while True:
                try:
                    data = s.recv(65536, socket.MSG_DONTWAIT)
                except BlockingIOError:
                    break
                if s in privileged:
                    report["privileged"] += 1
                elif data in waiting:
                    acked.append(waiting.pop(data)[0])
                elif data in overdue:
                    acked.append(overdue.pop(data))
                else:
                    report["unexpected"] += 1
        now = time.monotonic()
        while waiting:
            data, (seq, at) = next(iter(waiting.items()))
            if now - at < job["ack_timeout"]:
                break
            overdue[data] = seq
            del waiting[data]

    started = time.monotonic()
    stop_at = started + job["max_seconds"]
    for seq in range(job["first"], job["first"] + job["count"]):
        if time.monotonic() > stop_at:
            break
        kind, index, data = flood_datagram(seq)
        sender = sockets[index]
        if acknowledgeable(index, data):
            while len(waiting) >= job["window"]:
                collect(job["ack_timeout"])
            sender = turns.next(collect)
            waiting[data] = (seq, time.monotonic())
        elif index == 0:
            sender = turns.sockets[0]  # never answered: counts in no one's bound
        sender.sendto(data, target)
        sent[kind] = sent.get(kind, 0) + 1
    while waiting:
        collect(job["ack_timeout"])
    # Whatever an answer to a privileged port would have needed to arrive.
    end = time.monotonic() + 0.3
    while (left := end - time.monotonic()) > 0:
        collect(left)
    print(json.dumps({"sent": sent, "acked": acked, "lost": sorted(overdue.values()),
                      "seconds": time.monotonic() - started, **report}))


def burst_datagram(seq, size):
    return (b"1%08d " % seq).ljust(size, b"x")


def burst(job):
    """Sends job["count"] datagrams of job["size"] bytes to job["target"] port 7 as fast as the
    sockets take them (burst_datagram), BOUND from a socket on each of job["addresses"], reading answers in between, then
    goes on reading until job["seconds"] have passed since the start. Their receive buffers hold
    every answer. Prints one
    JSON object: the numbers answered, in order, and how many answers were no datagram sent."""
    sockets = ephemeral_sockets(job["addresses"][:-(-job["count"] // BOUND)])
    selector = selectors.DefaultSelector()
    for s in sockets:
        s.setsockopt(socket.SOL_SOCKET, 33, 1 << 20)  # SO_RCVBUFFORCE: above rmem_max, as root
        selector.register(s, selectors.EVENT_READ)
    target, size = (job["target"], 7), job["size"]
    acked, unexpected = [], 0

    def collect(wait):
        nonlocal unexpected
        for key, _ in selector.select(wait):
            while True:
                try:
                    data = key.fileobj.recv(65536, socket.MSG_DONTWAIT)
                except BlockingIOError:
                    break
                seq = int(data[1:9]) if data[1:9].isdigit() else -1
                if seq >= 0 and data == burst_datagram(seq, size):
                    acked.append(seq)
                else:
                    unexpected += 1

    started = time.monotonic()
    for seq in range(job["count"]):
        sockets[seq // BOUND].sendto(burst_datagram(seq, size), target)
        if seq % 64 == 63:
            collect(0)
    sent_in = time.monotonic() - started
    while (left := started + job["seconds"] - time.monotonic()) > 0:
        collect(left)
    print(json.dumps({"acked": acked, "unexpected": unexpected, "sent_seconds": sent_in}))


# What a forged flood sends: (bytes, weight). Mostly short messages, and enough long ones that
# the log's texts reach their budget long before its entries reach theirs.
FORGED_SIZES = ((32, 50), (500, 30), (2000, 15), (8192, 5))


def forge_flood(job):
    """Forges datagrams to job["target"] port 7 as fast as one raw socket takes them, for
    job["seconds"] seconds, pinned to CPU job["cpu"]: from the addresses of the /12 that starts at
    job["first"] ("10.64"), each in turn, never again within the run, 8 datagrams from each of 4
    ports (one in four below 1024, where the listener logs without answering), and now and then
    from job["own"] (the receiver's own address). Ports and sizes are drawn from job["seed"].
    The UDP checksum is left out (0), as IPv4 allows, so that a packet costs one system call.
    Prints one JSON object: datagrams sent, and the addresses used."""
    os.sched_setaffinity(0, {job["cpu"]})
    draw = random.Random(job["seed"])
    target = socket.inet_aton(job["target"])
    first = struct.unpack("!I", socket.inet_aton(job["first"] + ".0.0"))[0]
    own = socket.inet_aton(job["own"])
    packets = []
    for size, weight in FORGED_SIZES:
        body = (b"1forged " + b"x" * size)[:size]
        packet = bytearray(struct.pack("!BBHHHBBH4s4s", 0x45, 0, 28 + size, 0, 0, 64,
                                       socket.IPPROTO_UDP, 0, b"\0" * 4, target)
                           + struct.pack("!HHHH", 0, 7, 8 + size, 0) + body)
        packets += [packet] * weight
    drawn = [draw.choice(packets) for _ in range(4096)]
    ports = [draw.randrange(1, 1024) if i % 4 == 0 else draw.randrange(1024, 65536)
             for i in range(4096)]
    raw = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_RAW)
    raw.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 22)
    destination, pack, sent, used = (job["target"], 0), struct.pack_into, 0, 0
    end = time.monotonic() + job["seconds"]
    while time.monotonic() < end:
        for _ in range(64):  # addresses between two looks at the clock
            source = struct.pack("!I", first + 1 + used % ((1 << 20) - 2))
            used += 1
            if used % 1000 == 0:
                source = own
            for p in range(4):
                port = ports[(used * 4 + p) % 4096]
                for n in range(8):
                    packet = drawn[(sent + n) % 4096]
                    packet[12:16] = source
                    pack("!H", packet, 20, port)
                    try:
                        raw.sendto(packet, destination)
                    except OSError:  # a full send buffer: on with the next
                        pass
                sent += 8
    print(json.dumps({"sent": sent, "addresses": used}))


def probe(address, seconds):
    s = bound_socket("0.0.0.0", 0)
    print("ready", flush=True)
    echoed_at, number = None, 0
    deadline = time.monotonic() + float(seconds)
    while echoed_at is None and time.monotonic() < deadline:
        number += 1
        sent = b"1probe %d" % number
        try:
            s.sendto(sent, (address, 7))
        except OSError:  # nothing listens yet: the port is unreachable
            pass
        readable, _, _ = select.select([s], [], [], 0.005)
        while readable and echoed_at is None:
            try:
                data = s.recv(65536, socket.MSG_DONTWAIT)
            except OSError:
                break
            if data.startswith(b"1probe "):
                echoed_at = time.monotonic()
    print(json.dumps({"echoed_at": echoed_at}))


if __name__ == "__main__":
    namespace_guard.exit_unless_in_test_namespace("rawpeer.py")
    if sys.argv[1:2] == ["--hold"]:
        hold(*sys.argv[2:4])
    elif sys.argv[1:2] == ["--probe"]:
        probe(*sys.argv[2:4])
    elif sys.argv[1:2] == ["--flood"]:
        flood(json.loads(sys.argv[2]))
    elif sys.argv[1:2] == ["--burst"]:
        burst(json.loads(sys.argv[2]))
    elif sys.argv[1:2] == ["--spray"]:
        spray(json.loads(sys.argv[2]))
    elif sys.argv[1:2] == ["--forge-flood"]:
        forge_flood(json.loads(sys.argv[2]))
    elif sys.argv[1:2] == ["--unreachable"]:
        unreachable(json.loads(sys.argv[2]))
    else:
        run(json.load(sys.stdin))
