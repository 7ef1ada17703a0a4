#!/usr/bin/env bash
# Draws every screen of docs/screenshots/scripts/ with the built game, headless: each script
# runs in a fresh data folder from inside docs/screenshots/, so its `screenshot NAME.png`
# lands beside the others. A script whose first line is "# needs: a ranking server" runs
# against a tumblor-server of its own on a free loopback port (ServicesUrl set before its first
# line), twice: once for another player, then for the player it draws.
# Then the main screens in every language (below).
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/${1:-build}/tumblor"
server="$root/${1:-build}/tumblor-server"
data="$(mktemp -d)"
server_pid=""
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null; rm -rf "$data"' EXIT
cd "$root/docs/screenshots"

with_server() {
  local script="$1" name="$2"
  "$server" --listen 127.0.0.1:0 --data-dir "$data/$name-server" > "$data/$name.listening" 2> "$data/$name-server.log" &
  server_pid=$!
  local line="" tries=0
  until line="$(grep -m 1 '^Listening on ' "$data/$name.listening")"; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "tumblor-server did not start" >&2; exit 1; }
    sleep 0.1
  done
  { echo "set ServicesUrl string http://${line#Listening on }"; cat "$script"; } > "$data/$name.txt"
  "$game" --headless --script "$data/$name.txt" --data-dir "$data/$name-other" > /dev/null
  "$game" --headless --script "$data/$name.txt" --data-dir "$data/$name" > /dev/null
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

for script in scripts/*.txt; do
  name="$(basename "$script" .txt)"
  if [ "$(head -n 1 "$script")" = "# needs: a ranking server" ]; then
    with_server "$script" "$name"
  else
    "$game" --headless --script "$script" --data-dir "$data/$name" > /dev/null
  fi
  echo "docs/screenshots/$name.png"
done

# The main screens once more in every language, into docs/screenshots/<lang>/: each script with
# a "language" line before it (SCREENSHOT_LANGUAGES, default every language, narrows the set).
main_screens="cover board-midgame menu daily-reward quests wheel theme-chooser leaderboard game-over"
languages="${SCREENSHOT_LANGUAGES:-en de fr es pt_BR it ru tr ar hi ja zh_CN}"
for lang in $languages; do
  mkdir -p "$root/docs/screenshots/$lang"
  for name in $main_screens; do
    { echo "language $lang"; cat "scripts/$name.txt"; } > "$data/$lang-$name.txt"
    (cd "$root/docs/screenshots/$lang" && "$game" --headless --script "$data/$lang-$name.txt" --data-dir "$data/$lang-$name" > /dev/null)
  done
  echo "docs/screenshots/$lang/ ($main_screens)"
done
