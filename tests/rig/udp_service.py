"""A UDP service that answers whatever it gets, run inside a network namespace by the tests: the
kind of service anyone can name as the forged source of a datagram.

    udp_service.py ADDRESS FIRST_PORT COUNT [--counter] [--delay SECONDS] [--other-port]

Listens on COUNT ports from FIRST_PORT, of each of the addresses that ADDRESS lists (separated by
commas), and answers every datagram from the socket it came to: with the same bytes (an echo),
or with --counter with other bytes of another length each time ("answer 1", "answer 2", ...).
--delay answers that many seconds later (there is no netem on the test kernel, so the service
waits itself). --other-port answers from the next port of the pair (FIRST_PORT+1 answers for
FIRST_PORT and the other way round), where it listens too. Prints "ready" once it listens.
"""

import heapq
import itertools
import select
import socket
import sys
import time


def main(argv):
    addresses, first, count = argv[0].split(","), int(argv[1]), int(argv[2])
    counter = "--counter" in argv
    other_port = "--other-port" in argv
    delay = float(argv[argv.index("--delay") + 1]) if "--delay" in argv else 0.0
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
                if other_port:
                    i ^= 1
                if counter:
                    data = b"1answer %d" % next(answered)
                heapq.heappush(due, (time.monotonic() + delay, next(order), i, data, source))
        while due and due[0][0] <= time.monotonic():
            _, _, i, data, source = heapq.heappop(due)
            try:
                sockets[i].sendto(data, source)
            except OSError:
                pass


if __name__ == "__main__":
    main(sys.argv[1:])
