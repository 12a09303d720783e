#!/usr/bin/env bash
# The CPU a game left open costs: runs the game in a virtual X server of its own (its own
# display number, so other X servers on the machine are left alone) on the software renderer,
# lets it settle, then prints the game's user+sys CPU seconds over the measured wall time, and
# the X server's. Start-up is not counted.
# Usage: scripts/measure-idle-cpu.sh SECONDS DATA_DIR [GAME_BINARY] [SCALE]
# DATA_DIR holds the save to start from (a copy is used, the folder is left as it is). A save
# older than a few seconds opens the welcome-back dialog, which stays up over the game; with
# MM_FRESH=N the copy is replaced by a save with N managed businesses made just before the run
# (scripts/make-businesses-save.sh, which MM_GAME and MM_SAVE_TOOL are passed to), so the game
# runs without it, as a player sees it once the dialog is closed.
# MM_WINDOW says what the window is doing meanwhile:
#   focused    it has the keyboard focus, nothing covers it (the default)
#   unfocused  another window, beside it, has the focus
#   covered    another window covers the whole screen and has the focus
#   hidden     the window is unmapped, as a window manager does when it is minimised
# MM_SETTLE: seconds before the measure starts (default 10: past start-up and the idle delay).
# MM_AUDIO: the SDL audio driver (default dummy, which still plays the music into nothing).
# MM_EXTRA: more options for the game.
set -euo pipefail
seconds=${1:?seconds}
data=${2:?data folder}
game=$(realpath "${3:-build/default/app/meadowmere}")
scale=${4:-1.0}
state=${MM_WINDOW:-focused}
settle=${MM_SETTLE:-10}
case "$state" in focused | unfocused | covered | hidden) ;; *)
  echo "MM_WINDOW must be focused, unfocused, covered or hidden (is $state)" >&2
  exit 2
  ;;
esac
for tool in Xvfb xdotool xmessage; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/install-deps.sh)" >&2; exit 2; }
done
work=$(mktemp -d)
xpid="" gpid="" mpid=""
cleanup() {
  for p in $gpid $mpid $xpid; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $gpid $mpid $xpid; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$data"/. "$work"/
if [ -n "${MM_FRESH:-}" ]; then
  rm -rf "${work:?}"/*
  MM_GAME=${MM_GAME:-$game} "$(dirname "$0")/make-businesses-save.sh" "$work" "$MM_FRESH" >"$work/save.log" 2>&1 ||
    { cat "$work/save.log" >&2; exit 1; }
fi

# Xvfb picks a free display number and writes it to the descriptor once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

ticks() { awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

SDL_AUDIODRIVER=${MM_AUDIO:-dummy} "$game" --data-dir "$work" --scale "$scale" ${MM_EXTRA:-} \
  >"$work/game.log" 2>&1 &
gpid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Meadowmere$' | head -n1)
[ -n "$wid" ] || { echo "the game's window did not appear" >&2; exit 1; }
# Another client for the window to lose its focus to: beside the game, or over everything.
case "$state" in
  unfocused) xmessage -geometry 200x100+1060+20 "elsewhere" 2>/dev/null & mpid=$! ;;
  covered) xmessage -geometry 1280x1400+0+0 "covering" 2>/dev/null & mpid=$! ;;
esac
if [ -n "$mpid" ]; then
  mwid=$(timeout 30 xdotool search --sync --onlyvisible --classname xmessage | head -n1)
  [ -n "$mwid" ] || { echo "the other window did not appear" >&2; exit 1; }
  xdotool windowraise "$mwid" windowfocus --sync "$mwid"
elif [ "$state" = hidden ]; then
  xdotool windowunmap --sync "$wid"
else
  xdotool windowfocus --sync "$wid"
fi

sleep "$settle"
g0=$(ticks "$gpid") x0=$(ticks "$xpid") t0=$(date +%s.%N)
sleep "$seconds"
g1=$(ticks "$gpid") x1=$(ticks "$xpid") t1=$(date +%s.%N)
kill -0 "$gpid" 2>/dev/null || { echo "the game ended early:" >&2; tail -n 5 "$work/game.log" >&2; exit 1; }
kill -TERM "$gpid"
wait "$gpid" || true
gpid=""
grep -E "renderer|frames drawn" "$work/game.log" | sed 's/^.*\] //' || true
awk -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
  -v state="$state" 'BEGIN {
    wall = t1 - t0
    printf "window %s, %.0f s measured\n", state, wall
    printf "game CPU share: %.2f %% of one core\n", g / hz / wall * 100
    printf "X server CPU share: %.2f %% of one core\n", x / hz / wall * 100
  }'
