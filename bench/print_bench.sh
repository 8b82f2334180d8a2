#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing to PDF against public tools on the same photos, in one run.
#
#   bash bench/print_bench.sh [BUILD_DIR] [CORPUS_DIR] [RUNS]
#
# CORPUS_DIR (default: QUILLO_BENCH_CORPUS, see bench/bench_paths.sh) is the photo corpus
# (CORPUS_DIR/corpus/p00.jpg .. p59.jpg, 12 and 24 MP JPEG). Build quillo-cli and print_bench_decode first:
#   cmake --build build -j2 --target quillo-cli print_bench_decode
#
# Measured, wall time, best of RUNS:
#  - contact sheet: `quillo-cli print --layout contact` (A4, 5 x 8 one-inch cells a page, 2
#    pages for 60 photos, 300 dpi) against ImageMagick `montage` making the same 5 x 8 sheets of 300-pixel
#    tiles at 300 dpi. Debian's ImageMagick policy forbids writing PDF, so montage writes its
#    pages as JPEG (quality 94, as the PDF's pictures): the same pixels without the few
#    kilobytes of PDF wrapping. It runs with the jpeg:size hint that lets it decode at a
#    reduced scale (its fastest form; without it, Debian's resource policy stops montage
#    before it has read 60 full-size photos);
#  - one picture per page: `quillo-cli print` (fitted to A4 at 300 dpi, 60 pages) against
#    decoding the same 60 photos at full size with TurboJPEG on two threads.
# Ratios are quillo / other: below 1 means quillo is faster. Targets: contact sheet <= 1.0,
# one per page <= 1.5.
set -euo pipefail
BUILD=${1:-build}
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
bench_corpus print_bench "${2:-}" || exit 1
CORPUS=$BENCH_CORPUS_DIR
RUNS=${3:-3}
CLI=$(realpath "$BUILD/quillo-cli")
DECODE=$(realpath "$BUILD/bench/print_bench_decode" 2>/dev/null || true)
[[ -x $CLI ]] || { echo "print_bench: no $CLI; build quillo-cli first" >&2; exit 1; }
[[ -x $DECODE ]] || { echo "print_bench: build print_bench_decode first" >&2; exit 1; }
compgen -G "$CORPUS/corpus/*.jpg" > /dev/null || { echo "print_bench: no corpus in $CORPUS" >&2; exit 1; }
command -v montage > /dev/null || { echo "print_bench: montage missing (imagemagick)" >&2; exit 1; }

ROOT=/dev/shm; [[ -d $ROOT && -w $ROOT ]] || ROOT=${TMPDIR:-/tmp}
T=$(mktemp -d "$ROOT/print_bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
export HOME=$T/home XDG_CONFIG_HOME=$T/cfg XDG_CACHE_HOME=$T/cache QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
mapfile -t FILES < <(ls "$CORPUS"/corpus/*.jpg | sort)
"$CLI" new Bench > /dev/null
"$CLI" add Bench "${FILES[@]}" > /dev/null
ALBUM=("$HOME/Documents/My Albums/Bench/"*.jpg)

# Best wall time in ms of RUNS runs of a command.
best() {
  local b=999999999 s e ms
  for ((i = 0; i < RUNS; ++i)); do
    s=$(date +%s%N); "$@" > /dev/null 2>&1 || { echo "print_bench: failed: $*" >&2; exit 1; }
    e=$(date +%s%N); ms=$(( (e - s) / 1000000 )); (( ms < b )) && b=$ms
  done
  echo $b
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

montage_sheet() {
  montage "$@" "${ALBUM[@]}" -tile 5x8 -geometry 300x300+62+62 -density 300 -units PixelsPerInch \
    -quality 94 "$T/sheet-%d.jpg"
}
q_contact=$(best "$CLI" print Bench --pdf "$T/contact.pdf" --layout contact --dpi 300)
m_hint=$(best montage_sheet -define jpeg:size=600x600)
q_one=$(best "$CLI" print Bench --pdf "$T/one.pdf" --dpi 300)
decode=$(best "$DECODE" 2 "${ALBUM[@]}")
# The decode helper prints its own time without process start; take the smallest printed one.
decode_in=999999999
for ((i = 0; i < RUNS; ++i)); do ms=$("$DECODE" 2 "${ALBUM[@]}"); (( ms < decode_in )) && decode_in=$ms; done

echo "photos: ${#ALBUM[@]}, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "contact sheet PDF ($(pdfinfo "$T/contact.pdf" | awk '/^Pages:/ { print $2 }') pages): quillo ${q_contact} ms; montage with jpeg:size ${m_hint} ms (ratio $(ratio "$q_contact" "$m_hint"))"
echo "one per page PDF (300 dpi):    quillo ${q_one} ms; TurboJPEG full decode on 2 threads ${decode} ms with process start, ${decode_in} ms without (ratio $(ratio "$q_one" "$decode"), $(ratio "$q_one" "$decode_in"))"
pdfinfo "$T/one.pdf" | grep -E "^(Pages|Page size)"
pdfimages -list "$T/one.pdf" | sed -n '3p;$p'
ls -l "$T/contact.pdf" "$T/one.pdf" | awk '{ print $5, $9 }'
