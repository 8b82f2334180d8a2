#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quillo's imaging against the vips command-line tools, on the same files in one run.
#
#   bash bench/imaging_bench.sh [BUILD_DIR] [CORPUS_DIR] [RUNS]
#
# CORPUS_DIR (default: QUILLO_BENCH_CORPUS, see bench/bench_paths.sh) is the photo corpus
# (CORPUS_DIR/corpus/p00.jpg .. p59.jpg, 12 and 24 MP JPEG).
# Needs hyperfine and libvips-tools (WITH_BENCH=1 bash scripts/install-deps.sh).
#
# Measured, wall time:
#  - thumbnails: `quillo-cli thumbs --no-cache` (box 128, the two decode workers, PNG out; the
#    shared thumbnail cache left out, so every run decodes) against
#    `vipsthumbnail -s 128x128` (PNG out) over the 60 files split across two processes;
#  - one 12 MP photo: full decode, resize to 1024x768, Gaussian blur (sigma 1), rotation by
#    12.5 degrees onto white and JPEG writing (quality 90), each as a whole command (read, work,
#    write raw pixels) against the vips command doing the same; start-up of each tool, measured
#    on a tiny picture, is taken off both sides.
#  - the same 60 thumbnails of photos tagged "rotate 90" (an EXIF orientation segment added to
#    copies of the corpus) against the untagged ones: the tag may cost at most 5 %;
#  - a quarter turn of a 24 MP JPEG: `quillo-cli rotate --cw` (lossless block moves) against
#    decode + turn + encode in quillo (`quillo-bench op quarter`) and in vips (`vips rot`). The same
#    file is turned again and again, so from the second run on it carries the restart markers
#    our turns write (decoded in two bands at once); the first turn of the camera file (none:
#    decoded in one piece, the turned columns encoded meanwhile) is measured on its own as well.
# Ratios are quillo / vips: below 1 means quillo is faster. Targets: thumbnails <= 1.0, each
# operation <= 1.3, tagged / untagged thumbnails <= 1.05, lossless / re-encoded turn <= 1/3.
set -euo pipefail
BUILD=${1:-build}
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
bench_corpus imaging_bench "${2:-}" || exit 1
CORPUS=$BENCH_CORPUS_DIR
RUNS=${3:-7}
CLI=$(realpath "$BUILD/quillo-cli")
BENCH=$(realpath "$BUILD/quillo-bench")
PHOTO=$CORPUS/corpus/p00.jpg
for f in "$CLI" "$BENCH"; do
  [[ -x $f ]] || { echo "imaging_bench: no $f; build quillo-cli and quillo-bench first" >&2; exit 1; }
done
[[ -e $CORPUS/corpus/p59.jpg ]] || { echo "imaging_bench: no corpus in $CORPUS" >&2; exit 1; }
for tool in hyperfine vips vipsthumbnail; do
  command -v $tool > /dev/null || { echo "imaging_bench: $tool missing (WITH_BENCH=1)" >&2; exit 1; }
done
export VIPS_WARNING=0

ROOT=/dev/shm; [[ -d $ROOT && -w $ROOT ]] || ROOT=${TMPDIR:-/tmp}
T=$(mktemp -d "$ROOT/imaging_bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/qthumbs" "$T/vthumbs" "$T/tagged" "$T/tthumbs"
vips black "$T/tiny.v" 8 8 --bands 3 && vips copy "$T/tiny.v" "$T/tiny.png"

mapfile -t FILES < <(ls "$CORPUS"/corpus/*.jpg | sort)
HALF=$(( ${#FILES[@]} / 2 ))
printf '%s\n' "${FILES[@]:0:HALF}" > "$T/first"
printf '%s\n' "${FILES[@]:HALF}" > "$T/second"
VT="vipsthumbnail -s 128x128 -o $T/vthumbs/%s.png"

# Copies of the corpus that say "turn a quarter clockwise to show" (EXIF orientation 6).
/usr/bin/python3 - "$CORPUS/corpus" "$T/tagged" <<'PY'
import os, struct, sys
src, dst = sys.argv[1:]
tiff = b"MM\0*" + struct.pack(">IH", 8, 1) + struct.pack(">HHIHH", 0x112, 3, 1, 6, 0) + b"\0" * 4
app1 = b"\xff\xe1" + struct.pack(">H", 2 + 6 + len(tiff)) + b"Exif\0\0" + tiff
for name in sorted(os.listdir(src)):
    data = open(os.path.join(src, name), "rb").read()
    at = 2 + (2 + struct.unpack(">H", data[4:6])[0] if data[2:4] == b"\xff\xe0" else 0)
    open(os.path.join(dst, name), "wb").write(data[:at] + app1 + data[at:])
PY
BIG=$(ls "$CORPUS"/corpus/p5*.jpg | sort | tail -1)  # 24 MP
cp "$BIG" "$T/turn.jpg"

bench() { # name, quillo command, vips command
  hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$T/$1.json" \
    -n quillo "$2" -n vips "$3" > /dev/null 2>&1 ||
  hyperfine --style none --warmup 1 --runs "$RUNS" --export-json "$T/$1.json" \
    -n quillo "$2" -n vips "$3" > /dev/null
}

echo "imaging_bench: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each"
bench startup "$BENCH op none $T/tiny.png" "vips avg $T/tiny.png"
hyperfine --style none --warmup 1 --runs "$(( RUNS < 5 ? RUNS : 5 ))" --export-json "$T/thumbs.json" \
  -n quillo "$CLI thumbs $CORPUS/corpus --box 128 --no-cache --out $T/qthumbs" \
  -n vips "xargs $VT < $T/first & xargs $VT < $T/second & wait" > /dev/null
hyperfine --style none --warmup 1 --runs "$(( RUNS < 5 ? RUNS : 5 ))" --export-json "$T/tagged.json" \
  -n untagged "$CLI thumbs $CORPUS/corpus --box 128 --no-cache --out $T/qthumbs" \
  -n tagged "$CLI thumbs $T/tagged --box 128 --no-cache --out $T/tthumbs" > /dev/null
hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$T/turn.json" \
  -n lossless "$CLI rotate --cw $T/turn.jpg" \
  -n reencode "$BENCH op quarter $BIG $T/q90.jpg" \
  -n vips "vips rot $BIG $T/v90.jpg[Q=90] d90" > /dev/null
hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$T/first.json" \
  --prepare "cp $BIG $T/first.jpg" -n first "$CLI rotate --cw $T/first.jpg" > /dev/null
bench decode "$BENCH op decode $PHOTO" "vips avg $PHOTO"
bench resize "$BENCH op resize $PHOTO $T/q.raw" "vips resize $PHOTO $T/v.v 0.256"
bench gauss "$BENCH op gauss $PHOTO $T/q.raw" "vips gaussblur $PHOTO $T/v.v 1.0"
bench rotate "$BENCH op rotate $PHOTO $T/q.raw" "vips rotate $PHOTO $T/v.v 12.5 --background 255"
bench jpeg "$BENCH op jpeg $PHOTO $T/q.jpg" "vips copy $PHOTO $T/v.jpg[Q=90]"

/usr/bin/python3 - "$T" <<'PY'
import json, sys
t = sys.argv[1]
def load(name):
    r = json.load(open(f"{t}/{name}.json"))["results"]
    return {x["command"]: x for x in r}
def cpu(x):
    return x["user"] + x["system"]
start = load("startup")
sq, sv = start["quillo"]["median"], start["vips"]["median"]
cq, cv = cpu(start["quillo"]), cpu(start["vips"])
print(f"start-up (median wall): quillo {sq*1000:.1f} ms, vips {sv*1000:.1f} ms")
print(f"{'job':<26}{'quillo ms':>10}{'vips ms':>10}{'ratio':>7}{'target':>7}   "
      f"{'cpu quillo':>10}{'cpu vips':>10}{'ratio':>7}")
rows = [("thumbs", "60 thumbnails, 2 workers", 1.0, False)] + [
    (n, d, 1.3, True) for n, d in [("decode", "decode 12 MP"), ("resize", "resize to 1024x768"),
                                   ("gauss", "Gaussian blur 1.0"), ("rotate", "rotate 12.5 deg"),
                                   ("jpeg", "JPEG write q90")]]
met = True
for name, label, target, net in rows:
    r = load(name)
    q, v = r["quillo"]["median"], r["vips"]["median"]
    qc, vc = cpu(r["quillo"]), cpu(r["vips"])
    if net:
        q, v, qc, vc = q - sq, v - sv, qc - cq, vc - cv
    ratio = q / v
    ok = ratio <= target
    met &= ok
    print(f"{label:<26}{q*1000:>10.1f}{v*1000:>10.1f}{ratio:>7.2f}{target:>7.1f} "
          f"{'ok' if ok else '--'}{qc*1000:>10.1f}{vc*1000:>10.1f}{qc/vc:>7.2f}")
tagged = {x["command"]: x for x in json.load(open(f"{t}/tagged.json"))["results"]}
ratio = tagged["tagged"]["median"] / tagged["untagged"]["median"]
ok = ratio <= 1.05
met &= ok
print(f"60 thumbnails tagged / untagged: {tagged['tagged']['median']*1000:.0f} / "
      f"{tagged['untagged']['median']*1000:.0f} ms = {ratio:.3f} (target 1.05) {'ok' if ok else '--'}")
turn = {x["command"]: x for x in json.load(open(f"{t}/turn.json"))["results"]}
lossless = turn["lossless"]["median"] - sq
reencode = turn["reencode"]["median"] - sq
vips_turn = turn["vips"]["median"] - sv
ok = lossless * 3 <= reencode
met &= ok
print(f"24 MP quarter turn: lossless {lossless*1000:.0f} ms, decode+turn+encode "
      f"{reencode*1000:.0f} ms ({reencode/lossless:.1f}x, target 3x) {'ok' if ok else '--'}, "
      f"vips rot {vips_turn*1000:.0f} ms")
print(f"  cpu: lossless {(cpu(turn['lossless']) - cq)*1000:.0f} ms, decode+turn+encode "
      f"{(cpu(turn['reencode']) - cq)*1000:.0f} ms, vips {(cpu(turn['vips']) - cv)*1000:.0f} ms")
first = json.load(open(f"{t}/first.json"))["results"][0]["median"] - sq
print(f"  first turn of the camera file (no restart markers): lossless {first*1000:.0f} ms "
      f"({reencode/first:.1f}x)")
print("wall-time targets: " + ("all met" if met else "some missed"))
PY
