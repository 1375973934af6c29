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
scripts/build.sh screenshots
mkdir -p "$output"
# A screen of 1280 by 900, as a shop's workstation has.
screen=$(mktemp --suffix=.json)
trap 'rm -f "$screen"' EXIT
echo '{"screens":[{"name":"shop","x":0,"y":0,"width":1280,"height":900,"logicalDpi":96}]}' >"$screen"
QT_QPA_PLATFORM="offscreen:configfile=$screen" build/ledger_screenshots "$output" "$@"
