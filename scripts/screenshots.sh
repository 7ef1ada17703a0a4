#!/usr/bin/env bash
# Draws every screen of docs/screenshots/scripts/ with the built game, headless: each script
# runs in a fresh data folder from inside docs/screenshots/, so its `screenshot NAME.png`
# lands beside the others. Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/${1:-build}/tumblor"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cd "$root/docs/screenshots"
for script in scripts/*.txt; do
  name="$(basename "$script" .txt)"
  "$game" --headless --script "$script" --data-dir "$data/$name" > /dev/null
  echo "docs/screenshots/$name.png"
done
