#!/usr/bin/env bash
# Pictures of every window in French and Arabic over a small demo database, made offscreen.
#   scripts/screenshots.sh OUTPUT_FOLDER [WINDOW...]   saves <Window>_fr.png and <Window>_ar.png
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUTPUT_FOLDER [WINDOW...]" >&2
  exit 2
fi
output=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh
mkdir -p "$output"
QT_QPA_PLATFORM=offscreen build/ledger_screenshots "$output" "$@"
