"""A D-Bus bus that hangs: a socket file that accepts every connection and never answers, as a
bus daemon that is stopped or stuck does. Give its `address` as DBUS_SYSTEM_BUS_ADDRESS or
DBUS_SESSION_BUS_ADDRESS; a path socket is reached from every network namespace.
"""

import shutil
import socket
import tempfile
import threading
from pathlib import Path


class HungBus:
    def __init__(self):
        self.dir = Path(tempfile.mkdtemp(prefix="qbhung-"))
        self.dir.chmod(0o755)  # reachable by a program that runs as an ordinary user
        self.path = self.dir / "bus"
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(str(self.path))
        self.path.chmod(0o777)
        self._listener.listen(128)
        self._held = []  # accepted, never read, never answered, never closed until close()
        self._lock = threading.Lock()
        threading.Thread(target=self._accept, daemon=True).start()

    @property
    def address(self):
        return f"unix:path={self.path}"

    @property
    def connections(self):
        """How many connections were made to it so far."""
        with self._lock:
            return len(self._held)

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
            for connection in self._held:
                connection.close()
            self._held = []
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
