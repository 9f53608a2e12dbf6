#!/bin/bash
# Cuts Noto Sans CJK TC down to the characters the game can show, into assets/fonts:
#   GameFont.otf (regular) and GameFont-Bold.otf (titles); their licence is assets/fonts/OFL.txt.
# The characters: printable ASCII, every non-ASCII character in a string literal of the game's
# C++ sources, and tools/font/extra_chars.txt. Run again whenever a text gains a character.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PY=/usr/bin/python3            # the system Python, which has fontTools
FACE=3                         # Noto Sans CJK TC inside the collections
NOTO=/usr/share/fonts/opentype/noto
SOURCES=(state engine slot compare bonus shell ads app platform)
OUT="$ROOT/assets/fonts"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$OUT"
"$PY" "$ROOT/tools/font/font_chars.py" collect "$ROOT" "$ROOT/tools/font/extra_chars.txt" \
  "${SOURCES[@]}" > "$WORK/chars.txt"

for weight in Regular Bold; do
  name=GameFont; [ "$weight" = Bold ] && name=GameFont-Bold
  "$PY" -m fontTools.subset "$NOTO/NotoSansCJK-$weight.ttc" --font-number=$FACE \
    --text-file="$WORK/chars.txt" --output-file="$OUT/$name.otf"
  "$PY" "$ROOT/tools/font/font_chars.py" report "$OUT/$name.otf" "$WORK/chars.txt"
done

