# SPDX-License-Identifier: GPL-3.0-or-later
"""A D-Bus bus that hangs: a socket file that accepts every connection and never answers, as a
bus daemon that is stopped or stuck does; or, with full=True, one whose queue of connections is
full, so that a connection is not even taken, as a daemon stuck for long ends up. Give its
`address` as DBUS_SYSTEM_BUS_ADDRESS or DBUS_SESSION_BUS_ADDRESS; a path socket is reached from
every network namespace.
"""

import shutil
import socket
import tempfile
import threading
from pathlib import Path


class HungBus:
    def __init__(self, full=False):
        self.dir = Path(tempfile.mkdtemp(prefix="qbhung-"))
        self.dir.chmod(0o755)  # reachable by a program that runs as an ordinary user
        self.path = self.dir / "bus"
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(str(self.path))
        self.path.chmod(0o777)
        self._held = []  # accepted, never answered, never closed until close()
        self._lock = threading.Lock()
        self._fillers = []
        if full:
            self._listener.listen(0)
            while len(self._fillers) < 1000:  # connections that nobody accepts
                filler = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                filler.setblocking(False)
                self._fillers.append(filler)
                try:
                    filler.connect(str(self.path))
                except BlockingIOError:
                    break
        else:
            self._listener.listen(128)
            threading.Thread(target=self._accept, daemon=True).start()

    @property
    def address(self):
        return f"unix:path={self.path}"

    @property
    def connections(self):
        """How many connections were made to it so far."""
        with self._lock:
            return len(self._held)

    def closed_by_clients(self):
        """How many of the connections made so far their clients have closed."""
        closed = 0
        with self._lock:
            for connection in self._held:
                try:
                    while connection.recv(4096, socket.MSG_DONTWAIT):
                        pass  # what the client said before it gave up
                    closed += 1
                except BlockingIOError:
                    pass  # still open
                except OSError:
                    closed += 1
        return closed

    def _accept(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return  # closed
            with self._lock:
                self._held.append(connection)

    def close(self):
        # shutdown() wakes the accepting thread, which close() alone does not.
        try:
            self._listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self._listener.close()
        with self._lock:
            for connection in self._held + self._fillers:
                connection.close()
            self._held = []
            self._fillers = []
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
