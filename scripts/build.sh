#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quillo through the CMake presets (CMakePresets.json). Executables land in the preset's
# folder: build/ (gcc), build-clang/ (--clang) or build-asan/ (--asan: AddressSanitizer and
# UBSan) — quillo, quillo-cli, tests/test_*, Templates/, help/.
#   bash scripts/build.sh [--clang | --asan] [--no-deps]
# Warnings are errors on every compiler. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default; deps=1
for a in "$@"; do
  case "$a" in
    --asan | --clang)
      [[ $preset == default ]] || { echo "build.sh: choose one of --clang and --asan" >&2; exit 2; }
      preset=${a#--} ;;
    --no-deps) deps=0 ;;
    *) echo "build.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
dir=build; [[ $preset == default ]] || dir=build-$preset
if ((deps)); then bash scripts/install-deps.sh; fi
cmake --preset "$preset" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
echo "build.sh: built into $dir/"
