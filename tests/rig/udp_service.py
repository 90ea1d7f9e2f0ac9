# SPDX-License-Identifier: GPL-3.0-or-later
"""A UDP service that answers whatever it gets, run inside a network namespace by the tests: the
kind of service anyone can name as the forged source of a datagram.

    udp_service.py ADDRESS[,ADDRESS...] FIRST_PORT COUNT [--counter] [--delay SECONDS]
                   [--other-port] [--next-port] [--any-port] [--seed N]

Listens on COUNT ports from FIRST_PORT of each address and answers every datagram: with the same
bytes (an echo), or with --counter with other bytes of another length each time ("answer 1",
"answer 2", ...). --delay answers that many seconds later (there is no netem on the test kernel,
so the service waits itself); with --seed, each answer waits a time drawn up to that many
seconds. --other-port answers from the next port of the pair (FIRST_PORT+1 answers for
FIRST_PORT and the other way round), --next-port from the next of its COUNT ports in turn,
--any-port from one of them drawn at random (with --seed's numbers); each is a port of the
address that the datagram came to. Prints "ready" once it listens.
"""

import heapq
import itertools
import random
import select
import socket
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
import namespace_guard  # noqa: E402


def main(argv):
    addresses, first, count = argv[0].split(","), int(argv[1]), int(argv[2])
    counter = "--counter" in argv
    other_port = "--other-port" in argv
    next_port = "--next-port" in argv
    any_port = "--any-port" in argv
    delay = float(argv[argv.index("--delay") + 1]) if "--delay" in argv else 0.0
    draw = random.Random(int(argv[argv.index("--seed") + 1])) if "--seed" in argv else None
    sockets = []
    for address in addresses:
        for port in range(first, first + count):
            s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            s.bind((address, port))
            s.setblocking(False)
            sockets.append(s)
    print("ready", flush=True)
    due, order, answered = [], itertools.count(), itertools.count(1)
    while True:
        wait = max(0.0, due[0][0] - time.monotonic()) if due else None
        readable, _, _ = select.select(sockets, [], [], wait)
        for s in readable:
            while True:
                try:
                    data, source = s.recvfrom(65536)
                except BlockingIOError:
                    break
                i = sockets.index(s)
                base, port = i - i % count, i % count
                if other_port:
                    i ^= 1
                elif next_port:
                    i = base + (port + 1) % count
                elif any_port:
                    i = base + (draw or random).randrange(count)
                if counter:
                    data = b"1answer %d" % next(answered)
                wait = draw.uniform(0, delay) if draw else delay
                heapq.heappush(due, (time.monotonic() + wait, next(order), i, data, source))
        while due and due[0][0] <= time.monotonic():
            _, _, i, data, source = heapq.heappop(due)
            try:
                sockets[i].sendto(data, source)
            except OSError:
                pass


if __name__ == "__main__":
    namespace_guard.exit_unless_in_test_namespace("udp_service.py")
    main(sys.argv[1:])
