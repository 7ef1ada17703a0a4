#!/usr/bin/env bash
# The Debian package on a clean Debian 12: a minimal system made by debootstrap from Debian's
# archive (once, kept in CHROOT_DIR), the package installed into it with apt-get, which
# fetches its dependencies, and the game run headless from /tmp by the name a menu calls.
# Needs root. Not part of CI: the first run downloads a base system (about 100 MB).
# Usage: test-chroot.sh PACKAGE_BUILD_DIR [CHROOT_DIR]
set -euo pipefail
deb=$(realpath "$(ls "$1"/tumblor_*.deb)")
root=$(realpath -m "${2:-$1/chroot}")
[ -x "$root/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")"
chroot "$root" dpkg -s tumblor | grep -E '^(Status|Version|Depends):'
# The name the desktop entry runs, found on a user's PATH.
exec_line=$(grep '^Exec=' "$root/usr/share/applications/org.tumblor.tumblor.desktop")
echo "menu entry: $exec_line"
chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/tmp SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy sh -c "cd /tmp && tumblor --version && printf 'frames 2\ndump -\n' |
  tumblor --headless --script - --data-dir /tmp/tumblor-data" > "$root/tmp/run.out"
head -1 "$root/tmp/run.out"
grep -o '"log":\[[^]]*\]' "$root/tmp/run.out"
grep -o '"errors":\[[^]]*\]' "$root/tmp/run.out"
grep -qF '"errors":[]' "$root/tmp/run.out"
echo "test-chroot: installed and ran in $root"
