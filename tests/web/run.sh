#!/usr/bin/env bash
# Plays the web version built in WEB_TREE (the build's web_build target) in one browser engine
# (chromium, firefox or webkit); screenshots and figures (figures.json) go to OUT. Exit 77
# (skipped) when a tool it needs is missing.
set -euo pipefail
usage="usage: run.sh WEB_TREE OUT chromium|firefox|webkit"
tree=${1:?$usage}
out=${2:?$usage}
engine=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
case "$engine" in
  chromium) needs=(/usr/bin/chromium) package=playwright-core ;;
  firefox) needs=(/usr/bin/firefox-esr) package=puppeteer-core ;;
  webkit) needs=(/usr/bin/WebKitWebDriver /usr/bin/Xvfb /usr/bin/localedef) package= ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
missing=()
command -v node >/dev/null || missing+=("node")
for tool in "${needs[@]}"; do
  [ -x "$tool" ] || missing+=("$tool (tools/deps.sh test)")
done
[ -z "$package" ] || [ -d "$here/node_modules/$package" ] || missing+=("$package (npm ci --prefix tests/web)")
[ -f "$tree/site/slotgame.wasm" ] && [ -f "$tree/test-hooks/slotgame.wasm" ] || missing+=("the web build in $tree (cmake --build: web_build)")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'web.browser.%s skipped; missing: %s\n' "$engine" "${missing[*]}"
  exit 77
fi
rm -rf "$out"
exec node "$here/e2e.mjs" --site "$tree/site" --hooks "$tree/test-hooks" --out "$out" --engines "$engine"
