#!/usr/bin/env python3
"""Writes the default set's short sound effects into a bundle folder: mono 16-bit PCM WAV files of
a few tenths of a second, each a decaying tone of its own pitch. The same input always gives the
same bytes."""

import argparse
import math
import os
import struct

from bundle_files import write_if_changed

RATE = 22050
# File name -> (pitch in Hz, length in seconds).
EFFECTS = {
    "sfx_tap.wav": (880.0, 0.08),
    "sfx_doober_spawn.wav": (660.0, 0.15),
    "sfx_doober_collect.wav": (1320.0, 0.12),
    "sfx_coins.wav": (990.0, 0.25),
}


def wav_bytes(pitch, seconds):
    count = int(RATE * seconds)
    samples = bytearray()
    for i in range(count):
        envelope = 1.0 - i / count
        value = int(12000 * envelope * math.sin(2 * math.pi * pitch * i / RATE))
        samples += struct.pack("<h", value)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + bytes(samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the bundle folder to write into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (pitch, seconds) in sorted(EFFECTS.items()):
        write_if_changed(os.path.join(args.out, name), wav_bytes(pitch, seconds))


if __name__ == "__main__":
    main()
