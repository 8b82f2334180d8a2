#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Thumbnails of today's photo formats against the libraries' own tools, on the same files in one
# run (wall time, hyperfine: the median of RUNS after a warm-up; the machine's load is printed).
#
#   bash bench/photo_formats_bench.sh [BUILD_DIR] [CORPUS_DIR] [COUNT] [RUNS]
#
# CORPUS_DIR is the photo corpus (CORPUS_DIR/corpus/p00.jpg ..., 12 MP JPEG); COUNT of its
# 12 MP photos (default 12) become
#  - HEIC photos as phones write them (heif-enc, quality 80, with a 320-pixel thumbnail item):
#    `quillo-cli thumbs --no-cache --box 128` (the two decode workers, PNG out) against
#    `heif-thumbnailer -s 128` (PNG out) over the same files in two processes. Target <= 1.5.
#  - camera raw files (DNG from build/bench/raw_photo_maker: the 12 MP sensor picture behind a
#    1000-pixel JPEG preview): `quillo-cli thumbs` (thumbnails made, not written: the peer only
#    copies the preview's bytes out) against extracting the previews with LibRaw's own tool,
#    `simple_dcraw -e`, in two processes. Target <= 1.2.
# quillo-cli's own start-up (thumbs of an empty folder) is printed too, and each ratio again
# with it taken off quillo's side (the peers start once per file).
# Needs hyperfine, heif-enc, heif-thumbnailer and simple_dcraw (WITH_BENCH=1 bash
# scripts/install-deps.sh) and `cmake --build BUILD_DIR --target quillo-cli raw_photo_maker`.
set -euo pipefail
BUILD=${1:-build}
CORPUS=${2:-/tmp/imgbench}
COUNT=${3:-12}
RUNS=${4:-5}
CLI=$(realpath "$BUILD/quillo-cli")
MAKER=$(realpath "$BUILD/bench/raw_photo_maker")
[[ -x $CLI && -x $MAKER ]] || { echo "photo_formats_bench: build quillo-cli and raw_photo_maker" >&2; exit 1; }
for tool in hyperfine heif-enc heif-thumbnailer simple_dcraw; do
  command -v $tool > /dev/null || { echo "photo_formats_bench: $tool missing (WITH_BENCH=1)" >&2; exit 1; }
done
photos=($(ls "$CORPUS"/corpus/p??.jpg | head -48 | head -"$COUNT"))
(( ${#photos[@]} == COUNT )) || { echo "photo_formats_bench: no corpus in $CORPUS" >&2; exit 1; }

ROOT=/dev/shm; [[ -d $ROOT && -w $ROOT ]] || ROOT=${TMPDIR:-/tmp}
T=$(mktemp -d "$ROOT/photo_formats_bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/heic" "$T/raw" "$T/out" "$T/empty"
printf '%s\n' "${photos[@]}" | xargs -P 2 -I{} sh -c \
  'heif-enc -q 80 -t 320 -o "$1/heic/$(basename "$2" .jpg).heic" "$2" > /dev/null' _ "$T" {}
"$MAKER" "$T/raw" "${photos[@]}"
du -sh "$T/heic" "$T/raw"

export QT_QPA_PLATFORM=offscreen HOME=$T/home XDG_CONFIG_HOME=$T/home/.config
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
json=$T/result.json
hyperfine --warmup 1 --runs "$RUNS" --export-json "$json" \
  -n heic-quillo "'$CLI' thumbs '$T/heic' --box 128 --no-cache --out '$T/out/q'" \
  -n heic-heif-thumbnailer \
     "ls '$T'/heic/*.heic | xargs -P 2 -I{} heif-thumbnailer -s 128 {} {}.png" \
  -n raw-quillo "'$CLI' thumbs '$T/raw' --box 128 --no-cache" \
  -n quillo-start "'$CLI' thumbs '$T/empty' --box 128 --no-cache" \
  -n raw-simple_dcraw "ls '$T'/raw/*.dng | xargs -P 2 -n 1 simple_dcraw -e" >&2
python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print("load after:", " ".join(open("/proc/loadavg").read().split()[:3]))
for ours, peer, target in (("heic-quillo", "heic-heif-thumbnailer", 1.5),
                           ("raw-quillo", "raw-simple_dcraw", 1.2)):
    ratio = r[ours] / r[peer]
    work = (r[ours] - r["quillo-start"]) / r[peer]
    print(f"{ours}: {r[ours]*1000:.0f} ms, {peer}: {r[peer]*1000:.0f} ms, "
          f"ratio {ratio:.2f} (target <= {target}) {'ok' if ratio <= target else 'MISSED'}; "
          f"without quillo-cli's start-up ({r['quillo-start']*1000:.0f} ms) {work:.2f}")
PY
