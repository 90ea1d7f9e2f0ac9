#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the picker's 16 x 16 tree images from the pixel maps below: network.png (the network
and its domains: a globe), computer.png (a computer: a screen on a stand) and beacon.png (a
computer that runs the program: a smaller one beside the program's beacon, its lamp lit).
Run it here after changing a map; the PNG files are committed."""

import struct
import zlib
from pathlib import Path

PALETTE = {
    ".": (0, 0, 0, 0),
    "k": (32, 40, 56, 255),      # outline
    "b": (64, 128, 208, 255),    # sea / screen
    "l": (150, 200, 245, 255),   # light
    "g": (72, 168, 88, 255),     # land
    "s": (176, 180, 188, 255),   # case
    "d": (112, 116, 124, 255),   # shadow
    "n": (43, 54, 80, 255),      # the beacon's tower, as in the program icon
    "r": (217, 64, 64, 255),     # its band
    "y": (255, 210, 63, 255),    # its lamp
    "w": (255, 236, 140, 255),   # its light
}

NETWORK = """
.....kkkkkk.....
...kkbbbggbkk...
..kbbbggggbbbk..
.kbbggggggbbllk.
.kbggggggbbblbk.
kbbbgggggbbbbbbk
kbbbbggggbbggbbk
kbbbbbggbbbggggk
kbbbbbgbbbbggggk
kbbbbbbbbbbgggbk
kbbbbbbbbbbbggbk
.kbbbbbbbbbbbbk.
.kbbbbbbbbbbbbk.
..kbbbbbbbbbbk..
...kkbbbbbbkk...
.....kkkkkk.....
"""

COMPUTER = """
................
.kkkkkkkkkkkkkk.
.ksssssssssssssk
.kskkkkkkkkkkksk
.kskbbbbbbbbbksk
.kskbllbbbbbbksk
.kskblbbbbbbbksk
.kskbbbbbbbbbksk
.kskbbbbbbbbbksk
.kskkkkkkkkkkksk
.ksssssssssssddk
.kkkkkkkkkkkkkkk
......kssk......
....kkssssdkk...
....kssssssdk...
....kkkkkkkkk...
"""

BEACON = """
.......www......
........ww...n..
.........ww.nnn.
kkkkkkkkkk.wnyn.
kssssssssk.nnnnn
kskkkkkksk..nnn.
kskbllbksk..rrr.
kskblbbksk..rrr.
kskbbbbksk..nnn.
kskbbbbksk..nnn.
kskkkkkksk.nnnnn
ksssssssdk.nnnnn
kkkkkkkkkk......
...kssk.........
..kssssdk.......
..kkkkkkk.......
"""


def png(rows):
    raw = b"".join(b"\0" + b"".join(bytes(PALETTE[c]) for c in row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rows_of(pixel_map):
    rows = [line.ljust(16, ".") for line in pixel_map.strip("\n").splitlines()]
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), "16 x 16 pixels"
    return rows


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    (here / "network.png").write_bytes(png(rows_of(NETWORK)))
    (here / "computer.png").write_bytes(png(rows_of(COMPUTER)))
    (here / "beacon.png").write_bytes(png(rows_of(BEACON)))
