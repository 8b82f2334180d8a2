#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: build-package/package/quillo_<version>_<arch>.deb.
#   bash scripts/package.sh [--no-deps]
# Installs what is missing (scripts/install-deps.sh), builds the programs and their desktop files
# in build-package/ (prefix /usr), and lets CPack write the package; Depends come from the
# linked libraries (dpkg-shlibdeps) and name the ones opened at run time (cmake/Install.cmake).
# Then the package is unpacked into a temporary root and its quillo-cli is run from there, and
# lintian checks it. scripts/check-package.sh installs it into a fresh system. Install it with: apt install ./build-package/package/quillo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-package; deps=1
for a in "$@"; do
  case "$a" in
    --no-deps) deps=0 ;;
    *) echo "package.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
if ((deps)); then bash scripts/install-deps.sh; fi

cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DQUILLO_TESTS=OFF > "$dir.configure.log" 2>&1 \
  || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target quillo quillo-cli quillo_data quillo_desktop_files
rm -f "$dir"/package/quillo_*.deb
(cd "$dir" && cpack -G DEB --config CPackConfig.cmake > cpack.log 2>&1) \
  || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/package/quillo_*.deb)

# The package on its own: unpacked into a throw-away root, its command line runs and its
# control file names the libraries it needs.
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
dpkg-deb -x "$deb" "$T/root"
for lib in libqt6core6 libqt6svg6 qt6-image-formats-plugins libmagickcore-6.q16-6-extra libcurl4 \
           libsane1 libvips42 libheif1 libjxl0.7 libraw20; do
  dpkg-deb -f "$deb" Depends | grep -q "$lib" || { echo "package.sh: $deb does not depend on $lib" >&2; exit 1; }
done
[[ $(dpkg-deb -c "$deb" | grep -c -E '/DEBIAN/|postinst|preinst|postrm|prerm') == 0 ]] \
  || { echo "package.sh: $deb carries maintainer scripts" >&2; exit 1; }
[[ $(QT_QPA_PLATFORM=offscreen "$T/root/usr/bin/quillo-cli" --version) == "$(dpkg-deb -f "$deb" Version)" ]] \
  || { echo "package.sh: the packaged quillo-cli does not run" >&2; exit 1; }
# lintian: no error and no warning. The informational tags that stay, and why:
#   binary-has-unneeded-section, hardening-no-bindnow, hardening-no-fortify-functions: the
#     programs are built with the project's own compiler flags, not dpkg-buildflags;
#   package-contains-documentation-outside-usr-share-doc: the manual under /usr/share/quillo/help
#     is program data, opened from the Help menu through the install layout;
#   spelling-error-in-binary: the program's own texts, kept as they stand.
lint=$(lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges') \
  || { echo "$lint" >&2; echo "package.sh: lintian finds errors or warnings in $deb" >&2; exit 1; }
echo "package.sh: $deb"
