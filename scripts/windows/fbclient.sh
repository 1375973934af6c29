#!/usr/bin/env bash
# Builds Firebird 3's client library for Windows (fbclient.dll) from Debian's firebird3.0 source.
# Firebird's own build knows no cross mode for Windows: its configure script runs for the mingw host
# (autoconfig.h), the generated sources come from host tools (btyacc for parse.h, Debian's gpre for
# array.cpp and blob.cpp, Debian's IdlFbInterfaces.h), and the client's files are compiled here.
#   scripts/windows/fbclient.sh FIREBIRD_SOURCE WORK_FOLDER PREFIX OUTPUT_FOLDER [JOBS]
set -euo pipefail
fb_src=$1 work=$2 prefix=$3 out=$4 jobs=${5:-8}
host=x86_64-w64-mingw32
tree=$work/firebird
# FB_REUSE=1 keeps the prepared tree and the objects already compiled (while fixing a build).
if [ "${FB_REUSE:-0}" != 1 ]; then
rm -rf "$tree" "$work/fbclient-obj"
cp -a "$fb_src" "$tree"
cd "$tree"
# The Windows headers are named in mixed case by some files (Windows.h, WinSock2.h ...); mingw's are
# lower case: links of those names.
mkdir -p "$work/fbclient-include"
for h in $(grep -rhoE '#include <[A-Za-z0-9_]*[A-Z][A-Za-z0-9_]*\.h>' src | sed 's/#include <//; s/>//' | sort -u); do
  lower=$(echo "$h" | tr 'A-Z' 'a-z')
  [ -e "/usr/share/mingw-w64/include/$lower" ] && ln -sf "/usr/share/mingw-w64/include/$lower" "$work/fbclient-include/$h"
done
# The parent process's signal of a server started by a launcher, a Debian patch's, has no Windows form.
sed -i 's/^\(\s*\)kill(atoi(parent_pid), SIGUSR1);/#ifndef WIN_NT\n\1kill(atoi(parent_pid), SIGUSR1);\n#endif/' src/remote/inet.cpp

NOCONFIGURE=1 ./autogen.sh >"$work/fbclient-autogen.log" 2>&1
# ICU is loaded at run time by its name: its headers are enough here.
./configure --host=$host --without-editline ac_cv_file__proc_self_maps=no ac_cv_lib_icuuc_main=yes \
  CC=$host-gcc-posix CXX=$host-g++-posix CPPFLAGS="-I$prefix/include ${FB_ICU_INCLUDE:+-I$FB_ICU_INCLUDE}" LDFLAGS="-L$prefix/lib" \
  >"$work/fbclient-configure.log" 2>&1 || { tail -20 "$work/fbclient-configure.log"; exit 1; }
cp src/include/gen/autoconfig.auto src/include/gen/autoconfig.h

# parse.h (the SQL keywords' numbers) from the grammar, by a btyacc built for this machine.
make -s -C extern/btyacc CC=gcc >/dev/null 2>&1
sed -n '/%type .*/p' < src/dsql/parse.y > gen/types.y
sed 's/%type .*//' < src/dsql/parse.y > gen/y.y
(cd gen && ../extern/btyacc/btyacc -l -d -S ../src/dsql/btyacc_fb.ske y.y >/dev/null)
cp gen/y_tab.h src/include/gen/parse.h
# The interfaces' header as Debian's firebird-dev has it (cloop's output, the same for every platform).
cp /usr/include/firebird/IdlFbInterfaces.h src/include/firebird/IdlFbInterfaces.h
# The embedded SQL of the array and blob helpers, preprocessed by Debian's gpre.
# gpre reads the system tables' fields from a database named yachts.lnk: an empty one, made by the
# host's embedded engine with a lock folder of its own.
mkdir -p "$work/fbclient-obj/gen" "$work/fbclient-lock"
rm -f "$work/fbclient-obj/gen/metadata.fdb"
echo "CREATE DATABASE '$work/fbclient-obj/gen/metadata.fdb';" |
  FIREBIRD_LOCK="$work/fbclient-lock" isql-fb -q -user SYSDBA >/dev/null
ln -sf metadata.fdb "$work/fbclient-obj/gen/yachts.lnk"
for f in array blob; do
  (cd "$work/fbclient-obj/gen" && FIREBIRD_LOCK="$work/fbclient-lock" gpre -m -z -n "$tree/src/yvalve/$f.epp" "$f.cpp" >/dev/null)
done

fi
cd "$tree"

# The client's files, as Firebird's own Windows projects list them: the common library, the remote
# protocols, the y-valve (the DLL itself, with firebird.def's exports).
project_files() {
  grep -o 'ClCompile Include="[^"]*"' "builds/win32/msvc14/$1.vcxproj" |
    sed 's/ClCompile Include="//; s/"$//; s:\\:/:g; s:^\.\./\.\./\.\./::; s:^gen/yvalve/:'"$work"'/fbclient-obj/gen/:'
}
project_files common > "$work/fbclient-common.txt"
{ project_files remote; project_files yvalve; } > "$work/fbclient-dll.txt"
flags=(-O2 -std=gnu++03 -fno-delete-null-pointer-checks -fno-lifetime-dse -fno-strict-aliasing
       -DMINGW -DWIN32 -DNDEBUG -D_LIB -DSUPERSERVER -DWIN32_LEAN_AND_MEAN -DAMD64 -DUCHAR_TYPE=uint16_t -mthreads
       -w -I"$work/fbclient-include" -Isrc/include/gen -Isrc/include -I"$prefix/include" ${FB_ICU_INCLUDE:+-I$FB_ICU_INCLUDE})
compile() {
  local f=$1 o
  o=$work/fbclient-obj/$(echo "$f" | sed 's:^src/::; s:^/.*/gen/:gen/:; s:/:_:g; s:\.cpp$:.o:')
  local extra=()
  case "$f" in */CRC32C.cpp) extra=(-msse4.2) ;; esac
  [ -s "$o" ] && [ "$o" -nt "$f" ] && return 0
  $host-g++-posix "${flags[@]}" "${extra[@]}" -c "$f" -o "$o" 2>"$o.log" || { echo "FAILED $f"; head -30 "$o.log"; return 1; }
}
export -f compile
export work host
export flags_string="${flags[*]}"
each() { xargs -P "$jobs" -I{} bash -c 'flags=($flags_string); compile "$@"' _ {} < "$1"; }
each "$work/fbclient-common.txt"
each "$work/fbclient-dll.txt"
object() { echo "$work/fbclient-obj/$(echo "$1" | sed 's:^src/::; s:^/.*/gen/:gen/:; s:/:_:g; s:\.cpp$:.o:')"; }
rm -f "$work/fbclient-obj/libcommon.a"
$host-ar rcs "$work/fbclient-obj/libcommon.a" $(while read -r f; do object "$f"; done < "$work/fbclient-common.txt")
mkdir -p "$out"
$host-g++-posix -shared -o "$out/fbclient.dll" $(while read -r f; do object "$f"; done < "$work/fbclient-dll.txt") \
  builds/win32/defs/firebird.def -Wl,--enable-stdcall-fixup -static-libgcc -static-libstdc++ \
  "$work/fbclient-obj/libcommon.a" -L"$prefix/lib" -ltommath -lz \
  -lws2_32 -lmpr -lpsapi -lversion -lshlwapi -lole32 -luuid -ladvapi32 -luser32 -lsecur32 -liphlpapi \
  -Wl,-Bstatic -lwinpthread -Wl,-Bdynamic -s
ls -la "$out/fbclient.dll"
