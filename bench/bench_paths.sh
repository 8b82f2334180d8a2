# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: the photo corpus they measure on comes from the environment.
#   QUILLO_BENCH_CORPUS       a folder holding corpus/p00.jpg .. p59.jpg (12 MP JPEG photos,
#                             p48 .. p59 of 24 MP); a script's CORPUS_DIR argument wins over it
#   QUILLO_BENCH_CORPUS_TOOL  optional: a bash script that makes such a folder, run as
#                             `bash TOOL FOLDER` when the folder holds no corpus yet
# bench_corpus NAME [FOLDER] sets BENCH_CORPUS_DIR to FOLDER (default $QUILLO_BENCH_CORPUS),
# making the corpus first when it is missing and a tool is named; else says what is missing in
# one line (NAME: ...) and fails.
bench_corpus() {
  local name=$1 dir=${2:-${QUILLO_BENCH_CORPUS:-}}
  if [[ -z $dir ]]; then
    echo "$name: set QUILLO_BENCH_CORPUS to the photo corpus folder (it holds corpus/p00.jpg ..)" >&2
    return 1
  fi
  if [[ ! -f $dir/corpus/p59.jpg && -n ${QUILLO_BENCH_CORPUS_TOOL:-} ]]; then
    bash "$QUILLO_BENCH_CORPUS_TOOL" "$dir" >&2 || return 1
  fi
  if [[ ! -f $dir/corpus/p59.jpg ]]; then
    echo "$name: no photo corpus in $dir (QUILLO_BENCH_CORPUS_TOOL names a script that makes one)" >&2
    return 1
  fi
  BENCH_CORPUS_DIR=$(realpath "$dir")
}
