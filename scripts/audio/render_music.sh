#!/usr/bin/env bash
# Renders the two music tracks that make_music.py writes (data/audio/meadow.mid and
# meadow_fast.mid) to data/audio/meadow.ogg and meadow_fast.ogg, which the game plays: decoding
# Ogg Vorbis costs far less than synthesising MIDI while the game runs.
#
#   scripts/audio/render_music.sh        (needs fluidsynth, ffmpeg, timgm6mb-soundfont, python3:
#                                         apt-get install -y fluidsynth ffmpeg timgm6mb-soundfont)
#
# Each track is rendered by the fluidsynth command with the soundfont the game uses for MIDI, at
# the gain SDL_mixer gives FluidSynth at full music volume (1.2), to 32-bit float WAV at
# 44100 Hz stereo, with a few seconds after the last bar for the notes and the reverb to ring
# out. loop_music.py cuts it to the loop's exact length in samples (from the MIDI's tempo and
# its sixteen bars) and mixes everything past the loop end into the first samples, the way the
# track sounds the second time round, so the loop point has no click and no gap. ffmpeg encodes
# it with libvorbis at quality 4, and the decoded file is checked: exactly one loop long, and
# no step at the loop point larger than the music's own steps around it.
#
# Stereo, not mono: the reverb and chorus are wide (the side signal is about -23 dB under the
# middle), and a mono file saves only about a quarter of the size.
#
# Same inputs, same files: fluidsynth renders floats (no dither) on one core, and ffmpeg runs
# bit-exact (a fixed stream serial, no version tag, no metadata). The bytes can still change
# with another version of fluidsynth, libvorbis or the soundfont, or another CPU's floating
# point; the sound would not.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../data/audio"
font=/usr/share/sounds/sf2/TimGM6mb.sf2
gain=1.2        # SDL_mixer's FluidSynth gain at MIX_MAX_VOLUME; the game's volume applies on top
ring=6          # seconds rendered past the last bar
quality=4
for tool in fluidsynth ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed: apt-get install -y fluidsynth ffmpeg" >&2; exit 1; }
done
[ -f "$font" ] || { echo "$font is needed: apt-get install -y timgm6mb-soundfont" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
loop() { python3 "$here/loop_music.py" "$@"; }

for name in meadow meadow_fast; do
  mid="$out/$name.mid"
  [ -f "$mid" ] || { echo "$mid is missing: run scripts/audio/make_music.py" >&2; exit 1; }
  frames="$(loop length "$mid")"
  loop pad "$mid" "$work/$name.mid" "$ring"
  fluidsynth -n -i -q -g "$gain" -r 44100 -O float -T wav -F "$work/$name.wav" \
    -o synth.cpu-cores=1 -o synth.audio-channels=1 "$font" "$work/$name.mid" >/dev/null
  loop fold "$work/$name.wav" "$frames" "$work/$name.f32"
  ffmpeg -nostdin -hide_banner -loglevel error -y -f f32le -ar 44100 -ac 2 -i "$work/$name.f32" \
    -c:a libvorbis -q:a "$quality" -map_metadata -1 -fflags +bitexact -flags:a +bitexact \
    "$out/$name.ogg"
  ffmpeg -nostdin -hide_banner -loglevel error -y -i "$out/$name.ogg" -f f32le -ac 2 -ar 44100 \
    "$work/$name.decoded.f32"
  loop check "$work/$name.decoded.f32" "$frames" 2
  echo "$name.ogg $(stat -c %s "$out/$name.ogg") bytes, $frames frames" \
       "($(python3 -c "print(f'{$frames / 44100:.3f}')") s)"
done
