#!/usr/bin/env bash
# Configures and builds the ledger into build/ (LEDGER_BUILD_DIR chooses another folder).
#   scripts/build.sh [all]       everything: the programs, the tests, the benchmarks and the screenshots
#                                program (after scripts/setup.sh test; scripts/test.sh does this)
#   scripts/build.sh run         only what the ledger needs to run: credit_ledger and ledger_createdb
#                                (with its templates and translations built in), in Release
#   scripts/build.sh screenshots the programs and the screenshots program
# A folder configured already keeps its build type and options; "all" and "screenshots" add theirs.
#   --configure-only             configures without building (the tests of the run path use it)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}
build=${LEDGER_BUILD_DIR:-build}
jobs=${LEDGER_BUILD_JOBS:-$(nproc)}
options=()
case "$mode" in
  all) options=(-DLEDGER_TESTS=ON -DLEDGER_BENCH=ON -DLEDGER_SCREENSHOTS=ON); targets=() ;;
  run) targets=(--target credit_ledger ledger_createdb) ;;
  screenshots) options=(-DLEDGER_SCREENSHOTS=ON); targets=(--target ledger_screenshots ledger_createdb) ;;
  *) echo "usage: $0 [all|run|screenshots] [--configure-only]" >&2; exit 2 ;;
esac
if [ ! -e "$build/CMakeCache.txt" ]; then
  # A first build: Release for the run path (no debug information: a smaller folder), with debug
  # information for a developer's build.
  if [ "$mode" = all ]; then type=RelWithDebInfo; else type=Release; fi
  options+=(-DCMAKE_BUILD_TYPE=$type)
fi
if [ ! -e "$build/CMakeCache.txt" ] || [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
fi
[ "${2:-}" = --configure-only ] && exit 0
cmake --build "$build" -j "$jobs" "${targets[@]}"
