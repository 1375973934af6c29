#!/usr/bin/env bash
# Installs what is missing, builds, prepares the working folder (a new embedded database on first
# use) and starts the ledger in it.
#   LEDGER_WORKING_FOLDER   the working folder (default: work-folder/ in this checkout)
#   LEDGER_ADMIN_PASSWORD, LEDGER_DELETION_PASSWORD   passwords of a new installation (asked for,
#                           or made up and shown once, when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
[ -x build/credit_ledger ] || echo "Building the ledger: the first time only, a minute or two"
scripts/build.sh run
folder="${LEDGER_WORKING_FOLDER:-$PWD/work-folder}"
mkdir -p "$folder"
if [ ! -e "$folder/data/KORVAL.ORL" ] && [ ! -e "$folder/libfbclient.so" ]; then
  admin="${LEDGER_ADMIN_PASSWORD:-}"
  deletion="${LEDGER_DELETION_PASSWORD:-}"
  if [ -z "$admin" ] && [ -t 0 ]; then read -r -s -p "Password of the user ADMIN (1 to 5 characters): " admin; echo; fi
  if [ -z "$deletion" ] && [ -t 0 ]; then read -r -s -p "Deletion password (4 digits): " deletion; echo; fi
  made_up=""
  if [ -z "$admin" ]; then admin=$(head -c 300 /dev/urandom | tr -dc 'A-Z0-9' | cut -c1-5); made_up=1; fi
  if [ -z "$deletion" ]; then deletion=$(head -c 300 /dev/urandom | tr -dc '0-9' | cut -c1-4); made_up=1; fi
  LEDGER_ADMIN_PASSWORD="$admin" LEDGER_DELETION_PASSWORD="$deletion" \
    build/ledger_createdb --working-folder "$folder"
  echo "New database in $folder/data/KORVAL.ORL"
  if [ -n "$made_up" ]; then
    echo "Passwords of this new installation (shown only now): ADMIN: $admin   deletion: $deletion"
  fi
fi
build/ledger_createdb --templates "$folder" >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
There is no display here, so the ledger's windows cannot be shown.
- On a desktop, run this command again from a terminal of the desktop session.
- Without one, run it under a virtual display:   xvfb-run -a scripts/run.sh
- To see every window as pictures:               scripts/screenshots.sh OUTPUT_FOLDER
The application and its database are built and ready in the working folder.
MSG
  exit 1
fi
cd "$folder"
exec "$OLDPWD/build/credit_ledger"
