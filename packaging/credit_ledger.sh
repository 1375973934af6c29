#!/bin/sh
# Starts the installed ledger in its working folder:
#   --working-folder DIR (first argument) or LEDGER_WORKING_FOLDER: that folder;
#   else the current folder when it is a ledger's working folder (it holds data/KORVAL.ORL,
#   data/settings.ini, Ch.txt or the client library libfbclient.so);
#   else the user's own folder, $XDG_DATA_HOME/credit-ledger (~/.local/share/credit-ledger), made on
#   first use; there, and only there, a first start without a database offers to create one.
set -eu
program="$(dirname "$(readlink -f "$0")")/../lib/credit-ledger/credit_ledger"
folder="${LEDGER_WORKING_FOLDER:-}"
if [ "${1:-}" = --working-folder ] && [ $# -ge 2 ]; then
  folder=$2
  shift 2
fi
if [ -n "$folder" ]; then
  cd "$folder"
  exec "$program" "$@"
fi
if [ -e data/KORVAL.ORL ] || [ -e data/settings.ini ] || [ -e Ch.txt ] || [ -e libfbclient.so ]; then
  exec "$program" "$@"
fi
folder="${XDG_DATA_HOME:-$HOME/.local/share}/credit-ledger"
mkdir -p "$folder"
cd "$folder"
exec "$program" --offer-installation "$@"
