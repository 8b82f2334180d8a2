#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Web album publishing speed: "quillo-cli publish" of 60 photos of 12 MP with
# --resize 1024x768 --keep-proportions (120x90 thumbnails), against the picture work alone done by
# libvips: vipsthumbnail for the thumbnails and "vips thumbnail" for the photos, the two running
# side by side (we use two workers too), each on one thread.
# Then re-publishing: the same album published again into the same folder after one of its texts
# changed (the album's description: like a caption, it changes pages only), against the first
# publish into an empty folder.
#   bash bench/webalbum_bench.sh [BUILD_DIR]   (default: build)
# Needs: the photo corpus of QUILLO_BENCH_CORPUS (see bench/bench_paths.sh), hyperfine,
# libvips-tools.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$(realpath "$build/quillo-cli")
runs=${RUNS:-3}
for tool in hyperfine vipsthumbnail vips; do
  command -v "$tool" >/dev/null || { echo "webalbum_bench: $tool missing (WITH_BENCH=1 bash scripts/install-deps.sh)" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bench_template.sh"
bench_corpus webalbum_bench || exit 1
corpus=$BENCH_CORPUS_DIR/corpus

work=$(mktemp -d /tmp/webalbum-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DOCUMENTS_DIR=$work/home/Documents
mkdir -p "$HOME/Documents"

# An album of the 60 photos, and a template with the default 120x90 thumbnail box.
"$cli" new Bench >/dev/null
"$cli" add Bench "$corpus"/p??.jpg >/dev/null
bench_template "$work/templates"

out=$work/out
sources=$(ls "$corpus"/p??.jpg)
cat > "$work/vips.sh" <<SH
#!/usr/bin/env bash
set -e
export VIPS_CONCURRENCY=1
mkdir -p "$out/ThumbNails" "$out/Photos"
vipsthumbnail -s 120x90 -o "$out/ThumbNails/thumb_%s.jpg[Q=90]" $(echo $sources) &
for f in $(echo $sources); do
  vips thumbnail "\$f" "$out/Photos/photo_\$(basename "\$f")[Q=90]" 1024 --height 768
done
wait
SH
chmod +x "$work/vips.sh"

hyperfine --runs "$runs" --warmup 1 --export-json "$work/result.json" \
  --prepare "rm -rf '$out'" \
  -n quillo "'$cli' publish Bench --out '$out' --templates-root '$work/templates' --resize 1024x768 --keep-proportions" \
  -n vips "'$work/vips.sh'"

python3 - "$work/result.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
q, v = r["quillo"]["mean"], r["vips"]["mean"]
print(f"quillo publish: {q:.2f} s   vips lower bound: {v:.2f} s   ratio: {q / v:.2f} (target <= 1.30)")
PY

# Re-publishing after a text change: pages are rewritten, photos and thumbnails kept.
python3 - "$cli" "$work" "$runs" <<'PY'
import shutil, subprocess, sys, time
cli, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
out = work + "/again"
publish = [cli, "publish", "Bench", "--out", out, "--templates-root", work + "/templates",
           "--resize", "1024x768", "--keep-proportions"]
def timed(args):
    start = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start
first, again = [], []
for run in range(runs):
    shutil.rmtree(out, ignore_errors=True)
    first.append(timed(publish))
    subprocess.run([cli, "set", "Bench", "--description", f"Changed text {run}"], check=True,
                   stdout=subprocess.DEVNULL)
    again.append(timed(publish))
f, a = sum(first) / runs, sum(again) / runs
print(f"first publish: {f:.2f} s   re-publish after a text change: {a:.3f} s   "
      f"ratio: {a / f:.3f} (target <= 0.10)")
PY
