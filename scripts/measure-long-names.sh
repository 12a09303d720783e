#!/usr/bin/env bash
# Peak memory of a headless screenshot of a game whose save names its businesses and managers
# with names of 0 (the designer's), 2,000 and 100,000 characters. The language file is stripped
# of the numbered names, so that the save's own names are the ones drawn.
# Usage: scripts/measure-long-names.sh   (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r data "$work/resources"
python3 - "$work/resources/LanguagesFile/local_lang_en.json" <<'PY'
import json, re, sys
path = sys.argv[1]
texts = json.load(open(path))
texts = {k: v for k, v in texts.items() if not re.fullmatch(r"(BUSINESS\d+_BUYTEXT|MANAGER\d+_NAME)", k)}
json.dump(texts, open(path, "w"), ensure_ascii=False, indent=2)
PY
flags=$(python3 -c 'import json;c=[e for e in json.load(open("'$build'/compile_commands.json")) if e["file"].endswith("game/core/SaveFileStore.cpp")][0]["command"].split();print(" ".join(a for a in c if a.startswith(("-I","-isystem","-D","-std"))))')
libs=$(awk '/^build app\/meadowmere:/{f=1} f&&/LINK_LIBRARIES/{sub(/.*= /,""); print; exit}' "$build/build.ninja")
# shellcheck disable=SC2086
(cd "$build" && c++ $flags "$OLDPWD/scripts/tools/long_name_save.cpp" -o "$work/long_name_save" $libs -lpthread)
for length in 0 2000 100000; do
    dir="$work/data_$length"
    mkdir -p "$dir"
    "$build/app/meadowmere" --headless --seconds 1 --data-dir "$dir" --resources "$work/resources" >/dev/null 2>&1
    "$work/long_name_save" "$dir" "$length"
    /usr/bin/time -v "$build/app/meadowmere" --headless --screenshot "$work/shot_$length.png" --seconds 2 \
        --data-dir "$dir" --resources "$work/resources" >/dev/null 2>"$work/time_$length.txt" || true
    peak=$(awk -F': ' '/Maximum resident set size/{print $2}' "$work/time_$length.txt")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/{print $2}' "$work/time_$length.txt")
    echo "names of $length characters: peak $peak kB, $wall"
    [ -n "${MM_KEEP_SHOTS:-}" ] && cp "$work/shot_$length.png" "${MM_KEEP_SHOTS}_$length.png"
done
