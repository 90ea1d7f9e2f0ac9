# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as a Debian maintainer checks it: lintian finds no error and no warning in
what cpack makes of the build. Nothing is installed; the package is made in a directory of the
test's own.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = ("cpack", "dpkg-shlibdeps", "lintian")


class Lintian(unittest.TestCase):
    def test_package_has_no_errors_or_warnings(self):
        config = Path(os.environ.get("QUILLBEACON_BUILD_DIR", "")) / "CPackConfig.cmake"
        if not config.is_file():
            raise AssertionError("QUILLBEACON_BUILD_DIR must name the build directory")
        out = tempfile.mkdtemp(prefix="qblintian-")
        self.addCleanup(shutil.rmtree, out, ignore_errors=True)
        made = subprocess.run(["cpack", "--config", config, "-B", out], capture_output=True,
                              text=True, timeout=120)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        [deb] = glob.glob(f"{out}/*.deb")
        done = subprocess.run(["lintian", "--fail-on", "error,warning", deb],
                              capture_output=True, text=True, timeout=300)
        tags = done.stdout.splitlines()
        self.assertEqual([t for t in tags if t[:2] in ("E:", "W:")], [])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


if __name__ == "__main__":
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"skipped: missing {' '.join(missing)} (scripts/setup --tests installs them)",
              file=sys.stderr)
        sys.exit(77)
    unittest.main()
