#!/usr/bin/env python3
"""Reads a PNG written by the game (8-bit RGB or RGBA, no interlace) with the standard library only.

  png.py size FILE            -> "W H"
  png.py colours FILE         -> number of distinct colours
  png.py pixel FILE X Y       -> "R G B"
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: unsupported PNG format")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    command, path = sys.argv[1], sys.argv[2]
    width, height, channels, rows = read_png(path)
    if command == "size":
        print(width, height)
    elif command == "colours":
        seen = set()
        for row in rows:
            for x in range(0, len(row), channels):
                seen.add(row[x:x + 3])
        print(len(seen))
    elif command == "pixel":
        x, y = int(sys.argv[3]), int(sys.argv[4])
        p = rows[y][x * channels:x * channels + 3]
        print(p[0], p[1], p[2])


if __name__ == "__main__":
    main()
