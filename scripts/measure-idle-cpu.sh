#!/usr/bin/env bash
# The CPU a game left open costs: runs the game in a virtual X server on the software
# renderer for a while and prints the game's user+sys CPU seconds over the wall time, and
# the X server's. Usage: scripts/measure-idle-cpu.sh SECONDS DATA_DIR [GAME_BINARY] [SCALE]
# DATA_DIR holds the save to start from (a copy is used, the folder is left as it is). A save
# older than a few seconds opens the welcome-back dialog, which stays up over the game; with
# MM_FRESH_SIX=1 the copy is replaced by a six-business save made just before the run, so the
# game runs without it, as a player sees it once the dialog is closed.
set -euo pipefail
seconds=${1:?seconds}
data=${2:?data folder}
game=${3:-build/default/app/meadowmere}
scale=${4:-1.0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
if [ "${MM_FRESH_SIX:-0}" = 1 ]; then
  rm -rf "$work"/* && "$(dirname "$0")/make-six-businesses-save.sh" "$work" >/dev/null
fi
cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
xpid=\$(pgrep -n Xvfb || true)
x0=\$(awk '{print \$14+\$15}' /proc/\$xpid/stat 2>/dev/null || echo 0)
/usr/bin/time -f "game: %U user %S sys %e wall" timeout -s TERM $seconds "$game" --data-dir "$work" --scale $scale ${MM_EXTRA:-} || true
x1=\$(awk '{print \$14+\$15}' /proc/\$xpid/stat 2>/dev/null || echo 0)
echo "xserver: \$(( x1 - x0 )) ticks of \$(getconf CLK_TCK)/s"
INNER
chmod +x "$work/run.sh"
SDL_AUDIODRIVER=${MM_AUDIO:-dummy} xvfb-run -a -s "-screen 0 1280x1400x24" "$work/run.sh" 2>&1 | grep -E "^game:|^xserver:|renderer" | tee "$work/out"
awk -v s="$seconds" '/^game:/ {printf "game CPU share: %.1f %% of one core\n", ($2+$4)/$6*100}
     /^xserver:/ {printf "X server CPU share: %.1f %% of one core\n", $2/100/s*100}' "$work/out"
