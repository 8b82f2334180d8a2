#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opening the album collection (LoadAlbums over 500 albums of 80 pictures each) against merely
# reading all their album files, in one process. Target: ratio <= 3. Picture objects are made
# when an album is first shown; the time to make all of them is printed for the record.
#   bash bench/album_load_bench.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d /tmp/album-load-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" -j2 --target quillo-bench >/dev/null
"$build/quillo-bench" load-albums "$work/root" --make 500,80 --runs 9
