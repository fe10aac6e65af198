#!/usr/bin/env bash
# Brings every i18n/tamsel_<language>.ts up to date with the texts in src/ (C++ and QML): new texts
# arrive unfinished, removed ones are marked vanished, for a translator to finish in Qt Linguist.
# Without source locations, so a change elsewhere in a file leaves the translations untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
for ts in i18n/tamsel_*.ts; do
    "$lupdate" -silent -locations none -recursive src -ts "$ts"
done
