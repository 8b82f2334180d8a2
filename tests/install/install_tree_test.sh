#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program, checked in a throw-away root: `cmake --install` with DESTDIR into a
# temporary folder, then
#   - every file of the layout is in place, the desktop entry, the AppStream metadata and the
#     MIME package pass the desktop's own tools, the manual page covers every command;
#   - the installed quillo-cli finds the installed templates (it publishes a web album);
#   - the installed quillo registers nothing for the user, the build folder's quillo does.
#   install_tree_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "install_tree: $*" >&2; exit 1; }

root=$T/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$T/install.log" || { cat "$T/install.log"; exit 1; }
usr=$root/usr

for f in bin/quillo bin/quillo-cli share/quillo/help/index.html share/quillo/help/index_de.html \
         share/quillo/translations/quillo_de.qm \
         share/applications/$id.desktop share/mime/packages/$id.xml \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/quillo.1.gz share/man/man1/quillo-cli.1.gz \
         share/doc/quillo/copyright share/doc/quillo/changelog.gz; do
  [[ -s $usr/$f ]] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -s $png ]] || fail "missing icon $png"
  dims=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png")
  [[ $dims == "${size}x${size}" ]] || fail "$png: $dims"
done
[[ -n $(find "$usr/share/quillo/Templates" -name '*.neotmpl') ]] || fail "no templates installed"

# The desktop's validators: no complaint at all.
out=$(desktop-file-validate "$usr/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$T/as.log" 2>&1 \
  || { cat "$T/as.log"; fail "appstreamcli validate failed"; }
update-mime-database "$usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
grep -q ":application/x-quillo-alb:\*\.alb" "$usr/share/mime/globs2" || fail "*.alb not in globs2"
grep -qx "StartupWMClass=Quillo" "$usr/share/applications/$id.desktop" \
  || fail "the desktop entry does not name the window class"
grep -q "MimeType=.*application/x-quillo-alb;" "$usr/share/applications/$id.desktop" \
  || fail "the desktop entry does not open album archives"

# The manual's pictures and the AppStream screenshots are the same files, all installed.
shots=$(grep -o 'help/[a-z0-9-]*\.png' "$usr/share/metainfo/$id.metainfo.xml")
[[ -n $shots ]] || fail "the AppStream metadata names no screenshots"
for f in $shots $(sed -n 's/.*<img src="\([^"]*\)".*/help\/\1/p' "$usr"/share/quillo/help/*.html); do
  [[ -s $usr/share/quillo/$f ]] || fail "$f is not installed"
done

# The package's documents: a machine-readable copyright file, a changelog that gzip reads.
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$usr/share/doc/quillo/copyright" || fail "the copyright file is not machine-readable"
zcat "$usr/share/doc/quillo/changelog.gz" | head -1 | grep -q '^quillo (' || fail "no changelog"

# The desktop program answers --help and --version on standard output and ends, with no
# display to open a window on; its manual page is made from the same texts.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
version=$("${nodisplay[@]}" "$usr/bin/quillo" --version) || fail "quillo --version ended with $?"
[[ $version == "quillo $("$usr/bin/quillo-cli" --version)" ]] || fail "quillo --version: $version"
help=$("${nodisplay[@]}" "$usr/bin/quillo" --help) || fail "quillo --help ended with $?"
grep -q '^Usage: quillo' <<<"$help" || fail "quillo --help: $help"
if "$usr/bin/quillo" --version >/dev/full 2>"$T/full.log"; then fail "a failed write ended with 0"; fi
grep -q 'No space left on device' "$T/full.log" || fail "a failed write said: $(cat "$T/full.log")"
qman=$(zcat "$usr/share/man/man1/quillo.1.gz" | sed 's/\\-/-/g')
for option in /S /I:ARCHIVE /U --help --version; do
  grep -qF -- "$option" <<<"$qman" || fail "quillo's manual page lacks $option"
done

# The manual page lists every command that --help names.
man=$(zcat "$usr/share/man/man1/quillo-cli.1.gz" | sed 's/\\-/-/g')
grep -q '^\.TH QUILLO-CLI "1"' <<<"$man" || fail "manual page has no header"
for cmd in $("$usr/bin/quillo-cli" --help | sed -n 's/^  \([a-z][a-z-]*\)\b.*/\1/p'); do
  grep -q "$cmd" <<<"$man" || fail "manual page lacks $cmd"
done

# A user of the installed program, in a sandbox of their own.
export HOME=$T/home XDG_CONFIG_HOME=$T/home/.config XDG_DATA_HOME=$T/home/.local/share
export XDG_CACHE_HOME=$T/home/.cache XDG_RUNTIME_DIR=$T/runtime TMPDIR=$T/tmp
export XDG_DATA_DIRS=$usr/share:/usr/share QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# Templates found under the prefix: a web album is made without naming a templates folder.
cli=$usr/bin/quillo-cli
"$cli" new Trip >/dev/null
"$cli" convert "$usr/share/icons/hicolor/64x64/apps/$id.png" "$T/sunset.jpg"
"$cli" add Trip "$T/sunset.jpg" >/dev/null
"$cli" publish Trip --out "$T/web" >"$T/publish.log" 2>&1 || { cat "$T/publish.log"; fail "publish failed"; }
[[ -n $(find "$T/web" -iname 'index*.htm*') ]] || fail "no web album pages: $(ls -R "$T/web")"
[[ -n $(find "$T/web" -name '*.css') ]] || fail "the template's style sheet was not copied"

# The installed catalogue is found under the prefix: a German system gets German messages.
said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$cli" nosuch 2>&1) || true
grep -qF 'unbekannter Befehl "nosuch"' <<<"$said" || fail "no German from the installed program: $said"

# Per-user registration: none from the installed program, as before from the build folder.
"$usr/bin/quillo" /S || fail "installed quillo /S ended with $?"
[[ ! -e $XDG_DATA_HOME/applications && ! -e $XDG_DATA_HOME/mime ]] \
  || fail "the installed program registered itself: $(find "$XDG_DATA_HOME")"
XDG_DATA_DIRS=/usr/local/share:/usr/share "$build/quillo" /S || fail "build quillo /S ended with $?"
[[ -e $XDG_DATA_HOME/applications/quillo.desktop ]] \
  || fail "the program in its build folder did not register itself"
echo "install_tree: ok"
