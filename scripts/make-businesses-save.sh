#!/usr/bin/env bash
# Makes a data folder whose save has the first COUNT businesses bought (six unless told) and
# their managers hired: a new game saved by a short headless run, then changed by
# scripts/tools/businesses_save.cpp.
# Usage: scripts/make-businesses-save.sh DATA_DIR [COUNT]   (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?data folder}
count=${2:-6}
build=build/default
mkdir -p "$out"
"$build/app/meadowmere" --headless --seconds 1 --data-dir "$out" >/dev/null
flags=$(python3 -c 'import json,shlex;c=[e for e in json.load(open("'$build'/compile_commands.json")) if e["file"].endswith("game/core/SaveFileStore.cpp")][0]["command"].split();print(" ".join(a for a in c if a.startswith(("-I","-isystem","-D","-std"))))')
tooldir=$(mktemp -d)
trap 'rm -rf "$tooldir"' EXIT
tool=$tooldir/businesses_save
libs=$(awk '/^build app\/meadowmere:/{f=1} f&&/LINK_LIBRARIES/{sub(/.*= /,""); print; exit}' "$build/build.ninja")
# shellcheck disable=SC2086
(cd "$build" && c++ $flags "$OLDPWD/scripts/tools/businesses_save.cpp" -o "$tool" $libs -lpthread)
"$tool" "$out" "$count"
echo "$count managed businesses saved in $out"
