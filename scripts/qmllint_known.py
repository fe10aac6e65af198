"""Holds qmllint's warnings against the accepted list: exits 1 when one is not listed there.

Usage: qmllint_known.py <qmllint output> <source root> <accepted list>
A warning is compared as "file: message", without its line, so edits elsewhere in a file do not
disturb the list; each listed line accepts one occurrence.
"""
import collections
import re
import sys

log_path, root, accepted_path = sys.argv[1:4]
log = open(log_path, encoding="utf-8").read()
found = collections.Counter(
    f"{path[len(root) + 1:] if path.startswith(root + '/') else path}: {message}"
    for path, message in re.findall(r"^Warning: (\S+?):\d+:\d+: (.*)$", log, re.M))
accepted = collections.Counter(
    line for line in open(accepted_path, encoding="utf-8").read().splitlines()
    if line and not line.startswith("#"))
new = found - accepted
for warning, count in sorted(new.items()):
    print(f"qmllint: new warning ({count}x): {warning}")
if re.search(r"^Error: ", log, re.M):
    print(log)
    sys.exit(1)
sys.exit(1 if new else 0)
