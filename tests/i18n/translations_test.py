#!/usr/bin/env python3
"""Checks every i18n/tamsel_<language>.ts against the sources as lupdate reads them now.

translations_test.py LUPDATE SOURCE_DIR

A copy of each file is brought up to date with lupdate, as scripts/update-translations.sh does; the
test fails on any entry left unfinished (a new or changed text), vanished or obsolete (a text the
sources no longer have), empty, or missing a placeholder of its source (%1, %n ...).
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PLACEHOLDER = re.compile(r"%(?:\d+|n)")


def problems(ts_file):
    found = []
    root = ElementTree.parse(ts_file).getroot()
    for context in root.iter("context"):
        context_name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = "%s: %r" % (context_name, source)
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append("%s entry %s" % (kind, where))
                continue
            if message.get("numerus") == "yes":
                forms = [form.text or "" for form in translation.iter("numerusform")]
            else:
                forms = [translation.text or ""]
            wanted = set(PLACEHOLDER.findall(source))
            for form in forms:
                if not form.strip():
                    found.append("empty translation of %s" % where)
                elif set(PLACEHOLDER.findall(form)) != wanted:
                    found.append("placeholders differ in %s: %r" % (where, form))
    return found


def main():
    lupdate, source_dir = sys.argv[1], Path(sys.argv[2])
    ts_files = sorted((source_dir / "i18n").glob("tamsel_*.ts"))
    if not ts_files:
        sys.exit("FAIL: no translation in i18n/")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for ts_file in ts_files:
            copy = Path(folder) / ts_file.name
            shutil.copy(ts_file, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-recursive",
                            str(source_dir / "src"), "-ts", str(copy)], check=True)
            failures += ["%s: %s" % (ts_file.name, problem) for problem in problems(copy)]
            count = sum(1 for _ in ElementTree.parse(copy).getroot().iter("message"))
            print("%s: %d texts" % (ts_file.name, count))
    for failure in failures:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
