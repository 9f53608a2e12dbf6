#!/usr/bin/env python3
"""Completes the web build's site folder after the wasm and the baked assets are in it: copies the
page, bakes the home-screen icons from the game's art, writes the asset list the page loads
before the game starts, and the service worker with the list of every file to keep offline."""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

PAGE_FILES = ["index.html", "backend.js", "boot.js", "manifest.webmanifest"]
# Files of the site the page never fetches (the pictures' notes, the font's licence).
NOT_FETCHED = (".pic", "OFL.txt")
ICON_ART = "symbols/sym_8.svg"  # the red seven
ICON_BACKGROUND = "#2a0610"     # the manifest's theme colour
# WebP for the site's pictures, from the renders the desktop's pictures are baked from. Pictures
# with transparency stay exact or near it (near-lossless 60 moves a channel by at most a few
# steps); the large opaque backdrops, JPEG on the desktop, are lossy at a quality that shows no
# loss. Each picture keeps whichever file is smallest, its baked PNG or JPEG included.
WEBP_EXACT = [["-lossless", "-z", "9"], ["-near_lossless", "60", "-z", "9"]]
WEBP_BACKDROP = [["-q", "90", "-m", "6", "-sharp_yuv"]]


def bake_icon(art_svg, out_png, size):
    # The seven inside the middle 70 %, so a round or squircle mask never cuts it.
    with open(art_svg, encoding="utf-8") as f:
        art = f.read()
    inner = re.sub(r"<svg\b[^>]*>", '<svg x="15" y="15" width="70" height="70" viewBox="0 0 100 100">', art, count=1)
    icon = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            f'<rect width="100" height="100" fill="{ICON_BACKGROUND}"/>{inner}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out_png],
                   input=icon.encode("utf-8"), check=True)


def smallest_picture(cwebp, raw_png, baked):
    """Writes the smallest WebP of the render next to the baked file and returns the name of the
    file the site keeps (the other is removed)."""
    stem, ext = os.path.splitext(baked)
    best = baked
    for options in WEBP_BACKDROP if ext == ".jpg" else WEBP_EXACT:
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


def site_files(site):
    files = []
    for root, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if rel != "sw.js":
                files.append(rel)
    return sorted(files)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True, help="the web/ folder")
    ap.add_argument("--art", required=True, help="assets/svg")
    ap.add_argument("--site", required=True)
    ap.add_argument("--raw", required=True, help="the pictures as rsvg-convert drew them (NAME.png)")
    ap.add_argument("--cwebp", default="cwebp")
    args = ap.parse_args()

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(args.site, name))
    icons = os.path.join(args.site, "icons")
    os.makedirs(icons, exist_ok=True)
    for size in (192, 512):
        bake_icon(os.path.join(args.art, ICON_ART), os.path.join(icons, f"icon-{size}.png"), size)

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
        kept = smallest_picture(args.cwebp, raw_png, baked_path)
        return [name, os.path.join(os.path.dirname(name), kept).replace(os.sep, "/")]

    with ThreadPoolExecutor(max_workers=4) as pool:
        pictures = list(pool.map(served, names))
    audio = os.path.join(args.site, "assets", "audio")
    sounds = sorted(n for n in os.listdir(audio) if n.endswith((".ogg", ".wav"))) if os.path.isdir(audio) else []
    with open(os.path.join(args.site, "assets.json"), "w", encoding="utf-8") as f:
        json.dump({"pictures": pictures, "sounds": sounds}, f)

    files = site_files(args.site)
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode("utf-8"))
        with open(os.path.join(args.site, rel), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(args.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    cached = ["./"] + [rel for rel in files if not rel.endswith(NOT_FETCHED)]
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(cached))
    with open(os.path.join(args.site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
