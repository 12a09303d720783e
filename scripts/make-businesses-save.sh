#!/usr/bin/env bash
# Makes a data folder whose save has the first COUNT businesses bought (six unless told) and
# their managers hired: a new game saved by a short headless run, then changed by
# scripts/tools/businesses_save.cpp.
# Usage: scripts/make-businesses-save.sh DATA_DIR [COUNT]   (after a build of the default preset)
# MM_GAME: the game that saves the new game (default: the build's). MM_SAVE_TOOL: where the
# tool is kept from one run to the next (default: built for this run and removed), so that a
# build going on meanwhile does not get in the way.
set -euo pipefail
out=$(realpath -m "${1:?data folder}")
count=${2:-6}
cd "$(dirname "$0")/.."
build=build/default
game=${MM_GAME:-$build/app/meadowmere}
mkdir -p "$out"
"$game" --headless --seconds 1 --data-dir "$out" >/dev/null
tool=${MM_SAVE_TOOL:-}
if [ -n "$tool" ] && [ -x "$tool" ]; then
  "$tool" "$out" "$count"
  echo "$count managed businesses saved in $out"
  exit 0
fi
flags=$(python3 -c 'import json,shlex;c=[e for e in json.load(open("'$build'/compile_commands.json")) if e["file"].endswith("game/core/SaveFileStore.cpp")][0]["command"].split();print(" ".join(a for a in c if a.startswith(("-I","-isystem","-D","-std"))))')
if [ -z "$tool" ]; then
  tooldir=$(mktemp -d)
  trap 'rm -rf "$tooldir"' EXIT
  tool=$tooldir/businesses_save
fi
libs=$(awk '/^build app\/meadowmere:/{f=1} f&&/LINK_LIBRARIES/{sub(/.*= /,""); print; exit}' "$build/build.ninja")
# shellcheck disable=SC2086
(cd "$build" && c++ $flags "$OLDPWD/scripts/tools/businesses_save.cpp" -o "$tool" $libs -lpthread)
"$tool" "$out" "$count"
echo "$count managed businesses saved in $out"
