#!/usr/bin/env bash
# `make install` into a DESTDIR: the expected files, valid desktop files, and
# removing what the install manifest lists leaves nothing behind.
#   install-test.sh BUILD_FOLDER
source "$(dirname "$0")/common.sh"
build="$1"
prefix=/usr/local
destdir="$scratch/root"

DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" >/dev/null
check_file_list "$destdir$prefix"
check_desktop_files "$destdir$prefix"
[ -x "$destdir$prefix/bin/kumoza" ] || fail "the program is not executable"

# The manifest lists each installed file by its path under the prefix,
# without DESTDIR (and without a line end after the last one).
manifest="$build/install_manifest.txt"
diff -u <(sed "s|^|$prefix/|" "$here/expected-files.txt" | LC_ALL=C sort) <(LC_ALL=C sort "$manifest") ||
  fail "the manifest differs from the expected files"
while IFS= read -r file || [ -n "$file" ]; do
  rm -- "$destdir$file"
done <"$manifest"
left="$(find "$destdir" -type f -o -type l)"
[ -z "$left" ] || fail "files left after removing the manifest's files: $left"
# What stays is the folders the install made, empty; removing them leaves
# nothing at all.
find "$destdir" -mindepth 1 -depth -type d -empty -delete
[ -z "$(ls -A "$destdir")" ] || fail "folders left that are not empty: $(find "$destdir")"
echo "installed $(grep -c "" "$manifest") files; removing them left only empty folders, now removed"
