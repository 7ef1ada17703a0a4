#!/usr/bin/env bash
# Checks the Debian package a `make package` build made in PACKAGE_BUILD_DIR: its fields and
# contents, lintian --pedantic (no tag at all but the overridden ones), and that a second build
# of the same commit, in another folder, at another time and without ccache, gives the same
# bytes.
# Usage: test-package.sh PACKAGE_BUILD_DIR [DEB_BUILD_OPTIONS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
options="${2:-nocheck}"
deb=$(ls "$dir"/tumblor_*.deb)
fail() {
  echo "test-package: $*" >&2
  exit 1
}
dpkg-deb --info "$deb"
contents=$(dpkg-deb --contents "$deb")
echo "$contents"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2 libfreetype6 libharfbuzz0b libpng16 libsqlite3 libc6 fonts-dejavu-core fonts-noto-core fonts-noto-cjk; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
for file in ./usr/games/tumblor ./usr/share/games/tumblor/ThemesCollection.json ./usr/share/games/tumblor/DejaVu-Fonts.txt \
  ./usr/share/games/tumblor/Noto-Fonts.txt \
  ./usr/share/applications/org.tumblor.tumblor.desktop ./usr/share/doc/tumblor/copyright \
  ./usr/share/doc/tumblor/changelog.gz ./usr/share/doc/tumblor/changelog.Debian.gz ./usr/share/man/man6/tumblor.6.gz \
  ./usr/share/icons/hicolor/48x48/apps/org.tumblor.tumblor.png; do
  grep -q " $file\$" <<<"$contents" || fail "missing $file"
done
# Every face is a link into its Debian package.
for font in DejaVuSans-Bold.ttf DejaVuSans.ttf NotoSansArabic-Bold.ttf NotoSansDevanagari-Regular.ttf NotoSansCJK-Bold.ttc; do
  grep -q " ./usr/share/games/tumblor/$font -> ../../fonts/" <<<"$contents" || fail "$font is no link to a system font"
done
version=$(dpkg-deb --field "$deb" Version)
grep -q "^project(tumblor VERSION ${version%-*} " "$root/CMakeLists.txt" ||
  fail "debian/changelog's $version is not the version in CMakeLists.txt"
lintian --pedantic --fail-on error,warning,info,pedantic "$deb"

# The same commit again, two folders deeper, without ccache: every .deb must be the same.
again="$dir/again/elsewhere"
start=$(date +%s)
CCACHE_DISABLE=1 "$root/scripts/build-package.sh" "$again/src" "$options" > "$dir/again.log" 2>&1 ||
  { tail -30 "$dir/again.log"; fail "the second build failed"; }
for first in "$dir"/tumblor_*.deb "$dir"/tumblor-dbgsym_*.deb; do
  second="$again/$(basename "$first")"
  cmp "$first" "$second" || fail "$(basename "$first") differs between two builds of one commit"
done
echo "test-package: two builds give the same bytes (the second took $(($(date +%s) - start)) s)"
echo "test-package: $(basename "$deb") passes"
