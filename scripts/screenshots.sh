#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the program's windows for the manual (help/*.png; the AppStream metadata names
# the same files) and the templates' preview pictures (Templates/*/preview.png). Drives the real
# program under a private Xvfb display with a window manager, on a sample made here (ImageMagick
# draws the photos, quillo-cli makes the albums), with fixed window sizes, dates and keys, so
# that a rerun on an unchanged program gives the same pictures.
# Rerun it when a window changes.
#   bash scripts/screenshots.sh [--look LOOK] [--out DIR] [BUILD_DIR]
#     (default build/; quillo and quillo-cli built). LOOK is one of
#     plain     the manual's pictures, into help/ (the default);
#     dark      the desktop asks for dark colours (a stand-in desktop portal on a private session
#               bus answers "prefer dark"), so the program takes its own dark palette;
#     gtk-dark  GTK's Adwaita-dark through Qt's gtk3 platform theme (qt6-gtk-platformtheme);
#     2x        a device pixel ratio of 2 (QT_SCALE_FACTOR=2) on a screen twice as large.
#   The other looks write into DIR (default BUILD_DIR/screenshots-LOOK), to be looked at.
# As root it runs in a private mount namespace with empty /home and /tmp, so that the folder tree
# shows the same folders on every machine; elsewhere the tree shows this machine's folders.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
look=plain out=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --look) look=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) break ;;
  esac
done
case $look in plain | dark | gtk-dark | 2x) ;; *) echo "screenshots.sh: unknown look $look" >&2; exit 2 ;; esac
build=$(realpath "${1:-build}")
if [[ $look == plain ]]; then out=$src/help; else out=$(realpath -m "${out:-$build/screenshots-$look}"); fi
mkdir -p "$out"
for p in quillo quillo-cli; do
  [[ -x $build/$p ]] || { echo "screenshots.sh: $build/$p not built" >&2; exit 1; }
done
if [[ $look == dark ]] && ! command -v dbus-daemon >/dev/null; then
  echo "screenshots.sh: dbus-daemon missing" >&2
  exit 1
fi
if [[ $look == gtk-dark ]] && ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null; then
  echo "screenshots.sh: Qt's gtk3 platform theme missing (qt6-gtk-platformtheme)" >&2
  exit 1
fi
for t in Xvfb openbox xdotool import convert; do
  command -v "$t" >/dev/null || { echo "screenshots.sh: $t missing (scripts/install-deps.sh)" >&2; exit 1; }
done

outside() { [[ $1 != /home/* && $1 != /tmp/* ]]; }
if [[ -z ${QUILLO_SHOTS_PRIVATE:-} && $(id -u) == 0 ]] && outside "$src" && outside "$build" && outside "$out" \
   && command -v unshare >/dev/null && unshare --mount --propagation private true 2>/dev/null; then
  exec unshare --mount --propagation private env QUILLO_SHOTS_PRIVATE=1 bash "$0" --look "$look" \
    --out "$out" "$build"
fi
if [[ ${QUILLO_SHOTS_PRIVATE:-} == 1 ]]; then
  mount -t tmpfs -o mode=1777 tmpfs /tmp
  mount -t tmpfs -o mode=755 tmpfs /home
  base=/tmp/shots
  export HOME=/home/anna
else
  base=$(mktemp -d)
  export HOME=$base/anna
fi
mkdir -p "$base" "$HOME"

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [[ ${QUILLO_SHOTS_PRIVATE:-} == 1 ]] || rm -rf "$base"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$base/config XDG_DATA_HOME=$base/data XDG_CACHE_HOME=$base/cache
export XDG_RUNTIME_DIR=$base/runtime TMPDIR=$base/tmp LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP SESSION_MANAGER QT_QPA_PLATFORM QT_SCALE_FACTOR QT_STYLE_OVERRIDE \
  QT_QPA_PLATFORMTHEME GTK_THEME
scale=1
case $look in
  gtk-dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
  2x) scale=2 ;;
esac

# The sample: photos in the user's home folder (the folder the program opens at start), and
# three albums made from them.
photo() { # NAME SKY-TOP SKY-BOTTOM SUN-X HILL-COLOUR WATER(0/1)
  local water=()
  [[ $6 == 1 ]] && water=(-fill "#3d7fb8" -draw "rectangle 0,470 800,600" -fill "#8fc3e8"
                          -draw "rectangle 0,470 800,478")
  convert -size 800x600 "gradient:$2-$3" -fill "#ffd23f" -draw "circle $4,140 $(($4 + 44)),140" \
    -fill "$5" -draw "polygon 0,600 0,380 150,330 330,410 520,300 800,390 800,600" \
    "${water[@]}" -strip -quality 90 "$HOME/$1.jpg"
  touch -d "2026-07-14 10:00 UTC" "$HOME/$1.jpg"
}
photo IMG_0001 "#7cc4f4" "#e8f6ff" 120 "#4f9a34" 1
photo IMG_0002 "#5aa9e6" "#d6efff" 260 "#3b7d25" 1
photo IMG_0003 "#f3a35b" "#fde3b8" 420 "#6b8f3a" 1
photo IMG_0004 "#9ec9f0" "#f4fbff" 560 "#5daa3c" 0
photo IMG_0005 "#e07a5f" "#f9d7a8" 680 "#4c6e2e" 1
photo IMG_0006 "#6fb7ea" "#eaf7ff" 200 "#7fb24a" 0
photo IMG_0007 "#3d5a80" "#98c1d9" 640 "#2f5d2a" 1
photo IMG_0008 "#8ecae6" "#ffffff" 330 "#90be6d" 0

cli() { QT_QPA_PLATFORM=offscreen "$build/quillo-cli" "$@" >/dev/null; }
cli new "At the Lake" --type atHoliday --keywords "lake, summer" \
  --description "A week by the water: sunrises, the boat and the hills behind the village."
cli add "At the Lake" "$HOME"/IMG_000{1,2,3,5,7}.jpg
cli set "At the Lake" --date 2026-07-18T18:00:00
cli new "Garden" --type atPersonal --description "The garden through the year."
cli add "Garden" "$HOME"/IMG_000{4,6,8}.jpg
cli set "Garden" --date 2026-06-02T09:00:00
cli new "Family Day" --type atFamily
cli add "Family Day" "$HOME"/IMG_000{2,6}.jpg
cli set "Family Day" --date 2026-05-10T12:00:00
for kv in "DisplayQuickStart false" "FirstLaunch false" "MainWindowWidth 1000" \
          "MainWindowHeight 700" "ViewLeftPanelWidth 220" "ViewAlbumsHeight 150" \
          "ViewAlbumViewerHeight 260" "ImageViewerWindowWidth 900" \
          "ImageViewerWindowHeight 640" "ThumbSize 2" "ShowAlbumDescription true"; do
  # shellcheck disable=SC2086
  cli settings $kv
done

# Each template's preview picture (Templates/NAME/preview.png, shown by the web album wizard):
# the first index page of the lake album, as a browser shows it in a small window, scaled down.
if [[ $look != plain ]]; then
  : # the previews belong to the plain pictures
elif command -v chromium >/dev/null; then
  for dir in "$src"/Templates/*/; do
    t=$(basename "$dir")
    cli publish "At the Lake" --template "$t" --templates-root "$src/Templates" \
      --out "$base/web/$t" --resize 1024x768 --keep-proportions
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=715,615 \
      --screenshot="$base/web/$t.png" "file://$base/web/$t/Index1.html" >/dev/null 2>&1
    convert "$base/web/$t.png" -resize '143x123!' -strip "$src/Templates/$t/preview.png"
    echo "screenshots.sh: Templates/$t/preview.png"
  done
  # The program reads the templates beside it: the wizard's picture below shows the new ones.
  cmake --build "$build" --target quillo_data >/dev/null
else
  echo "screenshots.sh: no chromium; the template previews are left as they are" >&2
fi

# A private display with a window manager.
exec 3>"$base/display"
Xvfb -displayfd 3 -screen 0 $((1280 * scale))x$((800 * scale))x24 -nolisten tcp -nocursor \
  >"$base/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s $base/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$base/display")
openbox --sm-disable >"$base/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
# The program is started with the scale, so that only its windows are scaled.
[[ $scale == 1 ]] || export QT_SCALE_FACTOR=$scale

# The desktop's preference for dark colours, as a desktop portal gives it
# (org.freedesktop.portal.Settings, "org.freedesktop.appearance" "color-scheme" 1), on a
# private session bus.
if [[ $look == dark ]]; then
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$base/bus" >"$base/bus.log" 2>&1 &
  pids+=($!)
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$base/bus
  for _ in $(seq 100); do [[ -S $base/bus ]] && break; sleep 0.1; done
  /usr/bin/python3 - >"$base/portal.log" 2>&1 <<'PORTAL' &
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
class Settings(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Settings", in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        if (namespace, key) == ("org.freedesktop.appearance", "color-scheme"):
            return dbus.UInt32(1, variant_level=2)  # Read answers a variant in a variant
        raise dbus.exceptions.DBusException("no such setting",
                                            name="org.freedesktop.portal.Error.NotFound")
Settings(bus, "/org/freedesktop/portal/desktop")
GLib.MainLoop().run()
PORTAL
  pids+=($!)
  for _ in $(seq 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.freedesktop.portal.Desktop 2>/dev/null \
      | grep -q true && break
    sleep 0.1
  done
fi

# The window named exactly NAME, once it is shown (bounded wait).
window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) \
    || { echo "screenshots.sh: no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
# Waits until the window's pixels stop changing, then writes help/FILE.
shoot() { # WINDOW FILE
  local previous="" current
  xdotool mousemove $((1280 * scale - 1)) $((800 * scale - 1))
  for _ in $(seq 60); do
    sleep 0.4
    current=$(import -window "$1" rgb:- | md5sum)
    [[ $current == "$previous" ]] && break
    previous=$current
  done
  import -window "$1" -strip "$out/$2"
  echo "screenshots.sh: $out/$2"
}
keys() { # WINDOW KEY...
  local w=$1
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}
# Closes a dialog the way a user does (Escape) and waits until it is gone.
close() { # WINDOW
  keys "$1" Escape
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  echo "screenshots.sh: a window did not close" >&2
  exit 1
}

"$build/quillo" >"$base/quillo.log" 2>&1 &
pids+=($!)
main=$(window "Tansywheel Quillo")
shoot "$main" main-window.png

# The album viewer with the folder browser hidden (View > Browser), as it shows an album.
keys "$main" alt+v b
shoot "$main" album-viewer.png
keys "$main" alt+v b

keys "$main" alt+f n
w=$(window "New Photo Album Wizard")
keys "$w" Return
xdotool type --delay 20 "Autumn Walk"
keys "$w" alt+t # the focus on the album type: no blinking text cursor in the picture
shoot "$w" new-album-wizard.png
close "$w"

keys "$main" alt+a c
w=$(window "Web Album Wizard")
keys "$w" Return
shoot "$w" web-album-wizard.png
close "$w"

keys "$main" alt+f e
w=$(window "Settings...")
shoot "$w" settings.png
close "$w"

keys "$main" alt+f i
w=$(window "Print Pictures")
shoot "$w" print-preview.png
close "$w"

# The image viewer on the album's first picture (a double click on its thumbnail).
xdotool mousemove --window "$main" $((311 * scale)) $((195 * scale)) click --repeat 2 --delay 80 1
w=$(window "Tansywheel Quillo - .*")
shoot "$w" image-viewer.png
close "$w"
