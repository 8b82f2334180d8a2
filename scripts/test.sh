#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, starts the peers the tests need, and runs every test headless.
#   bash scripts/test.sh [--clang | --asan] [--no-deps]
#   (--clang: the clang build in build-clang/; --asan: the AddressSanitizer + UBSan build in
#   build-asan/). JOBS sets the parallel builds and tests (default: every core).
# The tests themselves run offscreen; the ones labelled x11 get a private Xvfb display with a
# window manager, and all run inside a private D-Bus session.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
for a in "$@"; do
  case "$a" in --asan | --clang) dir=build-${a#--} ;; esac
done
bash scripts/build.sh "$@"

T=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$T"; }
trap cleanup EXIT

export XDG_RUNTIME_DIR=$T/rt XDG_CONFIG_HOME=$T/cfg XDG_DATA_HOME=$T/data XDG_CACHE_HOME=$T/cache
mkdir -p -m 700 "$XDG_RUNTIME_DIR"; mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
unset XDG_CURRENT_DESKTOP

# A private X display with a window manager for the x11 tests.
exec 3>"$T/disp"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$T/xvfb.log" 2>&1 & pids+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s "$T/disp" ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$T/disp")
openbox --sm-disable >"$T/openbox.log" 2>&1 & pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

# SANE: only the test backend.
export SANE_CONFIG_DIR=$T/sane; mkdir -p "$SANE_CONFIG_DIR"; echo test > "$SANE_CONFIG_DIR/dll.conf"

# Leaks are reported; those of libraries we do not own are named in tests/sanitizer/lsan.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
dbus-run-session -- ctest --test-dir "$dir" --output-on-failure -j "${JOBS:-$(nproc)}"
