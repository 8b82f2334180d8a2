#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Album archive export and import against tar + gzip and tar + pigz on the same album folder:
# 60 photos of 12 MP (the benchmark photo corpus, 12 MP photos used twice under new names where
# needed). Export deflates on every core, as pigz does.
#   bash bench/archive_bench.sh [BUILD_DIR]     (default build/; needs quillo-cli and hyperfine)
# The photos: QUILLO_BENCH_CORPUS (see bench/bench_paths.sh).
# Targets: export <= 1.1 x (tar | pigz -6), import <= 1.15 x (gunzip | tar x).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
cli="$build/quillo-cli"
[[ -x "$cli" ]] || { echo "archive_bench: build quillo-cli first" >&2; exit 1; }
command -v pigz >/dev/null || { echo "archive_bench: WITH_BENCH=1 bash scripts/install-deps.sh" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "archive_bench: WITH_BENCH=1 bash scripts/install-deps.sh" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/bench_paths.sh"
bench_corpus archive_bench || exit 1
corpus=$BENCH_CORPUS_DIR/corpus

work=$(mktemp -d /tmp/archive-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
albums="$HOME/Documents/My Albums"
mkdir -p "$work/photos"
twelve=($(ls $corpus/p??.jpg | head -48))
for i in $(seq 0 59); do cp "${twelve[$((i % ${#twelve[@]}))]}" "$work/photos/photo$(printf %02d $i).jpg"; done
"$cli" new Bench >/dev/null
"$cli" add Bench "$work"/photos/*.jpg
du -sh "$albums/Bench"

# Import target: a second home, so the exported album does not exist there.
import_home=$work/import
json=$work/result.json
hyperfine --warmup 1 --runs 5 --export-json "$json" \
  -n export "'$cli' export Bench '$work/bench.alb'" \
  -n tar-gzip "tar -C '$albums' -cf - Bench | gzip -6 > '$work/bench.tar.gz'" \
  -n tar-pigz "tar -C '$albums' -cf - Bench | pigz -6 > '$work/bench-pigz.tar.gz'" \
  --prepare "rm -rf '$import_home/Documents/My Albums/Bench' '$work/untar'; mkdir -p '$work/untar'" \
  -n import "HOME='$import_home' '$cli' import '$work/bench.alb'" \
  -n gunzip-tar "gunzip -c '$work/bench.tar.gz' | tar -C '$work/untar' -xf -" >&2
ls -l "$work/bench.alb" "$work/bench.tar.gz"
python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
def show(ours, peer, target):
    a, b = r[ours]["median"], r[peer]["median"]
    print(f"{ours}: {a*1000:.0f} ms, {peer}: {b*1000:.0f} ms, ratio {a/b:.2f} (target <= {target})")
show("export", "tar-pigz", 1.1)
show("export", "tar-gzip", 1.15)
show("import", "gunzip-tar", 1.15)
PY
