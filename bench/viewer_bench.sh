#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The image viewer's display and the batch Gray Scale filter against public tools, in one run.
#
#   bash bench/viewer_bench.sh [BUILD_DIR] [CORPUS_DIR] [RUNS]
#
# CORPUS_DIR (default: QUILLO_BENCH_CORPUS, see bench/bench_paths.sh) is the photo corpus
# (corpus/p00.jpg .. p59.jpg; p48..p59 are 24 MP). Needs ImageMagick (mogrify) and libvips-tools (vips); build the targets
# viewer_bench and quillo-cli first.
#
# Measured, wall time:
#  - build/viewer_bench on two 24 MP photos (see bench/viewer_bench.cpp for its figures);
#  - Gray Scale of the 60 photos in place: `quillo-cli filter grayscale` (its two decode
#    workers, one process) against `mogrify -colorspace Gray -quality 90` and against
#    `vips colourspace b-w` + JPEG save at Q90, each over the files split across two processes.
#    Every run starts from a fresh copy of the corpus (the copy is not timed).
# Ratios are quillo / tool: targets <= 0.5 against mogrify, <= 1.3 against vips.
set -euo pipefail
BUILD=${1:-build}
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
bench_corpus viewer_bench "${2:-}" || exit 1
CORPUS=$BENCH_CORPUS_DIR
RUNS=${3:-3}
CLI=$(realpath "$BUILD/quillo-cli")
VB=$(realpath "$BUILD/viewer_bench")
for f in "$CLI" "$VB"; do [[ -x $f ]] || { echo "viewer_bench: no $f; build it first" >&2; exit 1; }; done
[[ -e $CORPUS/corpus/p59.jpg ]] || { echo "viewer_bench: no corpus in $CORPUS" >&2; exit 1; }
for tool in mogrify vips; do
  command -v $tool > /dev/null || { echo "viewer_bench: $tool missing" >&2; exit 1; }
done
export VIPS_WARNING=0

echo "viewer_bench: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$VB" "$CORPUS/corpus/p48.jpg" "$CORPUS/corpus/p49.jpg" "$RUNS"

ROOT=/dev/shm; [[ -d $ROOT && -w $ROOT ]] || ROOT=${TMPDIR:-/tmp}
T=$(mktemp -d "$ROOT/viewer_bench.XXXXXX")
trap 'rm -rf "$T"' EXIT

vipsgray() { for f in "$@"; do vips colourspace "$f" "$f.v" b-w && vips copy "$f.v" "$f[Q=90]" && rm "$f.v"; done; }
export -f vipsgray

run() { # name, command over the file list "$T/w/*.jpg"; prints the best wall time in seconds
  local best=999999
  for ((r = 0; r < RUNS; r++)); do
    rm -rf "$T/w"; cp -r "$CORPUS/corpus" "$T/w"; sync
    mapfile -t files < <(ls "$T"/w/p*.jpg | sort)
    local half=$(( ${#files[@]} / 2 ))
    local s=$(date +%s.%N)
    case $1 in
      quillo) "$CLI" filter grayscale "${files[@]}" ;;
      mogrify) mogrify -colorspace Gray -quality 90 "${files[@]:0:half}" &
               mogrify -colorspace Gray -quality 90 "${files[@]:half}"; wait ;;
      vips) bash -c 'vipsgray "$@"' _ "${files[@]:0:half}" &
            bash -c 'vipsgray "$@"' _ "${files[@]:half}"; wait ;;
    esac
    local e=$(date +%s.%N)
    best=$(echo "$e - $s" | bc -l | awk -v b="$best" '{ print ($1 < b) ? $1 : b }')
  done
  echo "$best"
}
q=$(run quillo); m=$(run mogrify); v=$(run vips)
printf '  Gray Scale, 60 photos:  quillo %.2f s   mogrify x2 %.2f s (ratio %.2f, target <= 0.5)   vips x2 %.2f s (ratio %.2f, target <= 1.3)\n' \
  "$q" "$m" "$(echo "$q / $m" | bc -l)" "$v" "$(echo "$q / $v" | bc -l)"
