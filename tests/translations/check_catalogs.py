# SPDX-License-Identifier: GPL-3.0-or-later
"""Every catalog of the program against the texts of its code and window definitions, as lupdate
extracts them now: a text with no translation (new, changed or unfinished), a translation whose
text is gone, a numerus form left empty, a placeholder (%1, %n) or a mnemonic (&) that the
translation drops, adds or changes, each fails.

Arguments: lupdate, the lupdate project file that CMake generated (.cmake), the script that turns
it into JSON, the catalogs (.ts). The catalogs themselves are not touched: lupdate updates copies.
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PLACEHOLDER = re.compile(r"%(?:n|L?[1-9][0-9]?)")
# A mnemonic is a lone &; && writes one & and is none.
MNEMONIC = re.compile(r"&(?!&)")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def mnemonics(text):
    return len(MNEMONIC.findall(text.replace("&&", "")))


def problems_of(catalog, language):
    """Each entry of catalog that is not finished and true to its source, as one line."""
    found = []
    root = ElementTree.parse(catalog).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{language}: {name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("obsolete", "vanished"):
                found.append(f"{where}: no such text any more")
                continue
            if kind == "unfinished" or translation is None:
                found.append(f"{where}: not translated")
                continue
            forms = ([form.text or "" for form in translation.iter("numerusform")]
                     if message.get("numerus") == "yes" else [translation.text or ""])
            for text in forms:
                if not text:
                    found.append(f"{where}: a form is empty")
                elif placeholders(text) != placeholders(source):
                    found.append(f"{where}: placeholders {placeholders(text)} in {text!r}, "
                                 f"{placeholders(source)} in the source")
                elif mnemonics(text) != mnemonics(source):
                    found.append(f"{where}: {mnemonics(text)} mnemonics in {text!r}, "
                                 f"{mnemonics(source)} in the source")
    return found


def main(lupdate, project, to_json, catalogs):
    with tempfile.TemporaryDirectory(prefix="qbcatalogs-") as work:
        work = Path(work)
        copies = []
        for catalog in map(Path, catalogs):
            if not catalog.is_file():
                print(f"missing catalog: {catalog}")
                return 1
            copies.append(work / catalog.name)
            shutil.copyfile(catalog, copies[-1])
        json = work / "project.json"
        subprocess.run(["cmake", f"-DIN_FILE={project}", f"-DOUT_FILE={json}", "-P", to_json],
                       check=True)
        # Without -no-obsolete: a translation whose text went stays, marked, and is counted.
        subprocess.run([lupdate, "-silent", "-locations", "none", "-project", str(json),
                        "-ts", *map(str, copies)], check=True, timeout=120)
        problems = []
        for copy in copies:
            problems += problems_of(copy, copy.stem.removeprefix("quillbeacon_"))
    for line in problems:
        print(line)
    if problems:
        print(f"\n{len(problems)} entries to fix. `cmake --build build --target "
              "update_translations` brings the catalogs up to date with the code; then translate "
              "what it marks unfinished (Qt Linguist, or by hand in the .ts files).")
        return 1
    print(f"{len(catalogs)} catalogs complete")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))
