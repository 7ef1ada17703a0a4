#!/usr/bin/env bash
# Makes po/tumblor.pot from the sources and the authored data, and merges it into every
# po/<lang>.po. Texts are marked N_("...") (NP_("...", "...") with a plural) where they are
# authored; the themes' and modes' names come from assets/ (scripts/asset-texts.py); the desktop
# entry and the metainfo are read by xgettext's own rules for them.
# Run it after adding or changing a text, then translate what msgmerge marks fuzzy or empty.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git ls-files 'src/*.cpp' 'src/*.h' | grep -v '^src/server/' | grep -v '^src/platform/Translator.h$' >"$tmp/sources"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=N_ --keyword=NP_:1,2 \
  --add-comments=TRANSLATORS: --sort-by-file -f "$tmp/sources" -o "$tmp/code.pot"
xgettext --from-code=UTF-8 --sort-by-file -o "$tmp/data.pot" data/org.tumblor.tumblor.desktop data/org.tumblor.tumblor.metainfo.xml.in
python3 scripts/asset-texts.py . >"$tmp/assets.pot"
msgcat --use-first "$tmp/code.pot" "$tmp/assets.pot" "$tmp/data.pot" -o "$tmp/all.pot"
# The template's header names the game, without the date that would change every run.
sed -e '/^"POT-Creation-Date: /d' -e 's/^"Project-Id-Version: .*/"Project-Id-Version: tumblor\\n"/' \
  -e '1,4d' "$tmp/all.pot" >po/tumblor.pot
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po" po/tumblor.pot
done
