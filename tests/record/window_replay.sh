#!/usr/bin/env bash
# --record of a played window session: the real window under xvfb-run, real pointer clicks and
# keys from xdotool; the recording then replays headless to the same credit and store.
# Usage: window_replay.sh GAME WORKDIR. Exit 77 (skipped) without xvfb-run or xdotool.
set -euo pipefail
game=$1 work=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run or xdotool"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
cat > "$work/play.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
game=$1 work=$2
"$game" --quiet --seed 99 --lang en-US --ads main.appopen.fill=never,second.interstitial.fill=never \
  --store "$work/window.db" --record "$work/recorded.script" &
pid=$!
win=""
for _ in $(seq 100); do win=$(xdotool search --name "Golden Sevens" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "no window"; kill "$pid"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# A design point (720 x 1280 canvas, letterboxed into the window) as a click.
click() { xdotool mousemove --window "$win" $(( $1 * WIDTH / 720 )) $(( $2 * HEIGHT / 1280 )) click 1; }
sleep 6                     # loading screen, then the lobby opens the wheel by itself
xdotool key --window "$win" space; sleep 5     # spin the wheel (Space), let it pay
xdotool key --window "$win" Escape; sleep 1    # close the wheel
click 360 640; sleep 0.5    # wherever it lands
click 200 1100; sleep 2
xdotool key --window "$win" space; sleep 4
xdotool key --window "$win" Escape; sleep 1
kill -TERM "$pid"; wait "$pid" || true
INNER
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 720x1280x24" "$work/play.sh" "$game" "$work"
[ -s "$work/recorded.script" ] || { echo "nothing recorded"; exit 1; }
cat "$work/recorded.script"
want=$(printf 'store\n' | "$game" --headless --quiet --script - --store "$work/window.db")
{ cat "$work/recorded.script"; printf 'store\n'; } > "$work/replay.script"
got=$("$game" --headless --quiet --script "$work/replay.script" --store "$work/replay.db" | tail -1)
echo "window:   $want"
echo "replayed: $got"
[ "$want" = "$got" ] || { echo "the replay ends elsewhere"; exit 1; }
