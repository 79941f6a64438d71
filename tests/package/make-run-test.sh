#!/usr/bin/env bash
# `make run`, the README's first command, starts the program this build
# folder holds, and that program finds its preview module; `make run`
# installs only what building and running need.
#   make-run-test.sh SOURCE_FOLDER BUILD_FOLDER VERSION
source "$(dirname "$0")/common.sh"
source_folder="$1"
build_folder="$2"
version="$3"

# The command `make run` ends with, as the Makefile has it for this build folder.
command="$(make -s -n -C "$source_folder" --no-print-directory run BUILD="$build_folder" | tail -n 1)"
program="${command%% *}"
[ -x "$program" ] || fail "make run starts '$command', which is not a program"
case "$program" in
  "$build_folder"/*) ;;
  *) fail "make run starts '$program', outside the build folder $build_folder" ;;
esac

check_version "$program" "$version"

# No QT_PLUGIN_PATH: the program must find the module as a teacher's start would.
set +e
said="$(env -u DISPLAY -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH "$program" --check 2>&1)"
status=$?
set -e
[ "$status" -eq 0 ] || fail "'$program --check' ended with $status: $said"
grep -qF "PDF のプレビューの部品を読み込めました。" <<<"$said" || fail "'$program --check' said: $said"

# Moved away from its module, the same check fails and says why.
cp "$program" "$scratch/kumoza"
set +e
said="$(env -u DISPLAY -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH "$scratch/kumoza" --check 2>&1)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a program without its module ended --check with $status"
grep -qF "kumoza_pdfpreview" <<<"$said" || fail "a program without its module said: $said"

# `make run` installs what building and running need, and nothing for tests,
# packages, benchmarks or Windows.
grep -qx "[[:space:]]*scripts/install-deps --run" < <(make -s -n -C "$source_folder" --no-print-directory run BUILD="$build_folder") \
  || fail "make run does not install through 'scripts/install-deps --run'"
run_packages="$("$source_folder/scripts/install-deps" --run --list)"
grep -qx "qt6-base-dev" <<<"$run_packages" || fail "make run would not install Qt: $run_packages"
for tool in libgtest-dev libqt6test6 lintian libbenchmark-dev wine64 g++-mingw-w64-x86-64-posix xvfb; do
  if grep -qx "$tool" <<<"$run_packages"; then fail "make run would install $tool"; fi
done
echo "make run ok"
