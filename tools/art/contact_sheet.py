#!/usr/bin/python3
"""Lays baked pictures out on one sheet per group, to look at the art side by side.

usage: contact_sheet.py PNG_ROOT OUT_DIR [GROUP ...]
PNG_ROOT is <build>/art-raw, every picture as rsvg-convert drew it (the game's png/ folder holds
the backdrops as JPEG); one OUT_DIR/sheet_<group>.png is written per group."""

import os
import subprocess
import sys
from xml.sax.saxutils import escape

TILE = 200        # each picture is scaled to fit a TILE x TILE box
LABEL = 22
COLUMNS = 6


def png_size(file_path):
    with open(file_path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def sheet_svg(png_root, group):
    folder = os.path.join(png_root, group)
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * TILE, rows * (TILE + LABEL)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}">',
             '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#3a3a44"/><rect width="8" height="8" fill="#4a4a56"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#4a4a56"/></pattern></defs>',
             f'<rect width="{width}" height="{height}" fill="url(#chk)"/>']
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * (TILE + LABEL)
        w, h = png_size(os.path.join(folder, name))
        scale = min((TILE - 8) / w, (TILE - 8) / h, 1.0)
        sw, sh = w * scale, h * scale
        parts.append(f'<image x="{x + (TILE - sw) / 2:.1f}" y="{y + (TILE - sh) / 2:.1f}" '
                     f'width="{sw:.1f}" height="{sh:.1f}" xlink:href="{group}/{escape(name)}"/>')
        parts.append(f'<text x="{x + TILE / 2}" y="{y + TILE + 16}" font-family="sans-serif" '
                     f'font-size="13" fill="#fff" text-anchor="middle">{escape(name[:-4])} {w}x{h}</text>')
    parts.append("</svg>")
    return "\n".join(parts)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    png_root, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    groups = sys.argv[3:] or sorted(d for d in os.listdir(png_root)
                                    if os.path.isdir(os.path.join(png_root, d)))
    os.makedirs(out_dir, exist_ok=True)
    for group in groups:
        # The sheet sits in png_root so that rsvg-convert may read the pictures below it.
        svg_path = os.path.join(png_root, f".sheet_{group}.svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(sheet_svg(png_root, group))
        out = os.path.join(out_dir, f"sheet_{group}.png")
        subprocess.run(["rsvg-convert", svg_path, "-o", out], check=True)
        os.remove(svg_path)
        print(out)


if __name__ == "__main__":
    main()
