#!/usr/bin/env bash
# Installs the Debian packages the game, its server (cpp-httplib, OpenSSL, ICU, PostgreSQL's
# client library, and PostgreSQL itself, which make test-server starts on loopback) and their tests
# need (the package checks' validators and lintian included), only those that are missing;
# with the argument `fuzz` also those of the fuzz targets, with `bench` those of bench/startup.py,
# with `web` those of the browser edition and its test.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libfreetype-dev libharfbuzz-dev libpng-dev nlohmann-json3-dev
  libsqlite3-dev libcli11-dev libgtest-dev libbenchmark-dev fonts-dejavu-core
  fonts-noto-core fonts-noto-cjk libharfbuzz-bin python3
  desktop-file-utils appstream dpkg-dev debhelper file lintian
  libcpp-httplib-dev libssl-dev libicu-dev gettext libpq-dev postgresql)
# `make fuzz` only: libFuzzer comes with clang's runtime libraries.
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)
# `bench` only: the start-up benchmark's virtual display and synthetic click.
[ "${1:-}" = bench ] && packages+=(python3 xvfb xdotool)
# `web` only: the compiler, binaryen's wasm-opt (which emcc runs on the linked module to make it
# smaller), the tool that generates SQLite's single source file, and the browser of the test (dpkg-dev, above, unpacks the libraries' sources); Node.js unless one
# is installed already (from Debian or elsewhere).
if [ "${1:-}" = web ]; then
  packages+=(emscripten binaryen tcl chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
