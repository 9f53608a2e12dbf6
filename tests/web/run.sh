#!/usr/bin/env bash
# Builds the web version into WORK/build and runs the browser test on it; screenshots and figures
# go to WORK/artefacts. Exit 77 (skipped) when a tool it needs is missing.
set -euo pipefail
work=${1:?usage: run.sh WORK_DIR}
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
missing=()
command -v emcmake >/dev/null || missing+=("emscripten (apt-get install emscripten)")
command -v chromium >/dev/null || missing+=("chromium (apt-get install chromium)")
command -v node >/dev/null || missing+=("node")
[ -d "$here/node_modules/playwright-core" ] || missing+=("playwright-core (npm ci --prefix tests/web)")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'web.browser skipped; missing: %s\n' "${missing[*]}"
  exit 77
fi
emcmake cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" -j4
exec node "$here/e2e.mjs" --site "$work/build/site" --out "$work/artefacts"
