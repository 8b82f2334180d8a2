#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, running and testing Quillo needs.
# Idempotent: only missing packages are fetched. Waits for the dpkg lock instead of failing.
#   bash scripts/install-deps.sh            build + run + tests
#   WITH_BENCH=1 bash scripts/install-deps.sh   adds the tools the benchmarks compare against
set -euo pipefail

pkgs=(
  # toolchain
  g++ make cmake pkg-config ccache clang-format-14
  # the second compiler of the build gates, and its sanitizer and libFuzzer runtimes
  clang-14 libclang-rt-14-dev
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  # the catalogues: lupdate and lrelease, their CMake support, and Qt's own translations
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # libraries
  zlib1g-dev libturbojpeg0-dev libjpeg62-turbo-dev libmagick++-dev libpugixml-dev libcurl4-openssl-dev
  libburn-dev libisofs-dev libsane-dev libsane1 libsecret-1-dev libsodium-dev libxcb1-dev libexiv2-dev libtiff-dev
  libpng-dev libvips-dev libheif-dev libjxl-dev libraw-dev
  libgtest-dev libgmock-dev
  # fonts so that text renders headless
  fonts-dejavu-core
  # test peers and desktop integration
  python3 python3-aiosmtpd openssl sane-utils xorriso libtiff-tools xvfb xauth x11-utils xdotool openbox
  imagemagick poppler-utils xdg-utils desktop-file-utils shared-mime-info libfile-mimeinfo-perl
  dbus-daemon libglib2.0-bin gsettings-desktop-schemas dconf-gsettings-backend
  chromium
  # install rules and the Debian package: icons, manual page, validators, dpkg-shlibdeps, the
  # package's checks (lintian; debootstrap makes the fresh system of scripts/check-package.sh)
  librsvg2-bin help2man appstream dpkg-dev lintian debootstrap
)
# Node.js and npm for the web album page audit (Lighthouse, below); a Node.js that brings its
# own npm is kept.
command -v npm >/dev/null || pkgs+=(nodejs npm)
if [[ "${WITH_BENCH:-0}" == 1 ]]; then
  pkgs+=(libvips-tools hyperfine time pigz heif-thumbnailer libraw-bin)
fi

# Lighthouse for the web album page audit (tests/webalbum/browser_test.cpp), at the versions
# tests/webalbum/page-audit/package-lock.json pins, into QUILLO_TEST_TOOLS (default
# /opt/quillo-test-tools) where the test looks; done again only when the lock file changed.
install_page_audit() {
  local lock tools sudo=""
  lock="$(cd "$(dirname "$0")/.." && pwd)/tests/webalbum/page-audit"
  tools=${QUILLO_TEST_TOOLS:-/opt/quillo-test-tools}
  if cmp -s "$lock/package-lock.json" "$tools/package-lock.json" &&
     [[ -f $tools/node_modules/lighthouse/package.json ]]; then
    return
  fi
  if [[ $(id -u) != 0 ]]; then sudo=sudo; fi
  $sudo mkdir -p "$tools"
  $sudo cp "$lock/package.json" "$lock/package-lock.json" "$tools/"
  $sudo npm ci --prefix "$tools" --no-audit --no-fund --loglevel=error >/dev/null
  echo "install-deps: Lighthouse installed in $tools"
}

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#pkgs[@]} packages present"
  install_page_audit
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
SUDO=""
if [[ $(id -u) != 0 ]]; then SUDO=sudo; fi
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
  --no-install-recommends "${missing[@]}"
install_page_audit
