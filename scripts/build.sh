#!/usr/bin/env bash
# Builds Quillo. Executables land in build/ (or build-asan/ with --asan):
#   build/quillo, build/quillo-cli, build/tests/test_*, build/Templates, build/help.
#   bash scripts/build.sh [--asan] [--no-deps]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build; extra=(); deps=1
for a in "$@"; do
  case "$a" in
    --asan) dir=build-asan; extra+=(-DQUILLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --no-deps) deps=0 ;;
    *) echo "build.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
if ((deps)); then bash scripts/install-deps.sh; fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" > "$dir.configure.log" 2>&1 \
  || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
echo "build.sh: built into $dir/"
