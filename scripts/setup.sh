#!/usr/bin/env bash
# Installs the Debian packages the ledger needs to build, run and test, only those that are missing.
# Usage: scripts/setup.sh [run|test]   (test adds the Firebird server, Xvfb and the tools of the tests)
set -euo pipefail
want=(cmake ninja-build g++ pkg-config
      qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
      libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
      libsodium-dev libkainjow-mustache-dev libicu-dev libx11-dev
      fonts-dejavu-core fonts-noto-core)
if [ "${1:-run}" = test ]; then
  want+=(firebird3.0-server libgtest-dev libbenchmark-dev xvfb xauth x11-xkb-utils imagemagick poppler-utils)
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
