#!/usr/bin/env python3
"""Completes the web build's site folder after the wasm and the baked assets are in it: copies the
page, bakes the home-screen icons from the game's art, writes the asset list the page loads
before the game starts (each file named with its content's hash, ?v=HASH, so a static host may
keep it for good), the service worker with the list of every file to keep offline, and a gzip
and a brotli copy beside each file that compresses (web/serve.py sends those)."""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

PAGE_FILES = ["index.html", "backend.js", "tabs.js", "boot.js", "manifest.webmanifest"]
# Files of the site the page never fetches (the pictures' notes, the font's licence, the
# precompressed copies the server sends in their place).
NOT_FETCHED = (".pic", "OFL.txt", ".gz", ".br")
COMPRESSED = (".html", ".js", ".json", ".webmanifest", ".wasm", ".otf", ".txt")
# The pictures the loading screen shows: the game starts once these are in.
FIRST_SCREEN = ["ui/bg_loading", "ui/loading_bar", "ui/loading_bar_fill", "ui/logo", "ui/sparkles"]
FONTS = [["GameFont.otf", "normal"], ["GameFont-Bold.otf", "bold"]]
# The loading screen's texts are the string literals of its layout; a cut of the regular font
# holding only their characters draws it, so the first frame waits for a few kB of font, not for
# both whole fonts (those follow the first frame).
LOADING_LAYOUT = "shell/Loading_layout.cpp"
LOADING_FONT = "GameFont-Loading.otf"
ICON_ART = "symbols/sym_8.svg"  # the red seven
ICON_BACKGROUND = "#2a0610"     # the manifest's theme colour
# WebP for the site's pictures, from the renders the desktop's pictures are baked from. Pictures
# with transparency stay exact or near it (near-lossless 60 moves a channel by at most a few
# steps); the large opaque backdrops, JPEG on the desktop, are lossy at a quality that shows no
# loss. Each picture keeps whichever file is smallest, its baked PNG or JPEG included.
WEBP_EXACT = [["-lossless", "-z", "9"], ["-near_lossless", "60", "-z", "9"]]
WEBP_BACKDROP = [["-q", "90", "-m", "6", "-sharp_yuv"]]
# The loading screen's backdrop is on the first frame's path over a slow link: quality 80, as
# near the render as the desktop's JPEG (PSNR 39.2 dB), 41 kB where quality 90 is 75 kB.
WEBP_FIRST_BACKDROP = [["-q", "80", "-m", "6", "-sharp_yuv"]]


def bake_icon(art_svg, out_png, size, maskable):
    # Maskable: the seven inside the middle 70 % of a full square, so a round or squircle mask
    # never cuts it. Any: a rounded tile the seven nearly fills, shown as it is.
    with open(art_svg, encoding="utf-8") as f:
        art = f.read()
    at, span, corner = (15, 70, 0) if maskable else (6, 88, 18)
    inner = re.sub(r"<svg\b[^>]*>", f'<svg x="{at}" y="{at}" width="{span}" height="{span}" viewBox="0 0 100 100">', art, count=1)
    icon = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            f'<rect width="100" height="100" rx="{corner}" fill="{ICON_BACKGROUND}"/>{inner}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out_png],
                   input=icon.encode("utf-8"), check=True)


def smallest_picture(cwebp, raw_png, baked, first_screen):
    """Writes the smallest WebP of the render next to the baked file and returns the name of the
    file the site keeps (the other is removed)."""
    stem, ext = os.path.splitext(baked)
    best = baked
    backdrop = WEBP_FIRST_BACKDROP if first_screen else WEBP_BACKDROP
    for options in backdrop if ext == ".jpg" else WEBP_EXACT:
        # Tried outside the site, so an interrupted build leaves nothing there to serve.
        fd, candidate = tempfile.mkstemp(suffix=".webp")
        os.close(fd)
        subprocess.run([cwebp, "-quiet", "-mt", *options, raw_png, "-o", candidate], check=True)
        if os.path.getsize(candidate) < os.path.getsize(best):
            if best != baked:
                os.remove(best)
            best = candidate
        else:
            os.remove(candidate)
    if best == baked:
        return os.path.basename(baked)
    os.remove(baked)
    shutil.move(best, stem + ".webp")
    return os.path.basename(stem) + ".webp"


def loading_font(root, fonts_dir):
    """Cuts the loading screen's characters out of the regular font (fontTools, the font tools'
    own library) into fonts_dir/LOADING_FONT; returns the CSS unicode-range of what it holds, or
    None (and no file) where fontTools is missing: the page then waits for the whole fonts."""
    target = os.path.join(fonts_dir, LOADING_FONT)
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        print("make_site.py: no fontTools (apt-get install python3-fonttools): the first frame waits for the whole fonts")
        if os.path.exists(target):
            os.remove(target)
        return None
    sys.path.insert(0, os.path.join(root, "tools", "font"))
    import font_chars  # the string literals of a layout, as the desktop font's cut reads them
    with open(os.path.join(root, LOADING_LAYOUT), encoding="utf-8") as f:
        text = "".join(font_chars.string_literals(f.read())) + "Hg"  # and what the page measures a line by
    options = subset.Options()
    options.layout_features = ["kern"]  # the same widths as the whole font's
    options.hinting = False
    options.desubroutinize = True
    # The whole font's own timestamp kept: the same cut, byte for byte, from every build, so its
    # content-named file only changes (and a returning player only fetches it) when it does.
    font = TTFont(os.path.join(fonts_dir, FONTS[0][0]), recalcTimestamp=False)
    cutter = subset.Subsetter(options)
    cutter.populate(text=text)
    cutter.subset(font)
    font.save(target)
    runs = []  # [first, last] of each run of consecutive code points held
    for code in sorted(code for code in font.getBestCmap() if chr(code) in text):
        if runs and runs[-1][1] == code - 1:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    return ",".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in runs)


def site_files(site):
    files = []
    for root, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if rel != "sw.js" and not rel.endswith((".gz", ".br")):
                files.append(rel)
    return sorted(files)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True, help="the web/ folder")
    ap.add_argument("--art", required=True, help="assets/svg")
    ap.add_argument("--site", required=True)
    ap.add_argument("--raw", required=True, help="the pictures as rsvg-convert drew them (NAME.png)")
    ap.add_argument("--cwebp", default="cwebp")
    ap.add_argument("--test-hooks", help="the test build's game, precompressed there as well")
    args = ap.parse_args()

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(args.site, name))
    icons = os.path.join(args.site, "icons")
    os.makedirs(icons, exist_ok=True)
    for size in (192, 512):
        bake_icon(os.path.join(args.art, ICON_ART), os.path.join(icons, f"icon-{size}.png"), size, False)
        bake_icon(os.path.join(args.art, ICON_ART), os.path.join(icons, f"maskable-{size}.png"), size, True)
    # The tab's icon, small: the browser fetches it during the first visit's download.
    bake_icon(os.path.join(args.art, ICON_ART), os.path.join(icons, "icon-48.png"), 48, False)

    # Each picture's note (tools/art/bake_picture.cpp) names its baked file: NAME.png, or NAME.jpg
    # for a large opaque backdrop. The site serves the smallest of it and its WebPs instead.
    png_dir = os.path.join(args.site, "assets", "png")
    names = []
    for rel in site_files(args.site):
        if rel.startswith("assets/png/") and rel.endswith(".pic"):
            with open(os.path.join(args.site, rel), encoding="utf-8") as f:
                baked_file = f.readline().split()[0]
            name = rel[len("assets/png/"):-len(".pic")]
            names.append((name, os.path.join(os.path.dirname(name), baked_file)))

    made_at = os.path.getmtime(__file__)

    def served(entry):
        name, baked = entry
        baked_path = os.path.join(png_dir, baked)
        webp_path = os.path.splitext(baked_path)[0] + ".webp"
        raw_png = os.path.join(args.raw, name + ".png")
        if os.path.exists(webp_path) and os.path.getmtime(webp_path) >= max(os.path.getmtime(raw_png), made_at):
            # Made by an earlier build from the same render and settings (the assets' copy brings
            # the baked file back).
            if os.path.exists(baked_path):
                os.remove(baked_path)
            return [name, os.path.splitext(baked)[0].replace(os.sep, "/") + ".webp"]
        kept = smallest_picture(args.cwebp, raw_png, baked_path, name in FIRST_SCREEN)
        return [name, os.path.join(os.path.dirname(name), kept).replace(os.sep, "/")]

    with ThreadPoolExecutor(max_workers=4) as pool:
        pictures = list(pool.map(served, names))
    audio = os.path.join(args.site, "assets", "audio")
    names_in_audio = sorted(os.listdir(audio)) if os.path.isdir(audio) else []

    def hashed(rel):
        with open(os.path.join(args.site, rel), "rb") as f:
            return f"{os.path.basename(rel)}?v={hashlib.sha256(f.read()).hexdigest()[:12]}"

    def versioned(folder, file):
        return os.path.join(os.path.dirname(file), hashed(f"{folder}/{file}")).replace(os.sep, "/")

    sounds = {fmt: [versioned("assets/audio", n) for n in names_in_audio if n.endswith("." + fmt)]
              for fmt in ("ogg", "mp3")}
    fonts_dir = os.path.join(args.site, "assets", "fonts")
    loading_range = loading_font(os.path.dirname(os.path.abspath(args.page)), fonts_dir)
    asset_list = {
        "pictures": [[name, versioned("assets/png", file)] for name, file in pictures],
        "first": [name for name in FIRST_SCREEN if name in dict(pictures)],
        "fonts": [[versioned("assets/fonts", file), weight] for file, weight in FONTS],
        # [file, weight, unicode-range]: what the first frame waits for in place of "fonts".
        "loadingFonts": [[versioned("assets/fonts", LOADING_FONT), "normal", loading_range]] if loading_range else [],
        "sounds": sounds,
        "files": {name: hashed(name) for name in ("slotgame.js", "slotgame.wasm")},
    }
    with open(os.path.join(args.site, "assets.json"), "w", encoding="utf-8") as f:
        json.dump(asset_list, f)
    # The wasm and its JS start downloading with the page, ahead of the pictures and the fonts,
    # under the names boot.js asks for them by (as the asset list names them): the JS preloaded,
    # the wasm fetched by the page itself (gameWasm, which boot.js compiles). They fill a slow
    # link from its first byte: preloading the loading screen's pictures and font as well made
    # no difference there (and under Chromium's throttling a preloaded picture was dropped once).
    preload = "\n".join([
        f'<link rel="preload" href="{asset_list["files"]["slotgame.js"]}" as="script" fetchpriority="high">',
        f'<script>const gameWasm = fetch("{asset_list["files"]["slotgame.wasm"]}", {{ credentials: "same-origin" }});'
        ' gameWasm.catch(() => {});</script>'])  # a failure is boot.js's to handle (it fetches again)
    page = os.path.join(args.site, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    with open(page, "w", encoding="utf-8") as f:
        f.write(html.replace("@PRELOAD@", preload))

    files = site_files(args.site)
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode("utf-8"))
        with open(os.path.join(args.site, rel), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(args.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # What the worker keeps: the page and every file it fetches, under the names it fetches
    # them by; the sounds of one format (the one the page plays).
    fetched = set(asset_list["files"].values())
    fetched |= {f"assets/png/{file}" for _, file in asset_list["pictures"]}
    fetched |= {f"assets/fonts/{file}" for file, *_ in asset_list["fonts"] + asset_list["loadingFonts"]}
    plain = [rel for rel in files if not rel.endswith(NOT_FETCHED) and not rel.startswith("assets/")
             and rel not in ("slotgame.js", "slotgame.wasm")]
    cached = {"common": ["./"] + plain + sorted(fetched),
              "ogg": [f"assets/audio/{file}" for file in sounds["ogg"]],
              "mp3": [f"assets/audio/{file}" for file in sounds["mp3"]]}
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(cached))
    with open(os.path.join(args.site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    precompress(args.site)
    if args.test_hooks and os.path.isdir(args.test_hooks):
        precompress(args.test_hooks)


def precompress(folder):
    """NAME.gz and NAME.br beside each file that compresses, each only when it is smaller."""
    brotli = shutil.which("brotli")
    jobs = []
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith(COMPRESSED):
                jobs.append(os.path.join(root, name))

    def one(path):
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        keep(path + ".gz", packed, len(data))
        if brotli:
            subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)
            if os.path.getsize(path + ".br") >= len(data):
                os.remove(path + ".br")

    def keep(target, packed, size):
        if len(packed) < size:
            with open(target, "wb") as f:
                f.write(packed)
        elif os.path.exists(target):
            os.remove(target)

    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(one, jobs))


if __name__ == "__main__":
    main()
