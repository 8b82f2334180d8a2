#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and runs each for a
# while on a copy of its seed corpus. Crashes are saved in build-fuzz/findings/.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir=build-fuzz
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz.sh: clang++ cannot link -fsanitize=fuzzer (install clang and libclang-rt-14-dev)" >&2
  exit 1
fi
# The fuzz preset: clang 14, RelWithDebInfo, QUILLO_FUZZ on, no tests, into build-fuzz/.
cmake --preset fuzz > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build --preset fuzz -j2 --target fuzz_album_reader fuzz_archive_reader fuzz_lossless_jpeg
mkdir -p "$dir/findings"
status=0
for target in album_reader:album archive_reader:archive lossless_jpeg:jpeg; do
  name="${target%%:*}"; seeds="${target##*:}"
  corpus="$dir/corpus-$seeds"
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/"$seeds"/* "$corpus"/
  echo "fuzz.sh: fuzz_$name for ${seconds}s"
  "$dir/fuzz_$name" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$dir/findings/$name-" "$corpus" 2>&1 | tail -n 5 || status=1
done
exit $status
