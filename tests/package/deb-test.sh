#!/usr/bin/env bash
# The Debian package: built by CPack from the normal build, judged by lintian,
# unpacked, and its program started.
#   deb-test.sh BUILD_FOLDER VERSION
source "$(dirname "$0")/common.sh"
build="$1"
version="$2"

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/out/kumoza_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$scratch/out")"

# The control fields the teacher's apt reads.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kumoza ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = education ] || fail "section $(field Section)"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  grep -q "\b$library\b" <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done
for recommended in fonts-noto-cjk texlive-lang-japanese qt6-translations-l10n; do
  grep -q "\b$recommended\b" <<<"$(field Recommends)" || fail "Recommends lacks $recommended: $(field Recommends)"
done
grep -q "クモザ" <<<"$(field Description)" || fail "no Japanese description"
grep -q "@" <<<"$(field Maintainer)" || fail "maintainer without an address"

# lintian: warnings may stay, errors may not.
lintian --no-tag-display-limit "$deb" >"$scratch/lintian.txt" 2>&1 || true
cat "$scratch/lintian.txt"
if grep -q '^E:' "$scratch/lintian.txt"; then fail "lintian reports errors"; fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
check_file_list "$root/usr"
check_desktop_files "$root/usr"
program="$root/usr/bin/kumoza"
check_version "$program" "$version"

# The program starts on the offscreen platform and stays up (a failing start
# ends at once); under a virtual X server its main window is mapped.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
set +e
QT_QPA_PLATFORM=offscreen timeout 4 "$program" >"$scratch/offscreen.log" 2>&1
status=$?
set -e
[ "$status" -eq 124 ] || { cat "$scratch/offscreen.log"; fail "the program ended with $status on the offscreen platform"; }

# The main window's title is its first page's caption.
cat >"$scratch/window.sh" <<'SCRIPT'
QT_QPA_PLATFORM=xcb "$1" &
pid=$!
found=1
if timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "座席表作成" >/dev/null; then found=0; fi
kill "$pid"
wait "$pid"
exit $found
SCRIPT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$scratch/window.sh" "$program" || fail "no visible main window under Xvfb"
echo "package $(basename "$deb") checked"
