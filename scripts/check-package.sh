#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a fresh Debian 12 system and opens the viewer there.
#   bash scripts/check-package.sh [DEB] [SCREENSHOT.png]
# DEB defaults to build-package/package/quillo_*.deb (scripts/package.sh). Needs root (chroot,
# bind mounts) and the Debian mirror (debootstrap fetches a minimal bookworm system), so it is
# not part of the test suite. In the new root: apt installs the package with only what its
# Depends pull in, quillo --version and quillo-cli run, and quillo opens a picture in its viewer
# on an Xvfb display of this machine; the screenshot (default build-package/check-package.png)
# shows the viewer with its toolbar icons.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls build-package/package/quillo_*.deb 2>/dev/null | tail -1)}
shot=${2:-build-package/check-package.png}
[[ -s $deb ]] || { echo "check-package.sh: no package (run scripts/package.sh)" >&2; exit 2; }
((EUID == 0)) || { echo "check-package.sh: needs root for debootstrap and chroot" >&2; exit 2; }
for tool in debootstrap Xvfb xwininfo import convert; do
  command -v $tool >/dev/null || { echo "check-package.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
fail() { echo "check-package.sh: $*" >&2; exit 1; }

T=$(mktemp -d)
root=$T/root
mounts=()
cleanup() {
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  rm -rf --one-file-system "$T"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$T/debootstrap.log" 2>&1 \
  || { tail -20 "$T/debootstrap.log" >&2; fail "debootstrap failed"; }
# The display is this machine's: the new root sees its X socket.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
xvfb=$!
for d in proc dev tmp/.X11-unix; do
  mkdir -p "$root/$d"
  mount --bind "/$d" "$root/$d"
  mounts+=("$root/$d")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

in_root apt-get update >"$T/apt.log" 2>&1 || { tail -20 "$T/apt.log" >&2; fail "apt-get update failed"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "./tmp/$(basename "$deb")" >>"$T/apt.log" 2>&1 || { tail -20 "$T/apt.log" >&2; fail "apt install failed"; }
[[ -e $root/usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqsvg.so ]] \
  || fail "Qt's SVG image plugin is not installed: the icons stay empty"
version=$(in_root quillo --version) || fail "quillo --version ended with $?"
echo "check-package.sh: installed $version"
in_root env QT_QPA_PLATFORM=offscreen quillo-cli --version >/dev/null || fail "quillo-cli does not run"

# A test picture, then the viewer on it.
convert -size 800x600 gradient:orange-navy "$root/root/sunset.jpg"
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
mkdir -p -m 700 "$root/tmp/runtime"
in_root env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime quillo /root/sunset.jpg \
  >"$T/quillo.log" 2>&1 &
quillo=$!
# Bounded wait for the viewer's window, then a moment for it to paint.
for _ in $(seq 100); do
  DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q 'sunset.jpg' && break
  kill -0 "$quillo" 2>/dev/null || { cat "$T/quillo.log" >&2; fail "quillo ended at start-up"; }
  sleep 0.2
done
DISPLAY=$display xwininfo -root -tree | grep -q 'sunset.jpg' || fail "no viewer window for sunset.jpg"
sleep 2
mkdir -p "$(dirname "$shot")"
DISPLAY=$display import -window root "$shot"
kill "$quillo" 2>/dev/null || true
wait "$quillo" 2>/dev/null || true
echo "check-package.sh: screenshot of the installed viewer in $shot"
