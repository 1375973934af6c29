#!/usr/bin/env bash
# Cross-builds the ledger for Windows (x86_64-w64-mingw32) from Debian's packages and source packages,
# in a cache folder that later runs reuse: a step whose result is there already is skipped.
#   scripts/windows/build.sh [CACHE] [STEP...]
#     CACHE   default $LEDGER_WINDOWS_CACHE, or ~/.cache/credit-ledger-windows
#     STEP    packages sources qt sodium icu zlib tommath fbclient gtest project deploy installer
#             (default: all of them, in that order); a step named here is done again even if cached;
#             project, deploy and installer run every time (the project's build is incremental)
# Every step prints its time. The builds run with $LEDGER_WINDOWS_JOBS jobs (default 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
cache=${LEDGER_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/credit-ledger-windows}
if [ $# -gt 0 ] && [[ "$1" == /* || "$1" == ./* || "$1" == ../* ]]; then cache=$1; shift; fi
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=${LEDGER_WINDOWS_JOBS:-8}
host=x86_64-w64-mingw32
src=$cache/src            # Debian's source packages, unpacked
work=$cache/work          # build folders
prefix=$cache/prefix      # Qt, ICU, libsodium, zlib, libtommath for Windows
fbclient_out=$cache/fbclient
project_build=$cache/project
deploy=$cache/deploy/Orlantis-Credit
all_steps=(packages sources qt sodium icu zlib tommath fbclient gtest project deploy installer)
asked=("$@")
[ ${#asked[@]} -gt 0 ] || asked=("${all_steps[@]}")
export PATH=$prefix/bin:$PATH

wanted() { local s; for s in "${asked[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }
# run_step NAME STAMP: runs step_NAME unless STAMP exists (unless the step was named on the command line).
run_step() {
  local name=$1 stamp=$2 start
  wanted "$name" || return 0
  # No stamp: the step always runs (the project's build is incremental by itself).
  if [ -n "$stamp" ] && [ -e "$stamp" ] && [ "${explicit_steps:-0}" = 0 ]; then
    echo "== $name: cached ($stamp)"
    return 0
  fi
  echo "== $name"
  start=$(date +%s)
  "step_$name"
  if [ -n "$stamp" ]; then mkdir -p "$(dirname "$stamp")"; touch "$stamp"; fi
  echo "== $name: $(( $(date +%s) - start )) s"
}
explicit_steps=0
[ $# -gt 0 ] && explicit_steps=1
stamps=$cache/stamps

# --- Debian's packages: the cross compiler, the tools of the source builds, wine and NSIS
step_packages() {
  local want=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
              wine wine64 nsis autoconf automake libtool dpkg-dev xvfb xauth imagemagick poppler-utils
              firebird-dev firebird3.0-utils qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools
              qt6-translations-l10n libicu-dev googletest libkainjow-mustache-dev fonts-dejavu-core fonts-noto-core
              patch xdotool)
  local missing=() p
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  # The source packages come from an entry of this script's own, beside the machine's lists.
  local list=/etc/apt/sources.list.d/credit-ledger-windows-src.sources
  if [ ! -e "$list" ]; then
    cat > "$list" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
    apt-get update -qq
  elif [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  # The posix thread model: std::thread and std::mutex, which the ledger uses.
  update-alternatives --set $host-g++ /usr/bin/$host-g++-posix >/dev/null
  update-alternatives --set $host-gcc /usr/bin/$host-gcc-posix >/dev/null
}

# --- Debian's source packages of Qt, ICU, libsodium, Firebird 3, zlib, libtommath
step_sources() {
  mkdir -p "$src"
  local p
  for p in qt6-base icu libsodium firebird3.0 zlib libtommath; do
    if ! ls -d "$src/$p"-*/ >/dev/null 2>&1; then
      (cd "$src" && apt-get source -qq "$p" >/dev/null 2>&1) || { echo "apt-get source $p failed" >&2; return 1; }
    fi
  done
  ls -d "$src"/*/
}
one_dir() { ls -d "$src/$1"-*/ | head -n1 | sed 's:/$::'; }

# The CMake toolchain of every CMake build here: mingw's posix compilers, libraries looked for only in
# mingw's folder and in the prefix.
toolchain=$cache/mingw-toolchain.cmake
write_toolchain() {
  cat > "$toolchain" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $host-gcc-posix)
set(CMAKE_CXX_COMPILER $host-g++-posix)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$host $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
}
write_toolchain

# --- Qt 6.4.2's qtbase for Windows, with the host's Qt 6.4.2 tools (moc, rcc, uic)
step_qt() {
  local qt_src
  qt_src=$(one_dir qt6-base)
  rm -rf "$work/qt"
  # Debian's source leaves out the Wintab headers (tablet events); Direct2D stays on, for PrintSupport's
  # DirectWrite font engine links through it.
  cmake -S "$qt_src" -B "$work/qt" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF > "$work/qt-configure.log" 2>&1 \
    || { tail -40 "$work/qt-configure.log"; return 1; }
  cmake --build "$work/qt" -j "$jobs" > "$work/qt-build.log" 2>&1 || { grep -m5 -B2 -A8 'error' "$work/qt-build.log"; return 1; }
  cmake --install "$work/qt" > /dev/null
}
# --- libsodium, static: its source has no configure script, autogen.sh makes one
step_sodium() {
  rm -rf "$work/sodium"
  cp -a "$(one_dir libsodium)" "$work/sodium"
  (cd "$work/sodium" && ./autogen.sh -s >/dev/null 2>&1 &&
   ./configure -q --host=$host --prefix="$prefix" --disable-shared --enable-static \
     CC=$host-gcc-posix AR=$host-ar RANLIB=$host-ranlib >/dev/null &&
   make -s -j "$jobs" >/dev/null 2>&1 && make -s install >/dev/null) || { echo "libsodium failed" >&2; return 1; }
}

# --- ICU 72: its tools for the host first (they build the data), then the libraries for Windows
step_icu() {
  local icu_src
  icu_src=$(one_dir icu)/source
  rm -rf "$work/icu-host" "$work/icu-windows"
  mkdir -p "$work/icu-host" "$work/icu-windows"
  (cd "$work/icu-host" && "$icu_src/configure" -q --disable-tests --disable-samples >/dev/null &&
   make -s -j "$jobs" >/dev/null 2>&1) || { echo "ICU for the host failed" >&2; return 1; }
  (cd "$work/icu-windows" && "$icu_src/configure" -q --host=$host --with-cross-build="$work/icu-host" \
     --prefix="$prefix" --disable-tests --disable-samples --disable-extras \
     CC=$host-gcc-posix CXX=$host-g++-posix >/dev/null &&
   make -s -j "$jobs" >/dev/null 2>&1 && make -s install >/dev/null 2>&1) || { echo "ICU for Windows failed" >&2; return 1; }
}

# --- zlib and libtommath, static, for the Firebird client (Debian's zlib source has no Windows makefile)
step_zlib() {
  local z
  z=$(one_dir zlib)
  rm -rf "$work/zlib" && mkdir -p "$work/zlib" "$prefix/lib" "$prefix/include"
  (cd "$work/zlib" &&
   for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
     $host-gcc-posix -O2 -c "$z/$f.c" -o $f.o || exit 1
   done && $host-ar rcs libz.a ./*.o) || return 1
  cp "$work/zlib/libz.a" "$prefix/lib/"
  cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
}
step_tommath() {
  rm -rf "$work/tommath"
  cp -a "$(one_dir libtommath)" "$work/tommath"
  make -s -C "$work/tommath" -j "$jobs" CC=$host-gcc-posix AR=$host-ar RANLIB=$host-ranlib \
    CFLAGS="-O2 -DLTM_DESC" libtommath.a >/dev/null 2>&1 || { echo "libtommath failed" >&2; return 1; }
  cp "$work/tommath/libtommath.a" "$prefix/lib/"
  cp "$work/tommath/tommath.h" "$prefix/include/"
  [ -e "$work/tommath/tommath_class.h" ] && cp "$work/tommath"/tommath_*.h "$prefix/include/" || true
}
# --- Firebird 3's client library for Windows (its headers, ICU's and zlib's from the prefix)
step_fbclient() {
  # ICU's headers from its source: the client loads ICU at run time by name.
  local icu_src
  icu_src=$(one_dir icu)/source
  mkdir -p "$work/fbclient-icu/unicode"
  cp "$icu_src"/common/unicode/*.h "$icu_src"/i18n/unicode/*.h "$work/fbclient-icu/unicode/"
  FB_ICU_INCLUDE="$work/fbclient-icu" "$here/fbclient.sh" "$(one_dir firebird3.0)" "$work" "$prefix" "$fbclient_out" "$jobs" > "$work/fbclient.log" 2>&1 ||
    { tail -30 "$work/fbclient.log"; return 1; }
}
# --- GoogleTest for Windows, for the tests that run under wine
step_gtest() {
  rm -rf "$work/gtest"
  cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >/dev/null &&
  cmake --build "$work/gtest" -j "$jobs" >/dev/null && cmake --install "$work/gtest" >/dev/null
}
# --- The ledger for Windows: its programs, with the Qt above, ICU and libsodium from the prefix
step_project() {
  # Firebird's headers as Debian's firebird-dev has them (the same on every platform) and Mustache's
  # (headers only).
  mkdir -p "$prefix/include/firebird" "$prefix/include/kainjow"
  cp -r /usr/include/firebird/. "$prefix/include/firebird/"
  cp /usr/include/ibase.h /usr/include/iberror.h /usr/include/ib_util.h "$prefix/include/"
  cp /usr/include/kainjow/mustache.hpp "$prefix/include/kainjow/"
  [ -e "$project_build/CMakeCache.txt" ] ||
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$prefix/bin/qt-cmake" -S "$source_tree" -B "$project_build" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DLEDGER_WINDOWS_TESTS=ON > "$work/project-configure.log" 2>&1 ||
    { tail -30 "$work/project-configure.log"; rm -f "$project_build/CMakeCache.txt"; return 1; }
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake --build "$project_build" -j "$jobs" > "$work/project-build.log" 2>&1 ||
    { grep -m10 -A12 'error' "$work/project-build.log"; return 1; }
}

# --- The folder that is installed: the programs, the DLLs they load, Qt's plugins and texts, the templates
step_deploy() {
  rm -rf "$deploy"
  mkdir -p "$deploy"/plugins/{platforms,styles,printsupport,imageformats} "$deploy/translations" "$deploy/etat"
  cp "$project_build/credit_ledger.exe" "$project_build/ledger_createdb.exe" "$deploy/"
  local qt_dlls=(Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport)
  local d
  for d in "${qt_dlls[@]}"; do cp "$prefix/bin/$d.dll" "$deploy/"; done
  cp "$prefix/plugins/platforms/qwindows.dll" "$deploy/plugins/platforms/"
  cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$deploy/plugins/styles/"
  cp "$prefix"/plugins/imageformats/*.dll "$deploy/plugins/imageformats/" 2>/dev/null || true
  cp "$prefix"/plugins/printsupport/*.dll "$deploy/plugins/printsupport/" 2>/dev/null || true
  # ICU for the spelled-out amounts; the mingw runtime of every program and DLL here.
  cp "$prefix"/lib/icu{uc,in,dt}72.dll "$deploy/" 2>/dev/null || cp "$prefix"/bin/icu{uc,in,dt}72.dll "$deploy/"
  cp /usr/lib/gcc/$host/12-posix/libstdc++-6.dll /usr/lib/gcc/$host/12-posix/libgcc_s_seh-1.dll \
     /usr/$host/lib/libwinpthread-1.dll "$deploy/"
  # Qt's own texts (buttons of its boxes) in the two languages, from the host's Qt of the same version.
  cp /usr/share/qt6/translations/qtbase_{ar,fr}.qm /usr/share/qt6/translations/qt_{ar,fr}.qm "$deploy/translations/"
  printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' > "$deploy/qt.conf"
  # The print templates as shipped (a reference: each working folder has its own copy).
  cp -r "$source_tree"/etat/. "$deploy/etat/"
  cp "$source_tree/packaging/credit-ledger.png" "$deploy/"
  # Every DLL a program or a DLL here asks for is here or Windows' own (mingw has an import library of it).
  local missing name lower
  missing=$(for f in "$deploy"/*.exe "$deploy"/*.dll "$deploy"/plugins/*/*.dll; do
              $host-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'
            done | sort -u | while read -r name; do
              lower=$(echo "$name" | tr 'A-Z' 'a-z')
              case "$lower" in api-ms-win-*) continue ;; esac
              [ -e "$deploy/$name" ] || [ -e "/usr/$host/lib/lib${lower%.*}.a" ] || echo "$name"
            done)
  [ -z "$missing" ] || { echo "DLLs neither shipped nor Windows' own: $missing" >&2; return 1; }
  du -sh "$deploy" | sed 's/^/deployment folder: /'
}
# --- The installer (NSIS): the deployment folder, a start menu entry, the working folder chosen at install
step_installer() {
  makensis -V2 -DSOURCE="$deploy" -DOUTPUT="$cache/Orlantis-Credit-Setup.exe" \
    "$source_tree/packaging/windows/credit-ledger.nsi"
  ls -la "$cache/Orlantis-Credit-Setup.exe"
}

run_step packages "$stamps/packages"
run_step sources "$stamps/sources"
run_step qt "$prefix/bin/qt-cmake"
run_step sodium "$prefix/lib/libsodium.a"
run_step icu "$prefix/lib/libicuuc.dll.a"
run_step zlib "$prefix/lib/libz.a"
run_step tommath "$prefix/lib/libtommath.a"
run_step fbclient "$fbclient_out/fbclient.dll"
run_step gtest "$prefix/lib/libgtest.a"
run_step project ""
run_step deploy ""
run_step installer ""
