#!/usr/bin/env bash
# Installs the Debian packages a command needs, when any is missing; safe to run again.
#   tools/deps.sh          the desktop game (./play)
#   tools/deps.sh web      the browser build as well (./play --web)
#   tools/deps.sh test     everything the tests use (./check): the above, GoogleTest, Google
#                          Benchmark, clang-format, clang-tidy, a virtual X display, the three
#                          browsers (chromium, firefox-esr, WebKitGTK's driver; locales, whose
#                          sources give WebKitGTK a Chinese locale), the browser test's npm
#                          packages, slurm-wlm and munge (a one-node cluster)
set -euo pipefail
profile=${1:-play}

PACKAGES=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libsqlite3-dev libcli11-dev nlohmann-json3-dev librsvg2-bin vorbis-tools optipng python3)
WEB=(emscripten webp nodejs lame brotli python3-fonttools)
TEST=(libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy xvfb xdotool imagemagick
      chromium firefox-esr webkit2gtk-driver locales slurm-wlm munge)
case "$profile" in
  play) ;;
  web) PACKAGES+=("${WEB[@]}") ;;
  test) PACKAGES+=("${WEB[@]}" "${TEST[@]}") ;;
  *) echo "usage: tools/deps.sh [play|web|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some Node.js builds and is Debian's package with others.
[ "$profile" != test ] || command -v npm >/dev/null 2>&1 || missing+=(npm)

# The browser test's npm packages (playwright-core for chromium, puppeteer-core for firefox-esr;
# neither downloads a browser), from the committed lockfile.
web_test_packages() {
  [ "$profile" = test ] || return 0
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  [ -d "$dir/node_modules/playwright-core" ] && [ -d "$dir/node_modules/puppeteer-core" ] && return 0
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error >/dev/null
}

if [ ${#missing[@]} -eq 0 ]; then
  web_test_packages
  exit 0
fi

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo)
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq "${missing[@]}"
web_test_packages
