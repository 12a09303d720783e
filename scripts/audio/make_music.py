#!/usr/bin/env python3
"""Writes the game's two music tracks as Standard MIDI Files in data/audio/.

meadow.mid is the normal track; meadow_fast.mid is the same tune quicker and brighter, played
while a profit boost runs. Both are sixteen bars that loop seamlessly: the last bar ends exactly
where the first begins. Written byte by byte, so the same script always makes the same files.
Run from anywhere: scripts/audio/make_music.py
"""
import os
import struct

TICKS = 480  # per quarter note

# The tune in G major, 4/4: (note, beats); None is a rest.
MELODY = [
    ("G4", 1), ("B4", .5), ("D5", .5), ("E5", 1), ("D5", 1),
    ("B4", 1), ("G4", .5), ("A4", .5), ("B4", 2),
    ("C5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("A4", 1),
    ("B4", 1), ("A4", .5), ("G4", .5), ("A4", 2),
    ("G4", 1), ("B4", .5), ("D5", .5), ("G5", 1), ("E5", 1),
    ("D5", 1), ("B4", .5), ("D5", .5), ("E5", 2),
    ("C5", 1), ("A4", .5), ("B4", .5), ("C5", .5), ("D5", .5), ("A4", 1),
    ("G4", 3), (None, 1),
    # The second half wanders to A minor and comes home.
    ("E5", 1.5), ("D5", .5), ("C5", 1), ("E5", 1),
    ("D5", 1.5), ("B4", .5), ("G4", 2),
    ("A4", 1), ("C5", .5), ("B4", .5), ("A4", 1), ("E5", 1),
    ("D5", 1), ("C5", .5), ("B4", .5), ("A4", 2),
    ("G4", .5), ("A4", .5), ("B4", .5), ("C5", .5), ("D5", 1), ("E5", 1),
    ("F#5", 1), ("E5", .5), ("D5", .5), ("B4", 2),
    ("C5", 1), ("B4", .5), ("A4", .5), ("D5", 1), ("F#4", 1),
    ("G4", 3), (None, 1),
]
# One chord per half bar, as many as the melody has half bars:
# (root for the bass, chord tones for the guitar).
CHORDS = [
    ("G2", ["G3", "B3", "D4"]), ("G2", ["G3", "B3", "D4"]),
    ("E2", ["E3", "G3", "B3"]), ("E2", ["E3", "G3", "B3"]),
    ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
    ("D3", ["D4", "F#4", "A4"]), ("D3", ["D4", "F#4", "A4"]),
    ("G2", ["G3", "B3", "D4"]), ("B2", ["B3", "D4", "G4"]),
    ("C3", ["C4", "E4", "G4"]), ("E2", ["E3", "G3", "B3"]),
    ("A2", ["A3", "C4", "E4"]), ("D3", ["D4", "F#4", "A4"]),
    ("G2", ["G3", "B3", "D4"]), ("G2", ["G3", "B3", "D4"]),
    ("C3", ["C4", "E4", "G4"]), ("C3", ["C4", "E4", "G4"]),
    ("G2", ["G3", "B3", "D4"]), ("G2", ["G3", "B3", "D4"]),
    ("A2", ["A3", "C4", "E4"]), ("A2", ["A3", "C4", "E4"]),
    ("D3", ["D4", "F#4", "A4"]), ("D3", ["D4", "F#4", "A4"]),
    ("C3", ["C4", "E4", "G4"]), ("C3", ["C4", "E4", "G4"]),
    ("B2", ["B3", "D4", "F#4"]), ("E2", ["E3", "G3", "B3"]),
    ("A2", ["A3", "C4", "E4"]), ("D3", ["D4", "F#4", "A4"]),
    ("G2", ["G3", "B3", "D4"]), ("G2", ["G3", "B3", "D4"]),
]

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    base = NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track(events):
    """events: (tick, bytes) in any order; note-offs sort before note-ons at the same tick."""
    events = sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80))
    data = b""
    now = 0
    for tick, msg in events:
        data += varlen(tick - now) + msg
        now = tick
    data += varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def note(events, channel, start, length, key, velocity):
    events.append((start, bytes([0x90 | channel, key, velocity])))
    events.append((start + length, bytes([0x80 | channel, key, 0])))


def write(path, bpm, melody_program, guitar_program, sparkle):
    tempo = round(60_000_000 / bpm)
    bars = len(CHORDS) // 2
    end = bars * 4 * TICKS
    head = [
        (0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, b"\xff\x58\x04\x04\x02\x18\x08"),
        (end, b"\xff\x01\x00"),  # holds the loop length to the end of the last bar
    ]
    tracks = [track(head)]

    # Melody, with a gentle lilt: the first beat of a bar a little stronger.
    mel = [(0, bytes([0xC0, melody_program]))]
    glock = [(0, bytes([0xC3, 9]))]
    t = 0
    for name, beats in MELODY:
        length = round(beats * TICKS)
        if name:
            velocity = 96 if t % (4 * TICKS) == 0 else 84
            note(mel, 0, t, length - 20, pitch(name), velocity)
            if sparkle and beats <= 1:
                note(glock, 3, t, length // 2, pitch(name) + 12, 56)
        t += length
    assert t == end, "the melody fills the bars exactly"
    tracks.append(track(mel))
    if sparkle:
        tracks.append(track(glock))

    # Guitar picks the chord in eighths; the bass plays the root on each half bar.
    gtr = [(0, bytes([0xC1, guitar_program]))]
    bass = [(0, bytes([0xC2, 32]))]
    eighth = TICKS // 2
    for i, (root, tones) in enumerate(CHORDS):
        start = i * 2 * TICKS
        note(bass, 2, start, 2 * TICKS - 40, pitch(root), 80)
        pattern = [tones[0], tones[1], tones[2], tones[1]]
        for k, name in enumerate(pattern):
            note(gtr, 1, start + k * eighth, eighth, pitch(name), 60 if k else 68)
    tracks.append(track(gtr))
    tracks.append(track(bass))

    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    with open(path, "wb") as f:
        f.write(header + b"".join(tracks))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "audio")
    os.makedirs(out, exist_ok=True)
    # Flute over nylon guitar; the fast one on a brighter steel guitar with a glockenspiel.
    write(os.path.join(out, "meadow.mid"), 104, 73, 24, False)
    write(os.path.join(out, "meadow_fast.mid"), 156, 73, 25, True)
    for name in ("meadow.mid", "meadow_fast.mid"):
        print(name, os.path.getsize(os.path.join(out, name)), "bytes")


if __name__ == "__main__":
    main()
