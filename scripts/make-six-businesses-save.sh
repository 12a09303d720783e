#!/usr/bin/env bash
# Makes a data folder whose save has six businesses bought and their managers hired: a new
# game saved by a short headless run, then changed by scripts/tools/six_businesses_save.cpp.
# Usage: scripts/make-six-businesses-save.sh DATA_DIR   (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?data folder}
build=build/default
mkdir -p "$out"
"$build/app/meadowmere" --headless --seconds 1 --data-dir "$out" >/dev/null
flags=$(python3 -c 'import json,shlex;c=[e for e in json.load(open("'$build'/compile_commands.json")) if e["file"].endswith("game/core/SaveFileStore.cpp")][0]["command"].split();print(" ".join(a for a in c if a.startswith(("-I","-isystem","-D","-std"))))')
tool=$(mktemp -d)/six_businesses_save
# shellcheck disable=SC2086
libs=$(awk '/^build app\/meadowmere:/{f=1} f&&/LINK_LIBRARIES/{sub(/.*= /,""); print; exit}' "$build/build.ninja")
# shellcheck disable=SC2086
(cd "$build" && c++ $flags "$OLDPWD/scripts/tools/six_businesses_save.cpp" -o "$tool" $libs -lpthread)
"$tool" "$out"
echo "six businesses saved in $out"
