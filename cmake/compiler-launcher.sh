#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the compiler through ccache when ccache is installed, else directly. The presets name
# this file as the compiler launcher. Paths below the source folder are hashed relative to it,
# so work trees of the same repository share the cache.
if command -v ccache >/dev/null 2>&1; then
  CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "$0")/.." && pwd)}
  export CCACHE_BASEDIR
  exec ccache "$@"
fi
exec "$@"
