#!/usr/bin/env python3
"""Writes PICTS.FRX, the picture file of PICTS.FRM: the form's icon, a
bitmap, and the same icon wrapped in the eight-byte "lt" header that later
versions write. Offsets are printed for the form description."""
import struct

SIZE = 32


def pixel(x, y):
    """A blue square on yellow with a red diagonal: easy to recognise."""
    if x == y or x == SIZE - 1 - y:
        return (0xD0, 0x20, 0x20)
    if 8 <= x < 24 and 8 <= y < 24:
        return (0x20, 0x40, 0xC0)
    return (0xF0, 0xE0, 0x40)


def dib(height_factor):
    """BITMAPINFOHEADER and 24-bit rows, bottom up, each padded to 4 bytes."""
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * height_factor, 1, 24, 0, 0,
                         2835, 2835, 0, 0)
    rows = b''
    for y in range(SIZE - 1, -1, -1):
        row = b''.join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(SIZE)))
        rows += row + b'\0' * ((4 - len(row) % 4) % 4)
    return header, rows


def bitmap():
    header, rows = dib(1)
    offset = 14 + len(header)
    return b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset) + header + rows


def icon():
    header, rows = dib(2)  # the image and its AND mask
    mask = b'\0' * (SIZE * 4)  # 32 bits a row: everything opaque
    image = header + rows + mask
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
    return struct.pack('<HHH', 0, 1, 1) + entry + image


def record(data):
    return struct.pack('<I', len(data)) + data


def lt(data):
    return b'lt\0\0' + struct.pack('<I', len(data)) + data


parts = [('Form.Icon', icon()), ('Image1.Picture', bitmap()), ('Picture1.Picture', lt(icon()))]
out = b''
for name, data in parts:
    print('%s at %04X' % (name, len(out)))
    out += record(data)
with open('PICTS.FRX', 'wb') as f:
    f.write(out)
