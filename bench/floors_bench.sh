#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quillo's long jobs against the codec libraries' own floor, both sides on the same input in one
# run, median of RUNS (3) runs each after one warm-up run; the ratios are quillo / floor (lower
# is better):
#  - web album of the 60 photos at 1024x768 ("quillo-cli publish", 120x90 thumbnails) against
#    TurboJPEG decoding each photo at the DCT scale covering 1024x768 (floor_decode_scaled);
#  - Gray Scale of the 60 photos in place ("quillo-cli filter grayscale") against TurboJPEG full
#    decode + encode at quality 90 (floor_decode_encode), and against
#    `mogrify -colorspace Gray -quality 90`;
#  - thumbnails 128 ("quillo-cli thumbs --no-cache", PNG out) against TurboJPEG decoding at the
#    covering scale of 128 and against `vipsthumbnail -s 128x128` (PNG out);
#  - album archive export against `tar | pigz -6`, import against `gzip -dc | tar x`.
# Every floor runs as two processes, each on half of the files, as quillo runs two workers.
# mogrify, vipsthumbnail and pigz are left out when not installed.
#   bash bench/floors_bench.sh [BUILD_DIR] [CORPUS_DIR]     (default build/; RUNS=3)
# BEFORE=PATH names an earlier quillo-cli that runs beside it in each job ("before" rows), so a
# change is measured against the same floors in the same run. JOBS="publish gray" limits the
# run to those jobs (publish gray thumbs export import; import needs export).
# Needs quillo-cli, floor_decode_scaled and floor_decode_encode built in BUILD_DIR, hyperfine,
# and the photo corpus of QUILLO_BENCH_CORPUS (see bench/bench_paths.sh).
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-3}
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bench_template.sh"
bench_corpus floors_bench "${2:-}" || exit 1
corpus=$BENCH_CORPUS_DIR/corpus
cli=$build/quillo-cli
scaled=$build/bench/floor_decode_scaled
decenc=$build/bench/floor_decode_encode
for f in "$cli" "$scaled" "$decenc"; do
  [[ -x $f ]] || { echo "floors_bench: no $f (build quillo-cli floor_decode_scaled floor_decode_encode)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "floors_bench: hyperfine missing (WITH_BENCH=1 bash scripts/install-deps.sh)" >&2; exit 1; }
has() { command -v "$1" >/dev/null; }

root=/dev/shm; [[ -d $root && -w $root ]] || root=${TMPDIR:-/tmp}
work=$(mktemp -d "$root/floors-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DOCUMENTS_DIR=$work/home/Documents
export VIPS_WARNING=0 VIPS_CONCURRENCY=1 MAGICK_THREAD_LIMIT=1
mkdir -p "$HOME/Documents"
albums="$HOME/Documents/My Albums"

# two CMD... : CMD followed by each half of the 60 photos of FOLDER (given as $FOLDER in CMD),
# as two processes at once; fails when either fails.
cat > "$work/two" <<'SH'
#!/usr/bin/env bash
folder=$1; shift
files=("$folder"/p??.jpg)
half=$(( ${#files[@]} / 2 ))
"$@" "${files[@]:0:half}" & first=$!
"$@" "${files[@]:half}" & second=$!
wait $first && wait $second
SH
chmod +x "$work/two"
two=$work/two

# The album of the 60 photos, and its template.
"$cli" new Bench >/dev/null
"$cli" add Bench "$corpus"/p??.jpg >/dev/null
bench_template "$work/templates"

jobs=" ${JOBS:-publish gray thumbs export import} "
before=${BEFORE:+$(realpath "$BEFORE")}
hf() { # NAME, then hyperfine's options and commands
  local name=$1; shift
  [[ $jobs == *" $name "* ]] || return 0
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$work/$name.json" "$@" >/dev/null
}
echo "floors_bench: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) before, $runs runs each"

hf publish --prepare "rm -rf '$work/out'" \
  -n quillo "'$cli' publish Bench --out '$work/out' --templates-root '$work/templates' --resize 1024x768 --keep-proportions" \
  -n floor "'$two' '$corpus' '$scaled' 1024x768" \
  ${before:+-n before "'$before' publish Bench --out '$work/out' --templates-root '$work/templates' --resize 1024x768 --keep-proportions"}

gray=$work/gray
mkdir -p "$work/floorout"
peers=(-n floor "'$two' '$gray' '$decenc' '$work/floorout'")
[[ -n $before ]] && peers+=(-n before "'$before' filter grayscale '$gray'/p??.jpg")
has mogrify && peers+=(-n mogrify "'$two' '$gray' mogrify -colorspace Gray -quality 90")
hf gray --prepare "rm -rf '$gray'; cp -r '$corpus' '$gray'" \
  -n quillo "'$cli' filter grayscale '$gray'/p??.jpg" "${peers[@]}"

mkdir -p "$work/qthumbs" "$work/vthumbs"
peers=(-n floor "'$two' '$corpus' '$scaled' 128")
[[ -n $before ]] && peers+=(-n before "'$before' thumbs '$corpus' --box 128 --no-cache --out '$work/qthumbs'")
has vipsthumbnail && peers+=(-n vipsthumbnail "'$two' '$corpus' vipsthumbnail -s 128x128 -o '$work/vthumbs/%s.png'")
hf thumbs -n quillo "'$cli' thumbs '$corpus' --box 128 --no-cache --out '$work/qthumbs'" "${peers[@]}"

peers=(-n gzip "tar -C '$albums' -cf - Bench | gzip -6 > '$work/bench.tar.gz'")
has pigz && peers+=(-n pigz "tar -C '$albums' -cf - Bench | pigz -6 > '$work/pigz.tar.gz'")
[[ -n $before ]] && peers+=(-n before "'$before' export Bench '$work/before.alb'")
hf export -n quillo "'$cli' export Bench '$work/bench.alb'" "${peers[@]}"

import_home=$work/import
hf import --prepare "rm -rf '$import_home/Documents/My Albums/Bench' '$work/untar'; mkdir -p '$work/untar'" \
  -n quillo "HOME='$import_home' XDG_CONFIG_HOME='$import_home/.config' XDG_DOCUMENTS_DIR='$import_home/Documents' '$cli' import '$work/bench.alb'" \
  -n floor "gzip -dc '$work/bench.tar.gz' | tar -C '$work/untar' -xf -" \
  ${before:+-n before "HOME='$import_home' XDG_CONFIG_HOME='$import_home/.config' XDG_DOCUMENTS_DIR='$import_home/Documents' '$before' import '$work/bench.alb'"}
echo "floors_bench: load $(cut -d' ' -f1-3 /proc/loadavg) after"

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
def load(name):
    if not os.path.exists(f"{work}/{name}.json"):
        return {}
    return {x["command"]: x["median"] for x in json.load(open(f"{work}/{name}.json"))["results"]}
rows = [("publish", "floor", "web album 1024x768 / TurboJPEG covering-scale decode", 1.10),
        ("gray", "floor", "Gray Scale / TurboJPEG decode + encode q90", 1.15),
        ("gray", "mogrify", "Gray Scale / mogrify -colorspace Gray -quality 90", 0.30),
        ("thumbs", "floor", "thumbnails 128 / TurboJPEG covering-scale decode", None),
        ("thumbs", "vipsthumbnail", "thumbnails 128 / vipsthumbnail", 0.65),
        ("export", "pigz", "archive export / tar | pigz -6", 0.80),
        ("export", "gzip", "archive export / tar | gzip -6", None),
        ("import", "floor", "archive import / gzip -dc | tar x", 0.50)]
print(f"{'job / floor':<56}{'quillo s':>9}{'floor s':>9}{'ratio':>7}{'goal':>7}")
for job, peer, label, goal in rows:
    r = load(job)
    if peer not in r:
        continue
    q, f = r["quillo"], r[peer]
    g = f"{goal:.2f}" if goal else "-"
    print(f"{label:<56}{q:>9.2f}{f:>9.2f}{q / f:>7.2f}{g:>7}")
    if "before" in r:
        b = r["before"]
        print(f"{'  before':<56}{b:>9.2f}{f:>9.2f}{b / f:>7.2f}{'':>7}")
PY
