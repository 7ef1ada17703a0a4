#!/usr/bin/env bash
# Checks the Debian package a `make package` build made: its fields and contents, and
# lintian's verdict (an error fails; the warnings it still gives are listed in the README).
# Usage: test-package.sh PACKAGE_BUILD_DIR
set -euo pipefail
deb=$(ls "$1"/tumblor_*.deb)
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
  ./usr/share/applications/org.tumblor.tumblor.desktop ./usr/share/doc/tumblor/copyright; do
  grep -q " $file\$" <<<"$contents" || fail "missing $file"
done
# Every face is a link into its Debian package.
for font in DejaVuSans-Bold.ttf DejaVuSans.ttf NotoSansArabic-Bold.ttf NotoSansDevanagari-Regular.ttf NotoSansCJK-Bold.ttc; do
  grep -q " ./usr/share/games/tumblor/$font -> ../../fonts/" <<<"$contents" || fail "$font is no link to a system font"
done
lintian --fail-on error "$deb"
echo "test-package: $(basename "$deb") passes"
