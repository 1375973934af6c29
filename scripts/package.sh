#!/usr/bin/env bash
# Makes the Debian package of the ledger (credit-ledger_<version>_<arch>.deb) in the current folder
# or in OUTPUT_FOLDER, from a Release build of the programs in build-package/.
#   scripts/package.sh [OUTPUT_FOLDER]
# Install it with:  sudo apt-get install ./credit-ledger_<version>_<arch>.deb
set -euo pipefail
output=$(realpath -m "${1:-.}")
cd "$(dirname "$0")/.."
scripts/setup.sh package
LEDGER_BUILD_DIR=build-package scripts/build.sh run
mkdir -p "$output"
cpack -G DEB --config build-package/CPackConfig.cmake -B build-package/cpack >/dev/null
cp build-package/cpack/*.deb "$output"/
ls -1 "$output"/credit-ledger_*.deb
