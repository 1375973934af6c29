#!/usr/bin/env bash
# The run command's packages and build: what the program needs, nothing of the tests.
#   run_path_check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

# The packages scripts/run.sh installs hold no tool of the tests, the benchmarks or the server.
run_list=$("$source_dir/scripts/setup.sh" run --list)
for package in libgtest-dev googletest libgmock-dev libbenchmark-dev xvfb xauth x11-xkb-utils imagemagick \
               poppler-utils firebird3.0-server firebird3.0-utils; do
  grep -qx "$package" <<<"$run_list" && fault "the run command installs $package, which only the tests use"
done
# ...and what the program needs to build and run.
for package in qt6-base-dev qt6-tools-dev libfbclient2 firebird-dev firebird3.0-server-core libsodium-dev \
               libicu-dev libkainjow-mustache-dev; do
  grep -qx "$package" <<<"$run_list" || fault "the run command does not install $package"
done
# The test command installs everything the run command does.
test_list=$("$source_dir/scripts/setup.sh" test --list)
while read -r package; do
  grep -qx "$package" <<<"$test_list" || fault "the test command does not install $package"
done <<<"$run_list"

# The run command's configuration: the two programs, no test, no benchmark, no screenshots program,
# and neither GoogleTest nor Google Benchmark looked for.
LEDGER_BUILD_DIR="$tmp/build" "$source_dir/scripts/build.sh" run --configure-only
targets=$(ninja -C "$tmp/build" -t targets all | sed 's/:.*//')
for target in credit_ledger ledger_createdb; do
  grep -qx "$target" <<<"$targets" || fault "the run build has no target $target"
done
unwanted=$(grep -E '^(tests_|ledger_test|ledger_bench|ledger_generate|ledger_memory|ledger_startup_probe|ledger_screenshots|gtest|benchmark)' \
           <<<"$targets" || true)
[ -z "$unwanted" ] || fault "the run build makes what only the tests use: $(tr '\n' ' ' <<<"$unwanted")"
cache="$tmp/build/CMakeCache.txt"
grep -qE '^(GTest_DIR|benchmark_DIR|GTEST_INCLUDE_DIR)[:=]' "$cache" && fault "the run build looks for GoogleTest or Google Benchmark"
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" || fault "the run build is not a Release build"
[ "$faults" -eq 0 ] && echo "run path: $(wc -l <<<"$run_list") packages, targets credit_ledger and ledger_createdb"
exit "$faults"
