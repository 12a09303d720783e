#!/usr/bin/env bash
# Builds and starts the game. Any options are passed to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target meadowmere
exec build/default/app/meadowmere "$@"
