# Helpers of the packaging tests.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
app_id=io.github.kumoza.Kumoza

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kumoza-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# Every file under a folder, relative to it, sorted.
files_under() {
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# The tree under PREFIX holds exactly the files of expected-files.txt.
check_file_list() {
  local prefix="$1"
  diff -u <(LC_ALL=C sort "$here/expected-files.txt") <(files_under "$prefix") ||
    fail "the installed files differ from the expected list (- expected, + found)"
}

# The desktop entry and the metainfo as the desktop's tools judge them.
check_desktop_files() {
  local share="$1/share"
  desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "the entry names another icon"
  grep -qx "Name\[ja\]=クモザ" "$share/applications/$app_id.desktop" || fail "no Japanese name"
}

# The program answers --version with the project's version, without a display.
check_version() {
  local program="$1" version="$2" answer
  answer="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version)" ||
    fail "$program --version failed"
  [ "$answer" = "kumoza $version" ] || fail "$program --version said '$answer', not 'kumoza $version'"
}
