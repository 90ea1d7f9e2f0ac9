# SPDX-License-Identifier: GPL-3.0-or-later
"""A WS-Discovery device that answers as Windows does, for one namespace: wsdd's captured
answers (tests/unit/data/wsd) patched into the forms that Windows writes and wsdd does not.

    windows_wsd.py ADDRESS COMPUTER LOG [--printer] [--delay SECONDS]

COMPUTER is the pub:Computer text: "NAME/Domain:CORP" (a domain member, the NetBIOS domain
name), "NAME\\Workgroup:WG" or "NAME\\NotJoined". Its ProbeMatch carries the transport
addresses at once, each with a trailing slash, a link-local one first; its metadata is served
over HTTP on ADDRESS port 5357. With --printer it is a printer instead: a device that is no
computer, which matches only a Probe that asks for no more than a device or a printer, and whose
metadata names no computer. --delay waits before each answer to a Probe, so that a test can set
the order in which devices answer. Every Probe matched and every Get served is written to LOG,
one line each ("probe", "get"). Prints "ready" once it listens.
"""

import re
import socket
import struct
import sys
import threading
import time
import uuid
from http.server import BaseHTTPRequestHandler, HTTPServer
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import namespace_guard  # noqa: E402

DATA = Path(__file__).resolve().parent.parent / "unit" / "data" / "wsd"
GROUP = "239.255.255.250"


def captured(name):
    return (DATA / name).read_text(encoding="utf-8")


def element(text, name):
    found = re.search(rf"<(?:\w+:)?{name}\b[^>]*>([^<]*)</", text)
    return found.group(1).strip() if found else None


def main(argv):
    address, computer, log = argv[0], argv[1], Path(argv[2])
    printer = "--printer" in argv
    delay = float(argv[argv.index("--delay") + 1]) if "--delay" in argv else 0.0
    endpoint = f"urn:uuid:{uuid.uuid4()}"
    path = f"/{endpoint.removeprefix('urn:uuid:')}/"
    xaddrs = f"http://[fe80::9d2a:1c4:5e6f:7a8b%12]:5357{path} http://{address}:5357{path}"
    own_types = {"Device", "PrintDeviceType"} if printer else {"Device", "Computer"}
    types_text = "wsdp:Device print:PrintDeviceType" if printer else "wsdp:Device pub:Computer"
    lock = threading.Lock()

    def record(line):
        with lock, log.open("a") as out:
            out.write(line + "\n")

    probe_match = captured("wsdd-probe-match.xml")
    # Windows puts its transport addresses straight into the match.
    probe_match = probe_match.replace(
        "<wsd:Types>wsdp:Device pub:Computer</wsd:Types>",
        f"<wsd:Types>{types_text}</wsd:Types><wsd:XAddrs>{xaddrs}</wsd:XAddrs>")
    probe_match = probe_match.replace("urn:uuid:11111111-2222-3333-4444-555555555555", endpoint)
    metadata = captured("wsdd-get-response.http").split("\n\n", 1)[1]
    metadata = metadata.replace("urn:uuid:11111111-2222-3333-4444-555555555555", endpoint)
    if printer:
        metadata = re.sub(r"<pub:Computer>[^<]*</pub:Computer>", "", metadata)
        metadata = metadata.replace("<wsdp:Types>pub:Computer</wsdp:Types>",
                                    "<wsdp:Types>print:PrintDeviceType</wsdp:Types>")
    else:
        metadata = re.sub(r"<pub:Computer>[^<]*</pub:Computer>",
                          lambda _: f"<pub:Computer>{computer}</pub:Computer>", metadata)

    class Get(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_POST(self):
            request = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            record("get")
            asked = element(request.decode("utf-8", "replace"), "MessageID") or ""
            body = re.sub(r"<wsa:RelatesTo>[^<]*</wsa:RelatesTo>",
                          f"<wsa:RelatesTo>{asked}</wsa:RelatesTo>", metadata).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/soap+xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    http = HTTPServer((address, 5357), Get)
    threading.Thread(target=http.serve_forever, daemon=True).start()

    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    udp.bind(("", 3702))
    udp.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                   struct.pack("4s4s", socket.inet_aton(GROUP), socket.inet_aton(address)))
    print("ready", flush=True)

    def answer(datagram, peer):
        text = datagram.decode("utf-8", "replace")
        asked = element(text, "MessageID")
        if not asked:
            return
        if "discovery/Probe<" in text:
            wanted = {t.split(":")[-1] for t in (element(text, "Types") or "").split()}
            if not wanted <= own_types:
                return
            record("probe")
            reply = probe_match
        elif "discovery/Resolve<" in text and endpoint in text:
            reply = captured("wsdd-resolve-match.xml").replace(
                "urn:uuid:11111111-2222-3333-4444-555555555555", endpoint)
        else:
            return
        reply = re.sub(r"<wsa:RelatesTo>[^<]*</wsa:RelatesTo>",
                       f"<wsa:RelatesTo>{asked}</wsa:RelatesTo>", reply)
        reply = re.sub(r"<wsa:MessageID>[^<]*</wsa:MessageID>",
                       f"<wsa:MessageID>urn:uuid:{uuid.uuid4()}</wsa:MessageID>", reply)
        time.sleep(delay)
        for _ in range(2):  # SOAP-over-UDP repeats a unicast answer
            udp.sendto(reply.encode(), peer)

    while True:
        datagram, peer = udp.recvfrom(65536)
        threading.Thread(target=answer, args=(datagram, peer), daemon=True).start()


if __name__ == "__main__":
    namespace_guard.exit_unless_in_test_namespace("windows_wsd.py")
    main(sys.argv[1:])
