#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Burning the web album of 60 photos (12 MP, resized to 1024x768 by "quillo-cli publish") to a
# libburn stdio: image, against xorriso -as mkisofs -J -R of the same folder, in one run.
#   bash bench/burn_bench.sh [BUILD_DIR]     (default build/; needs quillo-cli, hyperfine, xorriso)
# The photos: QUILLO_BENCH_CORPUS (see bench/bench_paths.sh).
# Target: <= 1.2 x xorriso.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
cli="$build/quillo-cli"
command -v hyperfine >/dev/null || { echo "burn_bench: WITH_BENCH=1 bash scripts/install-deps.sh" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
bench_corpus burn_bench || exit 1
corpus=$BENCH_CORPUS_DIR/corpus
cmake --build "$build" -j2 --target burn_bench quillo-cli >/dev/null
work=$(mktemp -d /tmp/burn-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME/Documents"
"$cli" new Bench >/dev/null
# 60 photos: the corpus' photos, used again under new names when it holds fewer.
photos=($(ls $corpus/p??.jpg | head -60))
mkdir -p "$work/photos"
for i in $(seq 0 59); do cp "${photos[$((i % ${#photos[@]}))]}" "$work/photos/photo$(printf %02d $i).jpg"; done
"$cli" add Bench "$work"/photos/*.jpg >/dev/null
"$cli" publish Bench --out "$work/web" --resize 1024x768 --keep-proportions >/dev/null
du -sh "$work/web"

hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$work/result.json" \
  --prepare "rm -f '$work/a.iso' '$work/b.iso'" \
  -n quillo "'$build/burn_bench' '$work/web' 'stdio:$work/a.iso' Bench" \
  -n xorriso "xorriso -as mkisofs -quiet -J -R -V Bench -o '$work/b.iso' '$work/web'" >&2
ls -l "$work"/*.iso 2>/dev/null || true
python3 - "$work/result.json" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"quillo: {r['quillo']*1000:.0f} ms, xorriso: {r['xorriso']*1000:.0f} ms, ratio {r['quillo']/r['xorriso']:.2f} (target <= 1.2)")
PY
