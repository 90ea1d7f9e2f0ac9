# SPDX-License-Identifier: GPL-3.0-or-later
"""`cmake --install` of the build into a prefix of the test's own: the program, its desktop
entry, the icon at every size of the icon theme and AppStream metadata, each accepted by its
validator; its manual page, made from --help and naming the files where they were installed; its
user's guide, copyright and changelog; the entry that starts it at login, and the ufw and firewalld
descriptions of its port, each read by the firewall's own parser; and the port-7 capability, set
when root installs and otherwise explained.
"""

import configparser
import datetime
import email.utils
import gzip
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


def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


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
        cls.manual = cls.prefix / "share" / "man" / "man1" / "Quillbeacon.1.gz"
        cls.docs = cls.prefix / "share" / "doc" / "quillbeacon"
        cls.autostart = cls.prefix / "etc" / "xdg" / "autostart" / f"{APP_ID}.desktop"
        cls.ufw = cls.prefix / "etc" / "ufw" / "applications.d" / "quillbeacon"
        cls.firewalld = cls.prefix / "lib" / "firewalld" / "services" / "quillbeacon.xml"

    def test_installs_program_entry_metadata_and_icons(self):
        icons = {self.prefix / "share" / "icons" / "hicolor" / f"{size}x{size}" / "apps" /
                 f"{APP_ID}.png": size for size in ICON_SIZES}
        scalable = self.prefix / "share/icons/hicolor/scalable/apps" / f"{APP_ID}.svg"
        installed = {p for p in self.prefix.rglob("*") if not p.is_dir()}
        self.assertEqual(installed, {self.program, self.desktop, self.metainfo, self.manual,
                                     self.docs / "copyright", self.docs / "changelog.gz",
                                     self.docs / "USER-GUIDE.md.gz",
                                     self.autostart, self.ufw, self.firewalld, *icons, scalable})
        self.assertTrue(os.access(self.program, os.X_OK))
        for icon, size in icons.items():
            with self.subTest(size=size):
                self.assertEqual(png_size(icon), (size, size))
        # A square picture in SVG, as icon themes take it at any size.
        svg = ElementTree.parse(scalable).getroot()
        self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(svg.get("viewBox"), "0 0 256 256")

    def test_validators_accept_the_entry_and_the_metadata(self):
        for command in (["desktop-file-validate", self.desktop],
                        ["desktop-file-validate", self.autostart],
                        ["appstreamcli", "validate", "--no-net", self.metainfo]):
            with self.subTest(command[0]):
                done = subprocess.run(command, capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                if command[0] == "desktop-file-validate":
                    self.assertEqual(done.stdout + done.stderr, "", "not even a hint")

    def test_entry_and_metadata_name_the_installed_files(self):
        fields = desktop_entry(self.desktop)
        self.assertEqual(fields["Exec"], self.program.name)
        self.assertEqual(fields["Icon"], APP_ID)
        self.assertEqual(fields["StartupWMClass"], self.program.name, "Qt's window class")
        self.assertEqual(set(fields["Categories"].strip(";").split(";")),
                         {"Network", "InstantMessaging"})
        component = ElementTree.parse(self.metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), self.desktop.name)
        self.assertEqual(component.findtext("provides/binary"), self.program.name)

    def test_entries_and_metadata_speak_every_language_of_the_program(self):
        languages = {path.stem.removeprefix("quillbeacon_") for path in
                     (SOURCE / "resources" / "translations").glob("quillbeacon_*.ts")} - {"en"}
        self.assertGreaterEqual(len(languages), 12)
        for entry, keys in ((self.desktop, ("Name", "GenericName", "Comment", "Keywords")),
                            (self.autostart, ("Name", "Comment"))):
            fields = desktop_entry(entry)
            for key in keys:
                with self.subTest(entry=entry.name, key=key):
                    translated = {name[len(key) + 1:-1] for name in fields
                                  if name.startswith(key + "[")}
                    self.assertEqual(translated, languages)
        component = ElementTree.parse(self.metainfo).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for path in ("name", "summary", "keywords/keyword"):
            with self.subTest(metainfo=path):
                self.assertEqual({e.get(lang) for e in component.findall(path)} - {None},
                                 languages)

    def test_autostart_entry_starts_the_menus_program(self):
        fields, autostart = desktop_entry(self.desktop), desktop_entry(self.autostart)
        self.assertEqual(autostart["Exec"], fields["Exec"])
        self.assertEqual(autostart["Icon"], fields["Icon"])
        self.assertEqual(autostart.get("NoDisplay"), "true", "not a second menu entry")
        self.assertEqual(autostart.get("X-LXQt-Need-Tray"), "true")
        self.assertGreater(int(autostart["X-GNOME-Autostart-Delay"]), 0)
        for disabled in ("Hidden", "X-GNOME-Autostart-enabled", "OnlyShowIn", "NotShowIn"):
            self.assertNotIn(disabled, autostart, "starts in every desktop")

    def test_firewalls_read_the_port_as_udp_7(self):
        try:
            from ufw import applications
            from firewall.core.io.service import service_reader
        except ImportError as missing:
            self.skipTest(f"no firewall parser ({missing}); scripts/setup --tests installs them")
        profiles = applications.get_profiles(str(self.ufw.parent))
        self.assertEqual(list(profiles), ["Quillbeacon"], "`ufw allow Quillbeacon`")
        self.assertTrue(applications.verify_profile("Quillbeacon", profiles["Quillbeacon"]))
        self.assertEqual(applications.get_ports(profiles["Quillbeacon"]), ["7/udp"])
        service = service_reader(self.firewalld.name, str(self.firewalld.parent))
        self.assertEqual(service.name, "quillbeacon", "`--add-service=quillbeacon`")
        self.assertEqual((service.ports, service.protocols, service.source_ports),
                         ([("7", "udp")], [], []))
        # The picker's Windows computers answer from port 3702: firewalld's own service for it.
        self.assertEqual(service.includes, ["ws-discovery-client"])

    def test_manual_page_is_the_help_with_the_installed_files(self):
        if shutil.which("man") is None:
            self.skipTest("no man to read the page with")
        done = subprocess.run(["man", "--warnings", "-l", self.manual], capture_output=True,
                              text=True, timeout=30, env={**os.environ, "MANWIDTH": "200",
                                                          "LC_ALL": "C.UTF-8"})
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        page = " ".join(done.stdout.split())
        help_text = subprocess.run([self.program, "--help"], capture_output=True, text=True,
                                   timeout=10).stdout
        # Every paragraph of the help, as the page flows it, but the usage lines at its top.
        paragraphs = help_text.split("\n\n")[1:]
        for line in "\n".join(paragraphs).splitlines():
            if line.strip() and not line.endswith(":"):
                with self.subTest(line=line):
                    self.assertIn(" ".join(line.split()[-3:]), page)
        for path in (self.program, self.desktop, self.metainfo, self.manual,
                     self.docs / "copyright", self.docs / "changelog.gz",
                     self.docs / "USER-GUIDE.md.gz"):
            self.assertIn(str(path), page)
        with gzip.open(self.docs / "changelog.gz", "rt") as changelog:
            self.assertTrue(changelog.readline().startswith("quillbeacon (0.1.0) "))
        with gzip.open(self.docs / "USER-GUIDE.md.gz", "rb") as guide:
            self.assertEqual(guide.read(), (SOURCE / "docs" / "USER-GUIDE.md").read_bytes())

    def test_manual_page_adds_what_the_help_leaves_out(self):
        """The include file's sections, the summary as the NAME line (what apropos shows), and the
        release's date, so that the same sources make the same page whenever installed."""
        if shutil.which("man") is None:
            self.skipTest("no man to read the page with")
        page = " ".join(subprocess.run(
            ["man", "-l", self.manual], capture_output=True, text=True, timeout=30, check=True,
            env={**os.environ, "MANWIDTH": "200", "LC_ALL": "C.UTF-8"}).stdout.split())
        usage_line, summary_line = subprocess.run(
            [self.program, "--help"], capture_output=True, text=True, timeout=10,
            check=True).stdout.splitlines()[:2]
        self.assertIn(f"NAME {summary_line.replace(': ', ' - ').rstrip('.')} SYNOPSIS", page)
        self.assertIn(usage_line.removeprefix("Usage: "), page)

        exit_status = page.partition(" EXIT STATUS ")[2].partition(" ENVIRONMENT ")[0]
        for arguments in (["--version"], ["--no-such-option"]):
            with self.subTest(arguments=arguments):
                status = subprocess.run([self.program, *arguments], capture_output=True,
                                        timeout=10).returncode
                self.assertRegex(exit_status, rf"(^| ){status} ", "the status it ends with")
        self.assertTrue(page.endswith(" SEE ALSO setcap(8), getcap(8) " + self.footer()), page)

    def footer(self):
        epoch = os.environ.get("SOURCE_DATE_EPOCH")
        if epoch:
            released = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc)
        else:
            trailer = next(line for line in (SOURCE / "cmake" / "debian" / "changelog")
                           .read_text().splitlines() if line.startswith(" -- "))
            released = email.utils.parsedate_to_datetime(trailer.partition(">  ")[2])
        version = subprocess.run([self.program, "--version"], capture_output=True, text=True,
                                 timeout=10, check=True).stdout.strip()
        return f"{version} {released:%B %Y} QUILLBEACON(1)"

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
