#!/usr/bin/env python3
"""Writes OdBuiltInFonts.cpp: the stroke designs of the font table's built-in fonts as
prepared blocks (index entries of UInt16 code and UInt32 offset, then the image of a
"AutoCAD-86 shapes 1.1" file). Run from this folder: python3 make_builtin_fonts.py"""

# Grid: columns 0..2 and rows -1..4 (row -1 is the descender).
XS = [0, 6, 12]
YS = {-1: -6, 0: 0, 1: 5, 2: 10, 3: 16, 4: 21}
ADVANCE = 18

# Each design: polylines of grid points "cr" (column, row), blank-separated strokes.
D = {
    'A': "00 03 14 23 20|02 22", 'B': "00 04 14 23 12 21 10 00|02 12", 'C': "24 04 00 20",
    'D': "00 04 14 23 21 10 00", 'E': "24 04 00 20|02 12", 'F': "24 04 00|02 12",
    'G': "24 04 00 20 22 12", 'H': "00 04|20 24|02 22", 'I': "04 24|14 10|00 20",
    'J': "24 21 10 00 01", 'K': "00 04|24 02 20", 'L': "04 00 20", 'M': "00 04 12 24 20",
    'N': "00 04 20 24", 'O': "00 04 24 20 00", 'P': "00 04 24 22 02", 'Q': "00 04 24 20 00|11 20",
    'R': "00 04 24 22 02 20", 'S': "24 04 02 22 20 00", 'T': "04 24|14 10", 'U': "04 00 20 24",
    'V': "04 10 24", 'W': "04 00 12 20 24", 'X': "00 24|04 20", 'Y': "04 12 24|12 10",
    'Z': "04 24 00 20",
    '0': "00 04 24 20 00|00 24", '1': "03 14 10|00 20", '2': "04 24 22 02 00 20", '3': "04 24 20 00|02 22",
    '4': "04 02 22|24 20", '5': "24 04 02 22 20 00", '6': "24 04 00 20 22 02", '7': "04 24 10",
    '8': "00 04 24 20 00|02 22", '9': "20 24 04 02 22",
    ' ': "", '!': "14 12|11 10", '"': "04 03|14 13", '#': "03 23|01 21|04 00|24 20",
    '$': "23 03 02 22 21 01|14 10", '%': "00 24|04 03|21 20", '&': "20 03 14 02 00 10 22",
    "'": "14 13", '(': "14 03 01 10", ')': "14 23 21 10", '*': "01 23|03 21|13 11", '+': "02 22|13 11",
    ',': "10 0-1", '-': "02 22", '.': "00 10", '/': "00 24", ':': "13 12|11 10", ';': "13 12|11 0-1",
    '<': "23 02 21", '=': "01 21|03 23", '>': "03 22 01", '?': "03 04 24 23 12 11|10 10",
    '@': "22 12 11 21 23 03 00 20", '[': "14 04 00 10", '\\': "04 20", ']': "04 14 10 00",
    '^': "03 14 23", '_': "0-1 2-1", '`': "04 13", '{': "14 03 02 01 10", '|': "14 10",
    '}': "04 13 12 11 00|12 22", '~': "02 13 12 23",
}
for c in "abcdefghijklmnopqrstuvwxyz":
    D[c] = D[c.upper()]


def point(token):
    col = int(token[0])
    row = int(token[1:])
    return XS[col], YS[row]


def program(design):
    """Shape bytes: every stroke starts with a pen-up move; the pen ends at the advance."""
    out = []
    x = y = 0
    for stroke in filter(None, design.split('|')):
        pts = [point(t) for t in stroke.split()]
        out += [2, 8, (pts[0][0] - x) & 0xFF, (pts[0][1] - y) & 0xFF, 1]
        x, y = pts[0]
        if len(pts) == 1:
            out += [0x0F]  # a dot: a vector of length 0
        for px, py in pts[1:]:
            out += [8, (px - x) & 0xFF, (py - y) & 0xFF]
            x, y = px, py
    out += [2, 8, (ADVANCE - x) & 0xFF, (-y) & 0xFF, 0]
    return out


def symbol(kind):
    """Degree, plus-minus, diameter and the three tolerance symbols."""
    if kind == 'degree':
        return [2, 8, 4, 19, 1, 10, 2, 0x00, 2, 8, 14, 0xED, 0]
    if kind == 'plusminus':
        return program("03 23|14 12|00 20")
    if kind == 'diameter':
        return [2, 8, 12, 10, 1, 10, 6, 0x00, 2, 8, 0xFA, 0xF6, 1, 8, 12, 21, 2, 8, 0xFA, 0xEB, 0]
    if kind == 'circle':
        return [2, 8, 16, 10, 1, 10, 8, 0x00, 2, 8, 2, 0xF6, 0]
    if kind == 'square':
        return program("00 04 24 20 00")
    return program("00 14 20 00")  # triangle


def shapes(with_tolerance):
    items = [(0, b"builtin", [21, 6, 2, 0])]
    items.append((10, b"lf", [2, 8, 0, (-34) & 0xFF, 0]))
    for code in range(32, 127):
        items.append((code, b"c%d" % code, program(D[chr(code)])))
    items.append((256, b"degree", symbol('degree')))
    items.append((257, b"plusminus", symbol('plusminus')))
    items.append((258, b"diameter", symbol('diameter')))
    if with_tolerance:
        items += [(130, b"circle", symbol('circle')), (131, b"square", symbol('square')),
                  (132, b"triangle", symbol('triangle'))]
    items.sort(key=lambda i: i[0])
    return items


def shapes_file(items):
    """A complete shapes 1.1 image and the offset of every definition in it."""
    header = b"AutoCAD-86 shapes 1.1\r\n\x1a"
    index = bytearray()
    data = bytearray()
    defs = []
    for code, name, prog in items:
        d = bytes(name) + b"\0" + bytes(prog)
        defs.append(d)
        index += bytes([code & 0xFF, code >> 8, len(d) & 0xFF, len(d) >> 8])
    codes = [c for c, _, _ in items]
    image = bytearray(header)
    image += bytes([min(codes) & 0xFF, min(codes) >> 8, max(codes) & 0xFF, max(codes) >> 8,
                    len(items) & 0xFF, len(items) >> 8])
    image += index
    offsets = []
    for d in defs:
        offsets.append(len(image))
        image += d
    return bytes(image), offsets


def block(items, image, offsets):
    out = bytearray()
    for (code, _, _), off in zip(items, offsets):
        out += bytes([code & 0xFF, code >> 8]) + off.to_bytes(4, 'little')
    return bytes(out) + image


def c_array(name, data):
    rows = []
    for i in range(0, len(data), 20):
        rows.append("  " + ", ".join("0x%02X" % b for b in data[i:i + 20]) + ",")
    return "const unsigned char %s[%d] = {\n%s\n};\n" % (name, len(data), "\n".join(rows))


def main():
    parts = []
    specs = []
    for name, tol in (("kDefaultFontBlock", False), ("kSymbolFontBlock", True)):
        items = shapes(tol)
        image, offsets = shapes_file(items)
        parts.append(c_array(name, block(items, image, offsets)))
        specs.append((name, len(items), len(image)))
    empty = b"space\0" + bytes([2, 8, 18, 0, 0])  # a pen-up move of one advance
    empty_block = bytes([32, 0]) + (0).to_bytes(4, 'little') + empty
    parts.append(c_array("kEmptyShapeFontBlock", empty_block))
    specs.append(("kEmptyShapeFontBlock", 1, len(empty)))
    with open("OdBuiltInFonts.cpp", "w") as f:
        f.write("// The stroke designs of the built-in fonts, written by make_builtin_fonts.py.\n")
        f.write('#include "fonts/table/OdBuiltInFonts.h"\n\nnamespace {\n')
        f.write("\n".join(parts))
        f.write("}  // namespace\n\n")
        f.write("const OdBuiltInFontData kBuiltInDefaultFont = {kDefaultFontBlock, sizeof kDefaultFontBlock, %d, %d};\n"
                % specs[0][1:])
        f.write("const OdBuiltInFontData kBuiltInSymbolFont = {kSymbolFontBlock, sizeof kSymbolFontBlock, %d, %d};\n"
                % specs[1][1:])
        f.write("const OdBuiltInFontData kBuiltInEmptyShapeFont = {kEmptyShapeFontBlock, sizeof kEmptyShapeFontBlock, "
                "%d, %d};\n" % specs[2][1:])


main()
