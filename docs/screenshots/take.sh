#!/usr/bin/env bash
# Remakes the README's screenshots of the loading screen in both languages:
#   loading_<lang>.png  the headless `screenshot` command (SDL's software renderer, 720 x 1280)
#   window_<lang>.png   the real window on a virtual 1080 x 1920 display (xvfb-run), captured
#                       with ImageMagick's `import`
# Usage: docs/screenshots/take.sh [path/to/slotgame]   (default: build/bin/slotgame)
set -euo pipefail
cd "$(dirname "$0")/../.."
GAME=$(realpath "${1:-build/bin/slotgame}")
OUT=docs/screenshots
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

for lang in zh-TW en-US; do
  # 20 frames: the loading text has blinked on.
  printf 'frames 20\nscreenshot %s\n' "$PWD/$OUT/loading_$lang.png" |
    "$GAME" --headless --quiet --script - --store "$WORK/$lang.db" --lang "$lang"
done

if ! command -v xvfb-run >/dev/null || ! command -v import >/dev/null || ! command -v xdotool >/dev/null; then
  echo "take.sh: xvfb-run, import (imagemagick) or xdotool missing: window screenshots skipped" >&2
  exit 0
fi
cat > "$WORK/window.sh" <<SCRIPT
#!/usr/bin/env bash
set -e
"$GAME" --lang "\$1" --store "$WORK/window-\$1.db" 2>/dev/null &
game=\$!
for _ in \$(seq 50); do
  wid=\$(xdotool search --name "Golden Sevens" 2>/dev/null | head -1) && [ -n "\$wid" ] && break
  sleep 0.1
done
sleep 1.2   # past the first blinks
import -window "\$wid" "$PWD/$OUT/window_\$1.png"
kill \$game
wait \$game || true
SCRIPT
chmod +x "$WORK/window.sh"
for lang in zh-TW en-US; do
  xvfb-run -a -s "-screen 0 1080x1920x24" "$WORK/window.sh" "$lang"
done
