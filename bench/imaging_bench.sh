#!/usr/bin/env bash
# Quillo's imaging against the vips command-line tools, on the same files in one run.
#
#   bash bench/imaging_bench.sh [BUILD_DIR] [CORPUS_DIR] [RUNS]
#
# CORPUS_DIR is the photo corpus (CORPUS_DIR/corpus/p00.jpg .. p59.jpg, 12 and 24 MP JPEG).
# Needs hyperfine and libvips-tools (WITH_BENCH=1 bash scripts/install-deps.sh).
#
# Measured, wall time:
#  - thumbnails: `quillo-cli thumbs` (box 128, the two decode workers, PNG out) against
#    `vipsthumbnail -s 128x128` (PNG out) over the 60 files split across two processes;
#  - one 12 MP photo: full decode, resize to 1024x768, Gaussian blur (sigma 1), rotation by
#    12.5 degrees onto white and JPEG writing (quality 90), each as a whole command (read, work,
#    write raw pixels) against the vips command doing the same; start-up of each tool, measured
#    on a tiny picture, is taken off both sides.
# Ratios are quillo / vips: below 1 means quillo is faster. Targets: thumbnails <= 1.0, each
# operation <= 1.3.
set -euo pipefail
BUILD=${1:-build}
CORPUS=${2:-/tmp/imgbench}
RUNS=${3:-7}
CLI=$(realpath "$BUILD/quillo-cli")
PHOTO=$CORPUS/corpus/p00.jpg
[[ -x $CLI ]] || { echo "imaging_bench: no $CLI; build quillo-cli first" >&2; exit 1; }
[[ -e $CORPUS/corpus/p59.jpg ]] || { echo "imaging_bench: no corpus in $CORPUS" >&2; exit 1; }
for tool in hyperfine vips vipsthumbnail; do
  command -v $tool > /dev/null || { echo "imaging_bench: $tool missing (WITH_BENCH=1)" >&2; exit 1; }
done
export VIPS_WARNING=0

ROOT=/dev/shm; [[ -d $ROOT && -w $ROOT ]] || ROOT=${TMPDIR:-/tmp}
T=$(mktemp -d "$ROOT/imaging_bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/qthumbs" "$T/vthumbs"
vips black "$T/tiny.v" 8 8 --bands 3 && vips copy "$T/tiny.v" "$T/tiny.png"

mapfile -t FILES < <(ls "$CORPUS"/corpus/*.jpg | sort)
HALF=$(( ${#FILES[@]} / 2 ))
printf '%s\n' "${FILES[@]:0:HALF}" > "$T/first"
printf '%s\n' "${FILES[@]:HALF}" > "$T/second"
VT="vipsthumbnail -s 128x128 -o $T/vthumbs/%s.png"

bench() { # name, quillo command, vips command
  hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$T/$1.json" \
    -n quillo "$2" -n vips "$3" > /dev/null 2>&1 ||
  hyperfine --style none --warmup 1 --runs "$RUNS" --export-json "$T/$1.json" \
    -n quillo "$2" -n vips "$3" > /dev/null
}

echo "imaging_bench: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each"
bench startup "$CLI bench-op none $T/tiny.png" "vips avg $T/tiny.png"
hyperfine --style none --warmup 1 --runs "$(( RUNS < 5 ? RUNS : 5 ))" --export-json "$T/thumbs.json" \
  -n quillo "$CLI thumbs $CORPUS/corpus --box 128 --out $T/qthumbs" \
  -n vips "xargs $VT < $T/first & xargs $VT < $T/second & wait" > /dev/null
bench decode "$CLI bench-op decode $PHOTO" "vips avg $PHOTO"
bench resize "$CLI bench-op resize $PHOTO $T/q.raw" "vips resize $PHOTO $T/v.v 0.256"
bench gauss "$CLI bench-op gauss $PHOTO $T/q.raw" "vips gaussblur $PHOTO $T/v.v 1.0"
bench rotate "$CLI bench-op rotate $PHOTO $T/q.raw" "vips rotate $PHOTO $T/v.v 12.5 --background 255"
bench jpeg "$CLI bench-op jpeg $PHOTO $T/q.jpg" "vips copy $PHOTO $T/v.jpg[Q=90]"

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
print("wall-time targets: " + ("all met" if met else "some missed"))
PY
