# SPDX-License-Identifier: GPL-3.0-or-later
"""The configuration of the private D-Bus buses that the tests start, written once in bus.conf
beside this file."""

from pathlib import Path

TEMPLATE = Path(__file__).resolve().with_name("bus.conf")


def write_config(path, kind, listen):
    """Writes to path the configuration of a bus of kind "session" or "system" that listens on
    the address listen (unix:path=...)."""
    text = TEMPLATE.read_text().replace("@TYPE@", kind).replace("@LISTEN@", listen)
    Path(path).write_text(text)
