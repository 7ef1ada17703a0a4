#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under the /usr prefix, checks what landed there
# (the desktop entry and metainfo through their validators), and runs the installed game from
# another folder: it must print its version, find its data, and say where it looked when the
# data folder it is told of holds none. Usage: test-install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
version=$(sed -n 's/^project(tumblor VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "test-install: $*" >&2
  exit 1
}

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr > "$stage/install.log"
root="$stage/root/usr"
id=org.tumblor.tumblor
for file in bin/tumblor share/tumblor/ThemesCollection.json share/tumblor/DejaVuSans-Bold.ttf \
  share/tumblor/DejaVu-Fonts.txt share/tumblor/NotoSansArabic-Bold.ttf share/tumblor/NotoSansCJK-Regular.ttc \
  share/tumblor/Noto-Fonts.txt share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/512x512/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
  share/man/man6/tumblor.6.gz share/doc/tumblor/copyright; do
  [ -s "$root/$file" ] || fail "missing $file"
done
for size in 48 64 128 256 512; do
  file "$root/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "$size x $size, 8-bit/color RGBA" ||
    fail "the $size px icon is not a $size x $size RGBA PNG"
done
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo lacks release $version"

# From a folder that holds nothing of the game's, with a display and sound of no one's.
mkdir "$stage/elsewhere"
cd "$stage/elsewhere"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
printed=$("$root/bin/tumblor" --version)
[ "$printed" = "tumblor $version" ] || fail "--version printed '$printed'"
dump=$(printf 'frames 2\ndump -\n' | "$root/bin/tumblor" --headless --script - --data-dir "$stage/data")
grep -qF "\"Version : tumblor $version\"" <<<"$dump" || fail "the log holds no version line"
grep -qF '"errors":[]' <<<"$dump" || fail "errors in the run: $(grep -o '"errors":[^]]*]' <<<"$dump")"
grep -qF '"current":"Sunny"' <<<"$dump" || fail "the themes were not read"
status=0
message=$(TUMBLOR_DATA_DIR="$stage/nowhere" "$root/bin/tumblor" --headless --script - < /dev/null 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a missing data folder gave status $status"
grep -qF "$stage/nowhere" <<<"$message" || fail "the error does not say where it looked: $message"
echo "test-install: tumblor $version installed, found its data, ran from $stage/elsewhere"
