#!/usr/bin/env python3
"""The sample work behind render_music.sh: the loop length a MIDI track promises, the copy the
synthesiser renders (with time after the last bar for the notes to ring out), the folding of
that ring-out back onto the start, and the check of the decoded loop point.

    loop_music.py length TRACK.mid                     -> the loop's length in samples
    loop_music.py pad TRACK.mid OUT.mid SECONDS        -> a copy that lasts SECONDS longer
    loop_music.py fold RENDER.wav SAMPLES OUT.f32 [mono] -> one seamless loop, raw float
    loop_music.py check DECODED.f32 SAMPLES CHANNELS   -> fails on a click at the loop point

Only the standard library, so the same Python always gives the same numbers.
"""
import array
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_music import varlen  # noqa: E402  the writer's own encoding of a MIDI length

RATE = 44100


def read_midi(path):
    """(ticks per quarter, [(tick, tempo)], [track chunks as (start, end) in data], data)."""
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        raise SystemExit(f"{path}: not a Standard MIDI File")
    _, ntracks, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        raise SystemExit(f"{path}: SMPTE time is not handled")
    pos = 8 + struct.unpack(">I", data[4:8])[0]
    tempos, tracks, last_tick = [], [], 0
    for _ in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            raise SystemExit(f"{path}: a track chunk is missing")
        size = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        start, end = pos + 8, pos + 8 + size
        tracks.append((start, end))
        tick, i, status = 0, start, 0
        while i < end:
            delta, i = varlen_at(data, i)
            tick += delta
            if data[i] & 0x80:
                status = data[i]
                i += 1
            if status == 0xFF:
                kind = data[i]
                length, i = varlen_at(data, i + 1)
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(data[i:i + 3], "big")))
                i += length
            elif status in (0xF0, 0xF7):
                length, i = varlen_at(data, i)
                i += length
            else:
                i += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        last_tick = max(last_tick, tick)
        pos = end
    return division, sorted(tempos) or [(0, 500_000)], tracks, data, last_tick


def varlen_at(data, i):
    value = 0
    while True:
        byte = data[i]
        i += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, i


def loop_samples(path):
    """The loop ends where the last track ends (make_music.py puts a marker at the end of the
    last bar); its length in samples, through every tempo change."""
    division, tempos, _, _, end = read_midi(path)
    micros, tick, tempo = 0, 0, 500_000
    for at, new in tempos:
        if at >= end:
            break
        micros += (at - tick) * tempo / division
        tick, tempo = at, new
    micros += (end - tick) * tempo / division
    return round(micros * RATE / 1_000_000)


def pad(path, out, seconds):
    """The first track's end-of-track moves later, so the renderer keeps going after the last
    note: the reverb and the releases of the last notes are then in the file."""
    division, tempos, tracks, data, _ = read_midi(path)
    start, end = tracks[0]
    if data[end - 3:end] != b"\xff\x2f\x00":
        raise SystemExit(f"{path}: the first track does not end with an end-of-track event")
    # The delta before the end-of-track is read backwards: it is the varlen just before it.
    i = end - 4
    while i > start and data[i - 1] & 0x80:
        i -= 1
    extra = round(seconds * 1_000_000 / tempos[-1][1] * division)
    delta, _ = varlen_at(data, i)
    body = data[start:i] + varlen(delta + extra) + b"\xff\x2f\x00"
    chunk = b"MTrk" + struct.pack(">I", len(body)) + body
    with open(out, "wb") as f:
        f.write(data[:start - 8] + chunk + data[end:])


def read_float_wav(path):
    """(channels, interleaved float samples) of a 32-bit float WAV file."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAV file")
    pos, channels, samples = 12, 0, None
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if kind == b"fmt ":
            fmt, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if fmt == 0xFFFE:
                fmt = struct.unpack("<H", body[24:26])[0]
            if fmt != 3 or bits != 32 or rate != RATE:
                raise SystemExit(f"{path}: wanted 32-bit float at {RATE} Hz")
        elif kind == b"data":
            samples = array.array("f")
            samples.frombytes(body[:len(body) // 4 * 4])
        pos += 8 + size + (size & 1)
    if samples is None or not channels:
        raise SystemExit(f"{path}: no audio in it")
    return channels, samples


def fold(render, length, out, mono):
    channels, x = read_float_wav(render)
    frames = len(x) // channels
    if frames < length:
        raise SystemExit(f"{render}: {frames} frames, shorter than the loop of {length}")
    y = array.array("f", x[:length * channels])
    # Everything past the loop end sounds over the start of the next time round.
    span = length * channels
    for offset in range(span, len(x), span):
        tail = x[offset:offset + span]
        for i, v in enumerate(tail):
            y[i] += v
    if mono:
        y = array.array("f", ((y[i] + y[i + 1]) * 0.5 for i in range(0, len(y), 2)))
        channels = 1
    peak = max(abs(v) for v in y)
    if peak >= 1.0:
        raise SystemExit(f"{render}: the loop peaks at {peak:.3f} and would clip; lower the gain")
    with open(out, "wb") as f:
        y.tofile(f)
    print(f"loop of {length} frames, {channels} channel(s), peak {peak:.3f}, "
          f"{frames - length} frames folded onto the start")


def check(decoded, length, channels):
    """The step from the last sample to the first must look like the music around it: no larger
    than the largest sample-to-sample step in the 10 ms either side of the loop point. (A plain
    cut of the render, without the fold, fails here: its start lacks the ring-out of the end.)"""
    x = array.array("f")
    with open(decoded, "rb") as f:
        x.frombytes(f.read())
    frames = len(x) // channels
    if frames != length:
        raise SystemExit(f"{decoded}: decodes to {frames} frames, not the loop's {length}")
    near = RATE // 100
    for c in range(channels):
        ch = x[c::channels]
        around = list(ch[-near:]) + list(ch[:near])
        steps = [abs(around[i + 1] - around[i]) for i in range(len(around) - 1)]
        seam = steps[near - 1]
        normal = max(steps[:near - 1] + steps[near:])
        print(f"channel {c}: loop point step {seam:.5f}, largest step within 10 ms {normal:.5f}")
        if seam > normal:
            raise SystemExit(f"{decoded}: the loop point jumps by {seam:.5f} on channel {c}")


def main(argv):
    if len(argv) >= 2 and argv[0] == "length":
        print(loop_samples(argv[1]))
    elif len(argv) == 4 and argv[0] == "pad":
        pad(argv[1], argv[2], float(argv[3]))
    elif len(argv) in (4, 5) and argv[0] == "fold":
        fold(argv[1], int(argv[2]), argv[3], len(argv) == 5 and argv[4] == "mono")
    elif len(argv) == 4 and argv[0] == "check":
        check(argv[1], int(argv[2]), int(argv[3]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
