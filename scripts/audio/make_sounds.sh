#!/usr/bin/env bash
# Makes the game's sound effects in data/audio/ with sox (a tool for making the files; the
# game itself never needs it). Every effect is built from plucked and sine tones, so the same
# command always makes the same files. Run from anywhere: scripts/audio/make_sounds.sh
set -euo pipefail

command -v sox >/dev/null || { echo "sox is missing: apt-get install -y sox" >&2; exit 1; }
out="$(cd "$(dirname "$0")/../.." && pwd)/data/audio"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Mono 16-bit at 22.05 kHz: small files, plenty for short effects. No dither, so that the
# output never changes from run to run.
fmt=(-r 22050 -c 1 -b 16)

# tone <seconds> <synth args...>: one note into a new part file; prints its name.
tone() {
  local len="$1"; shift
  local f
  f="$(mktemp -p "$work" part.XXXXXX.wav)"
  sox -R -D -n "${fmt[@]}" "$f" synth "$len" "$@" fade q 0.004 "$len" "$(echo "$len * 0.7" | bc -l)"
  echo "$f"
}
# silence <seconds>
silence() {
  local f
  f="$(mktemp -p "$work" part.XXXXXX.wav)"
  sox -R -D -n "${fmt[@]}" "$f" trim 0 "$1"
  echo "$f"
}
# join <name> <volume> <parts...>: one after the other.
join() {
  local name="$1" vol="$2"; shift 2
  sox -R -D "$@" "${fmt[@]}" "$out/$name.wav" vol "$vol"
}
# chord <name> <volume> <parts...>: all at once.
chord() {
  local name="$1" vol="$2"; shift 2
  sox -R -D -m "$@" "${fmt[@]}" "$out/$name.wav" vol "$vol"
}

# A soft wooden tap for every button.
join click 0.7 "$(tone 0.07 pluck E6)"
# Coins: a quick rising pair.
join collect 0.6 "$(tone 0.07 sine B5)" "$(tone 0.22 sine E6)"
# A business opens: a rising major arpeggio.
join unlock 0.6 "$(tone 0.09 pluck C5)" "$(tone 0.09 pluck E5)" "$(tone 0.09 pluck G5)" "$(tone 0.35 pluck C6)"
# One more store: a bright upward step.
join upgrade 0.6 "$(tone 0.06 pluck G5)" "$(tone 0.16 pluck D6)"
# An award: a little fanfare ending on a ringing chord.
fan1="$(tone 0.12 pluck G4)"
fan2="$(tone 0.12 pluck C5)"
ring="$work/ring.wav"
sox -R -D -m "$(tone 0.7 pluck C5)" "$(tone 0.7 pluck E5)" "$(tone 0.7 pluck G5)" "$(tone 0.7 sine C6)" \
  "${fmt[@]}" "$ring"
join achievement 0.8 "$fan1" "$fan2" "$ring"
# The money tree: leaves and a chime sliding up.
chord money_tree 0.7 "$(tone 0.3 sine 1300-2600)" "$(tone 0.3 pinknoise vol 0.08 highpass 3000)"
# Held buy button: one light tick in a loop-length of silence, so the loop ticks evenly.
join multi_click 0.6 "$(tone 0.05 pluck A5)" "$(silence 0.07)"
# A dialog opens: a soft two-note bell.
join notification 0.5 "$(tone 0.12 sine A5)" "$(tone 0.3 sine E6)"
# Something to look at: three quick pings.
join alert 0.5 "$(tone 0.08 sine C6)" "$(silence 0.03)" "$(tone 0.08 sine C6)" "$(silence 0.03)" \
  "$(tone 0.2 sine G6)"
# Gems: a sparkling high run.
join gems_collect 0.5 "$(tone 0.05 sine E6)" "$(tone 0.05 sine G6)" "$(tone 0.05 sine B6)" \
  "$(tone 0.25 sine E7)"
# A dialog slides in: a short airy sweep.
join dialog_appear 0.4 "$(tone 0.18 pinknoise bandpass 1500 1.5)"

ls -l "$out"/*.wav
