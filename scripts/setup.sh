#!/usr/bin/env bash
# Installs the Debian packages the ledger needs to build, run and test, only those that are missing.
# Usage: scripts/setup.sh [run|package|test] [--list]
#   run      what building and running the ledger needs (scripts/run.sh)
#   package  run's, and the tools that make the Debian package (scripts/package.sh)
#   test     package's, and the Firebird server, GoogleTest, Google Benchmark, Xvfb and the tools of the tests
#   --list   prints the packages of that list, one a line, and installs nothing
set -euo pipefail
mode=${1:-run}
want=(cmake ninja-build g++ pkg-config
      qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
      libfbclient2 firebird-dev firebird3.0-server-core
      libsodium-dev libkainjow-mustache-dev libicu-dev libx11-dev
      fonts-dejavu-core fonts-noto-core)
case "$mode" in
  run) ;;
  package) want+=(dpkg-dev file) ;;
  test) want+=(dpkg-dev file firebird3.0-server firebird3.0-utils libgtest-dev libbenchmark-dev
               xvfb xauth x11-xkb-utils imagemagick poppler-utils) ;;
  *) echo "usage: $0 [run|package|test] [--list]" >&2; exit 2 ;;
esac
if [ "${2:-}" = --list ]; then
  printf '%s\n' "${want[@]}"
  exit 0
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "Installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -qx firebird3.0-server; then
  # The server package asks for a SYSDBA password; the tests set their own before starting it.
  echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" | $SUDO debconf-set-selections
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
