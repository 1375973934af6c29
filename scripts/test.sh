#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The client-server tests run against a
# Firebird server started here on 127.0.0.1 (when this runs as root, as in CI).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null; true; }
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ] && [ -x /usr/sbin/firebird ] && ! pgrep -x firebird >/dev/null; then
  password=$(head -c 300 /dev/urandom | tr -dc 'A-Za-z0-9' | cut -c1-12)
  echo "create or alter user SYSDBA password '$password';" |
    isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null
  mkdir -p /var/log/firebird && touch /var/log/firebird/firebird3.0.log
  chown firebird:firebird /var/log/firebird/firebird3.0.log
  setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird </dev/null >/tmp/ledger-firebird-server.log 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break; sleep 0.1; done
  export LEDGER_TEST_SERVER_PASSWORD="$password"
fi
cd build
ctest -j "$(nproc)" --output-on-failure --timeout 300 "$@"
