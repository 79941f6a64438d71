#!/usr/bin/env bash
# `kumoza --version` and `kumoza --help` answer without a display and while
# another instance holds the single-instance lock; unknown arguments are
# refused; the window system's own options still reach it.
#   command-line-test.sh PROGRAM VERSION
source "$(dirname "$0")/common.sh"
program="$1"
version="$2"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A running instance holds the lock; a second window start would be refused
# with a message box, which cannot open without a display.
QT_QPA_PLATFORM=offscreen "$program" >/dev/null 2>&1 &
running=$!
trap 'kill $running 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do
  [ -n "$(ls "$XDG_RUNTIME_DIR")" ] && break
  sleep 0.1
done
[ -n "$(ls "$XDG_RUNTIME_DIR")" ] || fail "the first instance took no lock"

check_version "$program" "$version"
help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)" || fail "--help failed"
for word in "使い方: " "オプション:" "--version" "バージョンを表示して終了します。" "クモザ"; do
  grep -qF -- "$word" <<<"$help" || fail "the help lacks '$word': $help"
done
short="$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" -v)" || fail "-v failed"
[ "$short" = "kumoza $version" ] || fail "-v said '$short'"

kill $running
wait $running || true

# Refused: an unknown option and a stray argument, each with a Japanese line.
for arguments in "--nonsense" "SekiBan.zbn"; do
  set +e
  message="$(QT_QPA_PLATFORM=offscreen timeout 10 "$program" $arguments 2>&1 >/dev/null)"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "'$arguments' ended with $status, not 2"
  grep -qF "使い方は kumoza --help で表示します。" <<<"$message" || fail "'$arguments' said: $message"
done

# Qt's own option is not the program's business: the window opens and stays.
set +e
env -u QT_QPA_PLATFORM timeout 3 "$program" -platform offscreen >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 124 ] || fail "'-platform offscreen' ended with $status instead of opening the window"
echo "command line ok"
