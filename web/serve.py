#!/usr/bin/env python3
"""Serves the site folder as a static host would (what ./play --web runs, and the browser test).

- The page, its scripts, the worker and the asset list are revalidated on every visit
  (Cache-Control: no-cache, with an ETag answered by 304); a file asked for with its content's
  hash (?v=HASH, as assets.json names them) never changes under that name: immutable for a year.
- A file with a precompressed copy beside it (NAME.br, NAME.gz, written by make_site.py) is sent
  compressed when the browser accepts it.
- Only files inside the site folder are served (no path leaves it, no folder listing).

  web/serve.py SITE [--port N] [--host ADDRESS] [--overlay DIR] [--log-bytes]

--overlay serves DIR's files in place of the site's (the browser test's build of the game);
--log-bytes prints one line a response: "served PATH BYTES ENCODING" (what went over the wire).
"""
import argparse
import email.utils
import os
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".json": "application/json", ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm", ".png": "image/png", ".jpg": "image/jpeg", ".webp": "image/webp",
    ".ogg": "audio/ogg", ".mp3": "audio/mpeg", ".wav": "audio/wav", ".otf": "font/otf",
    ".txt": "text/plain; charset=utf-8",
}
# Precompressed copies, in the order they are preferred.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
REVALIDATE = "no-cache"
IMMUTABLE = "public, max-age=31536000, immutable"


def resolve(roots, url_path):
    """The file a request path names inside one of the roots, or None."""
    rel = unquote(url_path).lstrip("/")
    if rel == "" or rel.endswith("/"):
        rel += "index.html"
    parts = rel.split("/")
    if any(p in ("", ".", "..") or "\\" in p or "\0" in p for p in parts):
        return None
    for root in roots:
        path = os.path.join(root, *parts)
        real = os.path.realpath(path)
        if os.path.commonpath([real, os.path.realpath(root)]) != os.path.realpath(root):
            continue
        if os.path.isfile(real):
            return real
    return None


def accepted(header):
    names = set()
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        if "q=0" in params.replace(" ", "") and "q=0." not in params.replace(" ", ""):
            continue
        names.add(name.strip().lower())
    return names


class Handler(BaseHTTPRequestHandler):
    roots = []
    log_bytes = False
    server_version = "slotgame"
    sys_version = ""

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        url = urlsplit(self.path)
        path = resolve(self.roots, url.path)
        if path is None or path.endswith((".br", ".gz")):
            self.send_error(HTTPStatus.NOT_FOUND)
            return
        body_path, encoding = path, None
        offered = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in offered and os.path.isfile(path + suffix):
                body_path, encoding = path + suffix, name
                break
        st = os.stat(body_path)
        etag = f'"{st.st_mtime_ns:x}-{st.st_size:x}{"-" + encoding if encoding else ""}"'
        hashed = "v" in parse_qs(url.query)
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(path)[1], "application/octet-stream"),
            "Cache-Control": IMMUTABLE if hashed else REVALIDATE,
            "ETag": etag,
            "Last-Modified": email.utils.formatdate(st.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if encoding:
            headers["Content-Encoding"] = encoding
        if self.headers.get("If-None-Match") == etag:
            self.send_response(HTTPStatus.NOT_MODIFIED)
            for k, v in headers.items():
                if k not in ("Content-Type",):
                    self.send_header(k, v)
            self.end_headers()
            self.note(url.path, 0, encoding)
            return
        self.send_response(HTTPStatus.OK)
        for k, v in headers.items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(st.st_size))
        self.end_headers()
        if send_body:
            with open(body_path, "rb") as f:
                try:
                    self.wfile.write(f.read())
                except (BrokenPipeError, ConnectionResetError):
                    return  # the browser went elsewhere before the file was sent
            self.note(url.path, st.st_size, encoding)

    def note(self, path, size, encoding):
        if self.log_bytes:
            print(f"served {path} {size} {encoding or 'identity'}", flush=True)

    def log_message(self, format, *args):
        pass


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("site")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--overlay")
    ap.add_argument("--log-bytes", action="store_true")
    args = ap.parse_args()
    Handler.roots = ([args.overlay] if args.overlay else []) + [args.site]
    Handler.log_bytes = args.log_bytes
    server = ThreadingHTTPServer((args.host, args.port), Handler)
    print(f"listening {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
