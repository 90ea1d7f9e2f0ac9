# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader finds it on the accessibility bus. pyatspi connects to the bus
when it is first imported, so it is asked for only here, once the test has set
DBUS_SESSION_BUS_ADDRESS to a bus of its own."""

import importlib

import xdesk


def application():
    """The program's application on the accessibility bus; None while it is not there."""
    desktop = importlib.import_module("pyatspi").Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == "Quillbeacon"), None)


def wait_for_application(program, limit=10.0):
    """The program's application once it is on the bus; AssertionError, with what the program
    wrote to standard error, if it is not there within `limit` seconds."""
    app = xdesk.wait_for(application, limit)
    if app is None:
        raise AssertionError("not on the accessibility bus: "
                             + program.stderr().decode(errors="replace"))
    return app


def descendants(root):
    """Every accessible below root, depth first."""
    for child in root:
        if child is not None:
            yield child
            yield from descendants(child)
