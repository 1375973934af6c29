#!/usr/bin/env bash
# Tries the Windows build under wine and Xvfb, in a wine prefix of the cache folder:
#   scripts/windows/try.sh [CACHE] [STEP...]     (after scripts/windows/build.sh CACHE)
#     STEP: prefix install tests server login (default: all, in that order)
# The server is left running for another try: scripts/test_server.sh stop "$LEDGER_TRY_SERVER" ends it.
# What it shows goes to CACHE/try/ (screenshots, logs). The Firebird server is one of the tests'
# kind (scripts/test_server.sh) in $LEDGER_TRY_SERVER (default /tmp/credit-ledger-try-server), on 127.0.0.1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
cache=${LEDGER_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/credit-ledger-windows}
if [ $# -gt 0 ] && [[ "$1" == /* || "$1" == ./* || "$1" == ../* ]]; then cache=$1; shift; fi
cache=$(cd "$cache" && pwd)
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(prefix install tests server login)
out=$cache/try
mkdir -p "$out"
server=${LEDGER_TRY_SERVER:-/tmp/credit-ledger-try-server}
export WINEPREFIX=$cache/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
program_folder='C:\Orlantis'
# A working folder with an Arabic name: the program reaches its files by wide-character names.
work_folder='C:\دفتر'
work_unix="$WINEPREFIX/drive_c/دفتر"

# A display of its own for the windows (1280 by 900, as a shop's screen).
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

timed() { local name=$1 start; shift; start=$(date +%s); echo "== $name"; "$@"; echo "== $name: $(( $(date +%s) - start )) s"; }

step_prefix() {
  [ -d "$WINEPREFIX/drive_c/windows/system32" ] || wineboot -u >/dev/null 2>&1
  wineserver -w
  # Wine's "MS Shell Dlg" has metrics that hide Latin text in line edits: DejaVu Sans instead (a
  # shop's Windows has its own fonts).
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  local f
  for f in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Segoe UI"; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v "$f" /d "DejaVu Sans" /f >/dev/null 2>&1
  done
  wineserver -w
}

step_install() {
  rm -rf "$WINEPREFIX/drive_c/Orlantis"
  wine "$cache/Orlantis-Credit-Setup.exe" /S "/WORKFOLDER=$work_folder" "/D=$program_folder"
  wineserver -w
  local f
  for f in credit_ledger.exe ledger_createdb.exe Qt6Core.dll plugins/platforms/qwindows.dll uninstall.exe; do
    [ -e "$WINEPREFIX/drive_c/Orlantis/$f" ] || { echo "not installed: $f" >&2; return 1; }
  done
  [ -d "$work_unix" ] || { echo "no working folder made" >&2; return 1; }
  find "$WINEPREFIX/drive_c" -name '*.lnk' -path '*Orlantis*' | sed 's/^/start menu entry: /'
  wine "$WINEPREFIX/drive_c/Orlantis/ledger_createdb.exe" --version 2>&1 | tail -1 || true
}

step_tests() {
  # The engine-free tests, with the DLLs of the installed program folder, offscreen.
  local tests=$cache/project/ledger_windows_tests.exe
  cp "$tests" "$WINEPREFIX/drive_c/Orlantis/"
  mkdir -p "$WINEPREFIX/drive_c/Orlantis/plugins/platforms"
  cp "$cache/prefix/plugins/platforms/qoffscreen.dll" "$WINEPREFIX/drive_c/Orlantis/plugins/platforms/"
  (cd "$WINEPREFIX/drive_c/Orlantis" &&
   QT_QPA_PLATFORM=offscreen LEDGER_TEST_CLIENT_LIBRARY="$(winepath -w "$cache/fbclient/fbclient.dll")" \
     wine ./ledger_windows_tests.exe 2>&1 | tr -d '\r' | tee "$out/windows-tests.log" | grep -E '^\[  (PASSED|FAILED|SKIPPED)|^\[==========\]')
  grep -q '^\[  PASSED' "$out/windows-tests.log" && ! grep -q '^\[  FAILED' "$out/windows-tests.log"
}

# The tests' kind of Firebird server on 127.0.0.1, a ledger's database on it (made by the Linux
# build's ledger_createdb) and the ledger's own user with the workstations' role.
step_server() {
  if ! { [ -f "$server/pid" ] && kill -0 "$(cat "$server/pid")" 2>/dev/null; }; then
    "$source_tree/scripts/test_server.sh" start "$server"
  fi
  local port password db=$server/try/KORVAL.ORL createdb=$source_tree/build/ledger_createdb
  port=$(cat "$server/port")
  password=$(cat "$server/password")
  [ -x "$createdb" ] || (cd "$source_tree" && scripts/build.sh run >/dev/null)
  [ -x "$createdb" ] || createdb=$source_tree/build/ledger_createdb
  if [ ! -e "$db" ]; then
    mkdir -p "$server/try"
    LEDGER_ADMIN_PASSWORD=12345 "$createdb" "$db" >"$out/createdb.log" 2>&1
    # A client to give a credit to (loaded as the tests load their books, without a log row).
    { echo "CREATE USER LEDGER_TRY PASSWORD 'Poste2027'; GRANT LEDGER_WORKSTATION TO LEDGER_TRY; COMMIT;"
      echo "SET TERM ^; EXECUTE BLOCK AS BEGIN RDB\$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', '1');"
      echo "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS, CHOIX_DATE_LIMITE) VALUES ('BENALI KARIM', 'CLIENT', 0, '0');"
      echo "RDB\$SET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING', NULL); END^ SET TERM ;^ COMMIT;"; } |
      isql-fb -q -user SYSDBA -password "$password" "127.0.0.1/$port:$db" >>"$out/createdb.log" 2>&1
  fi
  # The workstation's working folder: client-library mode.
  mkdir -p "$work_unix/data"
  cp "$cache/fbclient/fbclient.dll" "$work_unix/Fbclient.dll"
  printf '127.0.0.1/%s:%s\r\n' "$port" "$db" > "$work_unix/Ch.txt"
  printf '# Settings of this installation.\ndatabase_user=LEDGER_TRY\ndatabase_password=Poste2027\n' > "$work_unix/data/settings.ini"
  # Its print templates, by the Windows administrator's tool.
  (cd "$work_unix" && wine "$program_folder\ledger_createdb.exe" --templates "$work_folder" >"$out/templates.log" 2>&1)
  ls "$work_unix/etat" | wc -l | sed 's/$/ templates in the working folder/'
}

shot() { import -window root "$out/$1.png"; echo "screenshot: $out/$1.png"; }
# The id of the first window whose title matches, within the seconds given.
window_of() {
  local i id
  for i in $(seq $(( $2 * 5 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# The program started in its working folder (as its start menu entry starts it): its splash, then the
# login window in the database's language (Arabic for a new database), then in French by its
# interface button. Compared by eye with the Linux ones (docs/screenshots/TPassw_*.png).
step_login() {
  (cd "$work_unix" && exec wine "$program_folder\credit_ledger.exe" >"$out/program.log" 2>&1) &
  local program=$! login
  window_of 'Orlantis' 30 >/dev/null && shot splash
  login=$(window_of 'تسجيل الدخول|Identification' 90) || { shot no-login; echo "no login window" >&2; return 1; }
  sleep 2
  # The interface's language is the one chosen last on this workstation: each in turn, French last.

  geometry() { eval "$(xdotool getwindowgeometry --shell "$login")"; echo "login window: ${WIDTH}x${HEIGHT} at $X,$Y"; }
  geometry
  if xdotool getwindowname "$login" | grep -q Identification; then
    shot login_fr
    xdotool mousemove $((X + 43)) $((Y + 167)) click 1 # "Arabic"
    sleep 2
    geometry
  fi
  shot login_ar
  xdotool mousemove $((X + 273)) $((Y + 167)) click 1 # "الفرنسية"
  sleep 2
  geometry
  shot login_fr
  # Logged in as the database's administrator (made by ledger_createdb above): the main window.
  xdotool mousemove $((X + 200)) $((Y + 75)) click 1
  xdotool type --delay 50 ADMIN
  xdotool key Tab
  xdotool type --delay 50 12345
  xdotool key Return
  sleep 6
  shot main_window
  # A credit of 1500 to the client: its row, F4, the amount, Enter to the remark, to "Valider", pressed.
  xdotool mousemove 150 268 click 1
  sleep 1
  xdotool key F4
  sleep 3
  shot credit_window
  xdotool type --delay 50 1500
  xdotool key Return
  sleep 0.5
  xdotool key Return
  sleep 0.5
  xdotool key Return
  sleep 3
  shot credit_saved
  echo "credits on the server: $(sql 'SELECT COUNT(*) || '"'"' '"'"' || SUM(SOMME_CREDIT) FROM CREDIT;')"
  # Its voucher (A5) from the credits' "Imprimer" menu, to PDF from the preview.
  local preview pdf=$out/bon_credit_A5.pdf
  rm -f "$pdf"
  xdotool mousemove 360 292 click 1
  sleep 0.5
  xdotool mousemove 460 196 click 1
  sleep 1
  xdotool mousemove 500 287 click 1
  preview=$(window_of 'Bon de Crédit A5' 20) || { shot no-preview; echo "no voucher preview" >&2; return 1; }
  sleep 2
  shot voucher_preview
  eval "$(xdotool getwindowgeometry --shell "$preview")"
  xdotool mousemove $((X + 248)) $((Y + 21)) click 1 # "PDF"
  window_of '^PDF$' 20 >/dev/null || { shot no-pdf-dialog; echo "no PDF dialog" >&2; return 1; }
  sleep 1
  xdotool type --delay 30 "$(winepath -w "$pdf")"
  xdotool key Return
  local i
  for i in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.2; done
  sleep 1
  pdftotext "$pdf" "$out/bon_credit_A5.txt"
  local word
  for word in 'BENALI KARIM' '1500,00' 'N° 1' 'دج'; do
    grep -q "$word" "$out/bon_credit_A5.txt" || { echo "the voucher's PDF lacks $word" >&2; return 1; }
  done
  echo "voucher PDF: $pdf ($(pdfinfo "$pdf" | sed -n 's/^Pages: *//p') page), names the client and the amount"
  xdotool key --window "$preview" Escape || true
  sleep 1
  attachments > "$out/attachments-open.txt"
  echo "attachments while open: $(cat "$out/attachments-open.txt")"
  # The window session ends (WM_QUERYENDSESSION, WM_ENDSESSION): the program ends and its attachment
  # with it.
  wineboot --end-session >/dev/null 2>&1 || true
  local i
  for i in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$program" 2>/dev/null && echo "the program still runs after the end of the session" || echo "the program ended with the session"
  echo "attachments after: $(attachments)"
  wineserver -k 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

# A query's answer on the server, as SYSDBA.
sql() {
  echo "SET HEADING OFF; $1" |
    isql-fb -q -user SYSDBA -password "$(cat "$server/password")" "127.0.0.1/$(cat "$server/port"):$server/try/KORVAL.ORL" |
    tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
# The server's attachments of the ledger's programs (by their process name).
attachments() {
  sql "SELECT COUNT(*) FROM MON\$ATTACHMENTS WHERE MON\$REMOTE_PROCESS CONTAINING 'credit_ledger';"
}

for s in "${steps[@]}"; do timed "$s" "step_$s"; done
