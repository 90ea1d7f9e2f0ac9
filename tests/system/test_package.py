# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package: made by cpack from the build, installed into this machine with dpkg, its
program started in host 2 of the test's network as an ordinary user (port 7 is its through the
capability that the package sets) and acknowledging a raw peer in host 1, then removed with
dpkg --purge, leaving nothing behind. Installed, its files in /etc are conffiles, and ufw applies
its profile as the README says.

This test installs into the machine itself. It does not run where the package is installed
already, and it purges on every way out; a stamp left by a run that was killed outright tells
the next run to purge first.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

PACKAGE = "quillbeacon"
PROGRAM = "/usr/bin/Quillbeacon"
AUTOSTART = "/etc/xdg/autostart/io.github.quillbeacon.Quillbeacon.desktop"
UFW_PROFILE = "/etc/ufw/applications.d/quillbeacon"
STAMP = Path("/var/tmp/quillbeacon-package-test")  # there while this test has it installed
TOOLS = ("cpack", "dpkg", "dpkg-deb", "dpkg-shlibdeps", "getcap", "setpriv")
PEER, HOST = 1, 2


def run(*command, check=True):
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if check and done.returncode != 0:
        raise AssertionError(f"{command} failed: {done.stdout}{done.stderr}")
    return done


def installed():
    return run("dpkg-query", "-W", "-f=${db:Status-Status}", PACKAGE, check=False).stdout \
        not in ("", "not-installed")


def purge():
    run("dpkg", "--purge", PACKAGE, check=False)
    STAMP.unlink(missing_ok=True)


def exit_unless_runnable():
    netns.exit_unless_runnable()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        sys.exit(netns.SKIP)
    if STAMP.exists():
        purge()
    if installed():
        print(f"skipped: {PACKAGE} is installed on this machine; this test would remove it",
              file=sys.stderr)
        sys.exit(netns.SKIP)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        build = os.environ.get("QUILLBEACON_BUILD_DIR", "")
        config = Path(build) / "CPackConfig.cmake"
        if not config.is_file():
            raise AssertionError("QUILLBEACON_BUILD_DIR must name the build directory")
        out = tempfile.mkdtemp(prefix="qbpackage-")
        cls.addClassCleanup(shutil.rmtree, out, ignore_errors=True)
        run("cpack", "--config", str(config), "-B", out)
        [cls.deb] = glob.glob(f"{out}/*.deb")
        # Every path in it as dpkg lists it: "./usr/bin/" is "/usr/bin".
        cls.contents = {line.split(maxsplit=5)[5].lstrip(".").rstrip("/") or "/"
                        for line in run("dpkg-deb", "-c", cls.deb).stdout.splitlines()}

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.strip()

    def test_depends_on_the_linked_libraries_and_on_setcap(self):
        self.assertEqual(self.field("Package"), PACKAGE)
        depends = {d.split()[0] for d in self.field("Depends").split(", ")}
        self.assertLessEqual({"libcap2-bin", "libc6", "libqt6core6", "libqt6widgets6",
                              "libavahi-client3", "libsmbclient"}, depends)

    def test_installs_runs_and_purges_without_a_trace(self):
        existed = {path for path in self.contents if os.path.lexists(path)}
        STAMP.touch()
        self.addCleanup(purge)
        run("dpkg", "-i", self.deb)
        listed = set(run("dpkg", "-L", PACKAGE).stdout.split("\n")) - {"", "/."}
        self.assertEqual(listed, self.contents - {"/"})
        self.assertIn("cap_net_bind_service=ep", run("getcap", PROGRAM).stdout)
        # What the administrator may change in /etc is kept by dpkg, and taken by a purge.
        conffiles = run("dpkg-query", "-W", "-f=${Conffiles}", PACKAGE).stdout.split()[::2]
        self.assertEqual(sorted(conffiles), sorted([AUTOSTART, UFW_PROFILE]))
        if shutil.which("ufw"):
            # The README's command, as ufw would apply it (--dry-run: nothing is changed).
            rules = run("ufw", "--dry-run", "allow", "Quillbeacon").stdout
            self.assertIn("### tuple ### allow udp 7 0.0.0.0/0 any 0.0.0.0/0 Quillbeacon - in",
                          rules)

        with netns.Network(hosts=2) as net:
            program = net.start_program(
                net.host(HOST), "setpriv",
                args=["--reuid=nobody", "--regid=nogroup", "--clear-groups", PROGRAM])
            net.wait_until_echoing(program, net.host(PEER), net.address(HOST))
            self.assertEqual(run("ps", "-o", "user=", "-p", str(program.process.pid)).stdout
                             .strip(), "nobody")
            message = b"1from the installed program's peer"
            result = net.peer(net.host(PEER), [(0, net.address(HOST), 7, message)],
                              stop_on=(0, message))
            self.assertEqual(result.got, [netns.Datagram(0, net.address(HOST), 7, message)])

        run("dpkg", "--purge", PACKAGE)
        self.assertFalse(installed())
        left = sorted(path for path in listed - existed if os.path.lexists(path))
        self.assertEqual(left, [], "the package's own files and directories are gone")
        self.assertEqual(glob.glob(f"/var/lib/dpkg/info/{PACKAGE}.*"), [])


if __name__ == "__main__":
    exit_unless_runnable()
    unittest.main()
