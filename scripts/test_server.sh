#!/usr/bin/env bash
# A Firebird server of the tests' own: its own root folder, port on 127.0.0.1, security database and
# lock folder, run as the user who starts it. The machine's own server and its passwords are left alone.
#   scripts/test_server.sh start DIR   creates DIR if needed, starts the server; DIR/port, DIR/password
#   scripts/test_server.sh stop DIR    stops it (DIR is kept, so that start can run again on it)
set -euo pipefail
action=${1:?start or stop}
root=${2:?root folder of the server}
fb=/usr/lib/x86_64-linux-gnu/firebird/3.0
case "$action" in
start)
  mkdir -p "$root/lock"
  root=$(cd "$root" && pwd)
  if [ ! -f "$root/security3.fdb" ]; then
    for x in lib plugins intl UDF firebird.msg plugins.conf fbtrace.conf; do ln -sfn "$fb/$x" "$root/$x"; done
    # A free port: asked of the kernel, then given to the server.
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null ||
           echo $((20000 + RANDOM % 20000)))
    printf 'RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %s\nSecurityDatabase = %s/security3.fdb\n' \
      "$port" "$root" >"$root/firebird.conf"
    echo "$port" >"$root/port"
    head -c 300 /dev/urandom | tr -dc 'A-Za-z0-9' | cut -c1-12 >"$root/password"
    chmod 600 "$root/password"
    echo "create database '$root/security3.fdb'; create user SYSDBA password '$(cat "$root/password")'; commit;" |
      FIREBIRD="$root" FIREBIRD_LOCK="$root/lock" isql-fb -q -user SYSDBA >/dev/null
  fi
  port=$(cat "$root/port")
  FIREBIRD="$root" FIREBIRD_LOCK="$root/lock" setsid /usr/sbin/firebird </dev/null >>"$root/server.log" 2>&1 &
  echo $! >"$root/pid"
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && exit 0; sleep 0.05; done
  echo "the tests' Firebird server did not start; see $root/server.log" >&2
  exit 1
  ;;
stop)
  [ -f "$root/pid" ] || exit 0
  pid=$(cat "$root/pid")
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$root/pid"
  ;;
esac
