"""`cmake --install` of the build into a prefix of the test's own: the program, its desktop
entry, the icon at every size of the icon theme and AppStream metadata, each accepted by its
validator; and the port-7 capability, set when root installs and otherwise explained.
"""

import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
APP_ID = "io.github.quillbeacon.Quillbeacon"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
TOOLS = ("cmake", "appstreamcli", "desktop-file-validate")
ROOT_TOOLS = ("getcap", "setpriv")
SETCAP = "setcap cap_net_bind_service=+ep"


def build_dir():
    path = os.environ.get("QUILLBEACON_BUILD_DIR")
    if not path or not (Path(path) / "cmake_install.cmake").is_file():
        print("QUILLBEACON_BUILD_DIR must name the build directory", file=sys.stderr)
        sys.exit(2)
    return path


def png_size(path):
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", path
    return struct.unpack(">II", header[16:24])


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = Path(tempfile.mkdtemp(prefix="qbinstall-"))
        cls.addClassCleanup(shutil.rmtree, cls.prefix, ignore_errors=True)
        cls.done = subprocess.run(["cmake", "--install", build_dir(), "--prefix", cls.prefix],
                                  capture_output=True, text=True, timeout=60)
        if cls.done.returncode != 0:
            raise AssertionError(f"install failed: {cls.done.stdout}{cls.done.stderr}")
        cls.program = cls.prefix / "bin" / "Quillbeacon"
        cls.desktop = cls.prefix / "share" / "applications" / f"{APP_ID}.desktop"
        cls.metainfo = cls.prefix / "share" / "metainfo" / f"{APP_ID}.metainfo.xml"

    def test_installs_program_entry_metadata_and_icons(self):
        icons = {self.prefix / "share" / "icons" / "hicolor" / f"{size}x{size}" / "apps" /
                 f"{APP_ID}.png": size for size in ICON_SIZES}
        installed = {p for p in self.prefix.rglob("*") if not p.is_dir()}
        self.assertEqual(installed, {self.program, self.desktop, self.metainfo, *icons})
        self.assertTrue(os.access(self.program, os.X_OK))
        for icon, size in icons.items():
            with self.subTest(size=size):
                self.assertEqual(png_size(icon), (size, size))

    def test_validators_accept_the_entry_and_the_metadata(self):
        for command in (["desktop-file-validate", self.desktop],
                        ["appstreamcli", "validate", "--no-net", self.metainfo]):
            with self.subTest(command[0]):
                done = subprocess.run(command, capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                if command[0] == "desktop-file-validate":
                    self.assertEqual(done.stdout + done.stderr, "", "not even a hint")

    def test_entry_and_metadata_name_the_installed_files(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.desktop, encoding="utf-8")
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Exec"], self.program.name)
        self.assertEqual(fields["Icon"], APP_ID)
        self.assertEqual(fields["StartupWMClass"], self.program.name, "Qt's window class")
        self.assertEqual(set(fields["Categories"].strip(";").split(";")),
                         {"Network", "InstantMessaging"})
        component = ElementTree.parse(self.metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), self.desktop.name)
        self.assertEqual(component.findtext("provides/binary"), self.program.name)

    def test_port_capability_is_set_by_root_and_otherwise_explained(self):
        told = f"sudo {SETCAP} {self.program}"
        if os.geteuid() != 0:
            self.assertIn(told, self.done.stdout)
            return
        getcap = subprocess.run(["getcap", self.program], capture_output=True, text=True)
        self.assertIn("cap_net_bind_service=ep", getcap.stdout)
        # The same install step as an ordinary user, from a copy that user can read.
        scratch = Path(tempfile.mkdtemp(prefix="qbinstall-"))
        self.addCleanup(shutil.rmtree, scratch, ignore_errors=True)
        scratch.chmod(0o755)
        script = shutil.copy(SOURCE / "cmake" / "PortCapability.cmake", scratch)
        done = subprocess.run(
            ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "cmake",
             f"-DQUILLBEACON_PROGRAM={self.program}", "-P", script],
            capture_output=True, text=True, timeout=30, cwd=scratch)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(told, done.stdout)


if __name__ == "__main__":
    needed = TOOLS + (ROOT_TOOLS if os.geteuid() == 0 else ())
    missing = [tool for tool in needed if shutil.which(tool) is None]
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        sys.exit(77)
    unittest.main()
