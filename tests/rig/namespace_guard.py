# SPDX-License-Identifier: GPL-3.0-or-later
"""The rig's tools send, broadcast, listen on port 7 or answer the network; started by hand in
this machine's own network namespace they would do so on the real network. So each runs only in
a namespace that a test made with `ip netns add`, which leaves it as a file in /run/netns: ours
must be one of those. A name there does not make a test's namespace of the machine's own
(`ip netns attach NAME 1` names it too), so ours must also differ from PID 1's wherever that can
be read; in a container without the right to read it, /run/netns alone decides.

The C++ tools' twin is tests/rig/NamespaceGuard.h. Small, and importing nothing else of the rig,
so that a tool loads it before anything else.
"""

import os
import sys

NAMED = "/run/netns"


def in_test_namespace():
    try:
        own = os.stat("/proc/self/ns/net")
        names = os.listdir(NAMED)
    except OSError:
        return False
    try:
        machine = os.stat("/proc/1/ns/net")
        if (machine.st_dev, machine.st_ino) == (own.st_dev, own.st_ino):
            return False
    except OSError:
        pass
    for name in names:
        try:
            # lstat: a symbolic link to /proc/self/ns/net would name whichever namespace reads
            # it. `ip netns add` mounts the namespace itself on the file, which lstat sees.
            named = os.lstat(os.path.join(NAMED, name))
        except OSError:
            continue
        if (named.st_dev, named.st_ino) == (own.st_dev, own.st_ino):
            return True
    return False


def exit_unless_in_test_namespace(tool):
    """The first thing each tool does, before any socket exists."""
    if not in_test_namespace():
        print(f"{tool}: run it inside a test's network namespace (ip netns exec), never on this "
              "machine's own network", file=sys.stderr)
        sys.exit(2)
