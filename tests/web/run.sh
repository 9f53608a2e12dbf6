#!/usr/bin/env bash
# Plays the web version built in WEB_TREE (the build's web_build target) in the three browser
# engines; screenshots and figures go to OUT. Exit 77 (skipped) when a tool it needs is missing.
set -euo pipefail
tree=${1:?usage: run.sh WEB_TREE OUT}
out=${2:?usage: run.sh WEB_TREE OUT}
here=$(cd "$(dirname "$0")" && pwd)
missing=()
command -v emcmake >/dev/null || missing+=("emscripten (apt-get install emscripten)")
command -v node >/dev/null || missing+=("node")
for browser in /usr/bin/chromium /usr/bin/firefox-esr /usr/bin/WebKitWebDriver /usr/bin/Xvfb; do
  [ -x "$browser" ] || missing+=("$browser (tools/deps.sh test)")
done
for package in playwright-core puppeteer-core; do
  [ -d "$here/node_modules/$package" ] || missing+=("$package (npm ci --prefix tests/web)")
done
[ -f "$tree/site/slotgame.wasm" ] && [ -f "$tree/test-hooks/slotgame.wasm" ] || missing+=("the web build in $tree (cmake --build: web_build)")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'web.browser skipped; missing: %s\n' "${missing[*]}"
  exit 77
fi
rm -rf "$out"
exec node "$here/e2e.mjs" --site "$tree/site" --hooks "$tree/test-hooks" --out "$out"
