#!/usr/bin/python3
"""The characters the game's font must hold.

  font_chars.py collect ROOT EXTRA_FILE DIR...   writes the character list to stdout:
      printable ASCII, every non-ASCII character inside a string literal of the C++ sources
      under ROOT/DIR..., and every character of EXTRA_FILE (seeded with the screens' texts)
  font_chars.py report FONT CHARS_FILE           tells which characters FONT covers
"""

import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp")
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
RAW_OPEN = re.compile(r'(?:u8|u|U|L)?R"([^ ()\\\t\n]{0,16})\(')


def string_literals(code):
    """Bodies of the string and character literals of C++ source, comments skipped."""
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" or (c in "uUL8" and RAW_OPEN.match(code, i)):
            raw = RAW_OPEN.match(code, i)
            if raw and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
                close = ")" + raw.group(1) + '"'
                end = code.find(close, raw.end())
                end = n if end < 0 else end
                yield code[raw.end():end]
                i = end + len(close)
            else:
                i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            yield code[i + 1:j]
            i = j + 1
        elif c.isdigit():
            # Skip the whole number, so that digit separators (1'000) do not open a literal.
            while i < n and (code[i].isalnum() or code[i] in "_'."):
                i += 1
        elif c.isalpha() or c == "_":
            while i < n and (code[i].isalnum() or code[i] == "_"):
                i += 1
        else:
            i += 1


def literal_chars(body):
    chars = {ch for ch in body if ord(ch) > 0x7E}
    for m in ESCAPE.finditer(body):
        code_point = int(m.group(1) or m.group(2), 16)
        if code_point > 0x7E:
            chars.add(chr(code_point))
    return chars


def source_chars(root, dirs):
    found, files = set(), 0
    for d in dirs:
        for folder, _, names in os.walk(os.path.join(root, d)):
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        for body in string_literals(f.read()):
                            found |= literal_chars(body)
                    files += 1
    found.discard("\ufffd")  # a byte that was not UTF-8, not a character to draw
    return found, files


def svg_text_chars(root):
    """Characters inside the <text> of the art: the build bakes them with this same font."""
    import html
    import re
    found = set()
    for folder, _, names in os.walk(os.path.join(root, "assets", "svg")):
        for name in sorted(names):
            if name.endswith(".svg"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for body in re.findall(r"<text\b[^>]*>(.*?)</text>", f.read(), re.S):
                        found |= set(html.unescape(re.sub(r"<[^>]+>", "", body)))
    return {ch for ch in found if ch.isprintable() and ord(ch) > 0x7E}


def collect(root, extra_file, dirs):
    ascii_chars = {chr(c) for c in range(0x20, 0x7F)}
    from_sources, files = source_chars(root, dirs)
    from_sources |= svg_text_chars(root)
    with open(extra_file, encoding="utf-8") as f:
        from_extra = {ch for ch in f.read() if ch.isprintable()}
    chars = ascii_chars | from_sources | from_extra
    sys.stdout.write("".join(sorted(chars)) + "\n")
    only_sources = sorted(from_sources - from_extra)
    print(f"font_chars: {len(chars)} characters: {len(ascii_chars)} ASCII, "
          f"{len(from_sources)} non-ASCII from {files} source files, {len(from_extra)} from "
          f"{os.path.basename(extra_file)}", file=sys.stderr)
    if only_sources:
        print(f"font_chars: in the sources but not in {os.path.basename(extra_file)}: "
              f"{''.join(only_sources)}", file=sys.stderr)


def report(font_path, chars_file):
    from fontTools.ttLib import TTFont
    with open(chars_file, encoding="utf-8") as f:
        wanted = sorted({ch for ch in f.read() if ch.isprintable()})
    cmap = TTFont(font_path).getBestCmap()
    covered = [ch for ch in wanted if ord(ch) in cmap]
    missing = [ch for ch in wanted if ord(ch) not in cmap]
    non_ascii = "".join(ch for ch in covered if ord(ch) > 0x7E)
    print(f"{os.path.basename(font_path)}: {len(covered)} characters, {os.path.getsize(font_path)} bytes")
    print("  ASCII: all printable" if all(chr(c) in covered for c in range(0x20, 0x7F))
          else "  ASCII: INCOMPLETE")
    print(f"  other: {non_ascii}")
    if missing:
        print(f"  not in the source font: {''.join(missing)}")


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "collect":
        collect(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) == 4 and sys.argv[1] == "report":
        report(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
