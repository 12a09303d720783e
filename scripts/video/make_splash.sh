#!/usr/bin/env bash
# Writes data/Zenlo.mp4, the studio's splash: "Zenlo" fading in over the meadow, 2.5 s,
# 720x1280 portrait, 30 fps, MPEG-4 Part 2 in yuv420p (Debian's libavcodec decodes it, and at
# about 1 ms a frame where H.264 took twice that; full-frame fades cost the most, so only the
# ending fades, to black, which also hides the game scene being built). Everything is drawn
# by ffmpeg's own filters in the palette of data/art/README.md, with the DejaVu font; one
# encoder thread and bit-exact flags make the file the same on every run.
#   scripts/video/make_splash.sh [output]      (needs the ffmpeg command and fonts-dejavu-core)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../data/Zenlo.mp4}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed: apt-get install ffmpeg" >&2; exit 1; }
[ -f "$font" ] || { echo "$font is needed: apt-get install fonts-dejavu-core" >&2; exit 1; }

W=720 H=1280 FPS=30 FRAMES=75

# The meadow, drawn once and held: sky, a sun, two rolling hills, a few flowers.
# Palette: sky 81C7E8, gold F9A825, gold light FFD54F, meadow 7CB342, meadow dark 4E7D2A,
# meadow light C5E1A5, rose F48FB1, cream FFF8E1, ink 3E2D1E.
sun='lt(hypot(X-560,Y-250),74)'
sunrim='lt(hypot(X-560,Y-250),82)'
far='gt(Y,860+34*sin(X/115+0.6))'
near='gt(Y,960+46*sin(X/170+2.2))'
flower='lt(min(min(hypot(X-120,Y-1090),hypot(X-300,Y-1170)),min(min(hypot(X-470,Y-1080),hypot(X-610,Y-1190)),hypot(X-210,Y-1230))),13)'
heart='lt(min(min(hypot(X-120,Y-1090),hypot(X-300,Y-1170)),min(min(hypot(X-470,Y-1080),hypot(X-610,Y-1190)),hypot(X-210,Y-1230))),5)'
pick() {  # pick <sky> <sun rim> <sun> <far hill> <near hill> <flower> <flower heart>
  echo "if($heart,$7,if($flower,$6,if($near,$5,if($far,$4,if($sun,$3,if($sunrim,$2,$1))))))"
}
r=$(pick 0x81 0xFF 0xF9 0xC5 0x7C 0xF4 0xF9)
g=$(pick 0xC7 0xD5 0xA8 0xE1 0xB3 0x8F 0xA8)
b=$(pick 0xE8 0x4F 0x25 0xA5 0x42 0xB1 0x25)

title="drawtext=fontfile=$font:text=Zenlo:fontsize=168:fontcolor=0xFFF8E1:borderw=10:bordercolor=0x3E2D1E"
title+=":x=(w-text_w)/2:y=470:alpha='if(lt(t,0.25),0,if(lt(t,0.85),(t-0.25)/0.6,1))'"
line="drawtext=fontfile=$font:text=games from the meadow:fontsize=40:fontcolor=0x3E2D1E"
line+=":x=(w-text_w)/2:y=690:alpha='if(lt(t,0.7),0,if(lt(t,1.2),(t-0.7)/0.5,1))'"

ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=black:s=${W}x${H}:r=${FPS}:d=1,trim=end_frame=1,format=rgb24,
geq=r='$r':g='$g':b='$b',loop=loop=$((FRAMES - 1)):size=1:start=0,setpts=N/${FPS}/TB,
$title,$line,fade=t=out:s=$((FRAMES - 8)):n=8,format=yuv420p" \
  -frames:v $FRAMES -r $FPS \
  -c:v mpeg4 -q:v 3 -bf 0 -threads 1 -g $FRAMES \
  -fflags +bitexact -flags:v +bitexact -map_metadata -1 -movflags +faststart \
  "$out"
echo "Wrote $out ($(stat -c %s "$out") bytes)"
