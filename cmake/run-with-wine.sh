#!/bin/sh
# Runs a Windows console program under Wine without a display: the cross-build's test runner.
# Usage: run-with-wine.sh DEFAULT_PREFIX PROGRAM [ARG...]; $WINEPREFIX wins over DEFAULT_PREFIX.
set -eu
prefix=$1
shift
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX="${WINEPREFIX:-$prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
unset DISPLAY WAYLAND_DISPLAY
exec "$wine" "$@"
