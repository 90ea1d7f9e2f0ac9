# SPDX-License-Identifier: GPL-3.0-or-later
"""A unicast name server for one namespace, as a site's DNS server is: it answers A questions for
the names it is given, each with all its addresses, and turns each name's list round by one
after every answer (round robin, as many servers do). Any other question is answered "no such
name" at once.

    nameserver.py ADDRESS NAME=A1,A2[,...] ...

Prints "ready" once it listens on ADDRESS port 53.
"""

import socket
import struct
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
import namespace_guard  # noqa: E402


def question(packet):
    """The query's id, flags, name (lower case), type and the question's bytes, or None."""
    if len(packet) < 12:
        return None
    ident, flags, count = struct.unpack("!HHH", packet[:6])
    if count != 1 or flags & 0x8000:
        return None
    labels, at = [], 12
    while at < len(packet) and packet[at]:
        length = packet[at]
        if length > 63:
            return None
        labels.append(packet[at + 1:at + 1 + length].decode("ascii", "replace"))
        at += 1 + length
    if at + 5 > len(packet):
        return None
    qtype = struct.unpack("!H", packet[at + 1:at + 3])[0]
    return ident, flags, ".".join(labels).lower(), qtype, packet[12:at + 5]


def answer(ident, flags, asked, addresses):
    header = struct.pack("!HHHHHH", ident, 0x8400 | (flags & 0x0100) | (0 if addresses else 3),
                         1, len(addresses), 0, 0)
    records = b"".join(struct.pack("!HHHIH", 0xC00C, 1, 1, 0, 4) + socket.inet_aton(a)
                       for a in addresses)
    return header + asked + records


def main(argv):
    names = {}
    for item in argv[1:]:
        name, addresses = item.split("=", 1)
        names[name.lower()] = addresses.split(",")
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((argv[0], 53))
    print("ready", flush=True)
    while True:
        packet, peer = s.recvfrom(4096)
        parsed = question(packet)
        if not parsed:
            continue
        ident, flags, name, qtype, asked = parsed
        addresses = names.get(name, []) if qtype == 1 else []
        s.sendto(answer(ident, flags, asked, list(addresses)), peer)
        if qtype == 1 and name in names:
            names[name] = addresses[1:] + addresses[:1]


if __name__ == "__main__":
    namespace_guard.exit_unless_in_test_namespace("nameserver.py")
    main(sys.argv[1:])
