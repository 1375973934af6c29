#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The client-server tests run against a
# Firebird server of the tests' own, started here on 127.0.0.1 (the machine's server is left alone).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
scripts/setup.sh test
scripts/build.sh
# The client-server tests use a Firebird server of their own (port, security database, lock folder).
server_root=""
cleanup() { [ -n "$server_root" ] && "$repo/scripts/test_server.sh" stop "$server_root"; rm -rf "$server_root"; true; }
trap cleanup EXIT
if [ -x /usr/sbin/firebird ]; then
  server_root=$(mktemp -d /tmp/ledger-test-server.XXXXXX)
  scripts/test_server.sh start "$server_root"
  export LEDGER_TEST_SERVER="127.0.0.1/$(cat "$server_root/port")"
  LEDGER_TEST_SERVER_PASSWORD=$(cat "$server_root/password")
  export LEDGER_TEST_SERVER_PASSWORD
  export LEDGER_TEST_SERVER_ROOT="$server_root"
fi
cd build
ctest -j "$(nproc)" --output-on-failure --timeout 300 "$@"
