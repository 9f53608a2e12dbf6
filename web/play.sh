#!/usr/bin/env bash
# ./play --web [--port N] [--host ADDRESS]: builds the web version (build/web/site, a plain static
# folder any static host can serve) and serves it, on 127.0.0.1:8080 unless told otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080 host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift 2 ;;
    --host) host=$2; shift 2 ;;
    *) echo "./play --web: unknown option $1 (use --port N, --host ADDRESS)" >&2; exit 2 ;;
  esac
done
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web
site=$PWD/build/web/site
echo
echo "The game: http://$host:$port/   (static files in $site)"
if [ "$host" = 127.0.0.1 ]; then
  echo "From a phone on the same network: ./play --web --host 0.0.0.0, then open http://<this machine's address>:$port/"
else
  lan=$(hostname -I 2>/dev/null | awk '{print $1}')
  [ -n "$lan" ] || lan="<this machine's address>"
  echo "From a phone on the same network: http://$lan:$port/"
  echo "  (phones install it and play offline only from https:// or localhost; a plain LAN address plays online)"
fi
echo "Stop with Ctrl+C."
# As a static host serves it: revalidated page and worker, immutable hashed files, gzip/brotli.
exec python3 web/serve.py "$site" --port "$port" --host "$host"
