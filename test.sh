#!/usr/bin/env bash
# Builds everything and runs every test. "./test.sh asan" runs them under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --preset "$preset"
