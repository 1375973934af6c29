#!/usr/bin/env bash
# The Debian package made from a build folder: its files, what it declares it needs, and its programs
# started as installed into a fresh root (the launcher makes the user's own working folder, ledger_createdb
# makes a working folder with the embedded engine).
#   package_check.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
deb=$(ls "$tmp"/out/*.deb)
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1)"
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/credit_ledger ./usr/lib/credit-ledger/credit_ledger ./usr/bin/ledger_createdb \
            ./usr/share/applications/credit-ledger.desktop \
            ./usr/share/icons/hicolor/256x256/apps/credit-ledger.png \
            ./usr/share/icons/hicolor/scalable/apps/credit-ledger.svg \
            ./usr/share/credit-ledger/etat/bon_credit_A5.html ./usr/share/credit-ledger/etat/un_client.html; do
  grep -qx "$file" <<<"$contents" || fault "the package has no $file"
done
grep -q 'test\|bench\|screenshots' <<<"$(grep '/bin/\|/lib/' <<<"$contents")" && fault "the package holds a test program"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libfbclient2 firebird3.0-server-core qt6-qpa-plugins 'libqt6widgets6' 'libqt6gui6' \
               'libqt6printsupport6' 'libsodium23' 'libicu72'; do
  grep -q "\(^\|, \)$package\b" <<<"$depends" || fault "the package does not depend on $package"
done

# Its dependencies are packages of this Debian (apt-get resolves them, nothing is installed).
apt-get -s install "$deb" >"$tmp/apt.log" 2>&1 || fault "apt-get cannot install the package: $(tail -5 "$tmp/apt.log")"
# Installed by dpkg into a fresh root (its dependencies are this machine's, outside that root).
mkdir -p "$tmp/root/var/lib/dpkg/info" "$tmp/root/var/lib/dpkg/updates"
touch "$tmp/root/var/lib/dpkg/status"
dpkg --root="$tmp/root" --log=/dev/null --force-depends --force-not-root -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
  fault "dpkg does not install the package: $(tail -5 "$tmp/dpkg.log")"
desktop="$tmp/root/usr/share/applications/credit-ledger.desktop"
grep -qx 'Exec=credit_ledger' "$desktop" || fault "the menu entry does not start the launcher"
grep -qx 'Icon=credit-ledger' "$desktop" || fault "the menu entry has not the package's icon"
# The launcher started outside any working folder: the user's own, made on first use.
mkdir -p "$tmp/home"
version=$(cd "$tmp/home" && env -u XDG_DATA_HOME -u LEDGER_WORKING_FOLDER HOME="$tmp/home" \
          "$tmp/root/usr/bin/credit_ledger" --version) || fault "the launcher did not start the program"
grep -q '^credit_ledger [0-9]' <<<"$version" || fault "the program's version reads \"$version\""
[ -d "$tmp/home/.local/share/credit-ledger" ] || fault "the launcher did not make the user's working folder"
# Started in a working folder (here one of client-library mode), the launcher leaves the user's folder alone.
mkdir -p "$tmp/home2" "$tmp/workstation"
echo "192.168.1.10/3050:/var/lib/firebird/3.0/data/KORVAL.ORL" >"$tmp/workstation/Ch.txt"
(cd "$tmp/workstation" && env -u XDG_DATA_HOME -u LEDGER_WORKING_FOLDER HOME="$tmp/home2" \
   "$tmp/root/usr/bin/credit_ledger" --version >/dev/null) || fault "the launcher did not start in a working folder"
[ -e "$tmp/home2/.local/share/credit-ledger" ] && fault "the launcher made the user's folder while started in a working folder"
# The administrator's tool, as unpacked: a new working folder on the embedded engine.
if ! LEDGER_ADMIN_PASSWORD=AB LEDGER_DELETION_PASSWORD=1234 \
     "$tmp/root/usr/bin/ledger_createdb" --working-folder "$tmp/shop" >"$tmp/createdb.log" 2>&1; then
  fault "ledger_createdb from the package failed: $(cat "$tmp/createdb.log")"
fi
[ -s "$tmp/shop/data/KORVAL.ORL" ] && [ -s "$tmp/shop/etat/bon_credit_A5.html" ] ||
  fault "ledger_createdb from the package made no database or no templates"
exit "$faults"
