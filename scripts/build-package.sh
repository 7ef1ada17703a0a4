#!/usr/bin/env bash
# Builds the Debian package from debian/ with dpkg-buildpackage -us -uc -b on a fresh copy of
# the tree's files (those git knows, as they are in the working tree) in TREE_DIR; the .deb
# lands beside it. The times in the package are the last commit's (SOURCE_DATE_EPOCH).
# Usage: build-package.sh TREE_DIR [DEB_BUILD_OPTIONS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$1"
options="${2:-}"
rm -rf "$tree"
mkdir -p "$tree"
tree="$(cd "$tree" && pwd)"
rm -f "$tree"/../tumblor_* "$tree"/../tumblor-dbgsym_*
git -C "$root" ls-files -z --cached --others --exclude-standard |
  (cd "$root" && tar --null -T - -cf - 2>/dev/null) | tar -xf - -C "$tree"
export SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
# ccache's base folder would hand the compiler relative paths, which the debug information (and
# so the executable's build id) keeps: with absolute ones, dpkg's -ffile-prefix-map makes them
# the same from any folder. The cache still serves a rebuild in the same folder.
unset CCACHE_BASEDIR
cd "$tree"
DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc -b
