"""A raw UDP peer, run inside a network namespace by netns.py.

One run: read a JSON job from stdin, bind the sockets it names, send its datagrams in order,
then collect whatever comes back until the datagram named by "stop_on" arrives or "timeout"
seconds have passed. Prints one JSON object:
  {"ports": [local port of each socket],
   "got": [[socket index, source address, source port, hex bytes], ...],
   "stopped": true when "stop_on" arrived}

Job: {"sockets": [[address, port], ...],
      "sends": [[socket index, address, port, hex bytes], ...],
      "stop_on": [socket index, hex bytes] or null,
      "timeout": seconds}

With --hold ADDRESS PORT it only binds that port, prints "ready" and keeps it until stdin closes.
"""

import json
import select
import socket
import sys
import time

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


def run(job):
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


if __name__ == "__main__":
    if sys.argv[1:2] == ["--hold"]:
        hold(*sys.argv[2:4])
    else:
        run(json.load(sys.stdin))
