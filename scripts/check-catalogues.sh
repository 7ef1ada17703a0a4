#!/usr/bin/env bash
# The catalogues' checks (a test of `make test`, so CI runs it): msgfmt --check on every
# po/<lang>.po; po/tumblor.pot holds every text the sources and data mark (made afresh by
# scripts/update-pot.sh into a scratch copy and compared); no translation lacks a placeholder
# ("{name}") of its English text.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for po in po/*.po; do
  msgfmt --check -o /dev/null "$po" || status=1
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r po scripts data assets src "$tmp/"
(cd "$tmp" && git init -q && git add -A >/dev/null && ./scripts/update-pot.sh)
ids() { msgcat --no-wrap --sort-output "$1" | grep -E '^msgid(_plural)? ' | sort -u; }
if ! diff <(ids po/tumblor.pot) <(ids "$tmp/po/tumblor.pot") >"$tmp/diff"; then
  echo "po/tumblor.pot is not up to date with the sources (run scripts/update-pot.sh):"
  cat "$tmp/diff"
  status=1
fi
python3 - po/*.po <<'PY' || status=1
import re, subprocess, sys
bad = 0
for path in sys.argv[1:]:
    text = subprocess.run(["msgcat", "--no-wrap", path], capture_output=True, text=True, check=True).stdout
    for entry in text.split("\n\n"):
        english = "".join(re.findall(r'^msgid(?:_plural)? "(.*)"$', entry, re.M))
        for translated in re.findall(r'^msgstr(?:\[\d\])? "(.*)"$', entry, re.M):
            if not translated:
                continue
            missing = set(re.findall(r"\{\w+\}", english)) - set(re.findall(r"\{\w+\}", translated))
            if missing:
                print(f"{path}: \"{translated}\" lacks {' '.join(sorted(missing))} of \"{english}\"")
                bad = 1
sys.exit(bad)
PY
exit $status
