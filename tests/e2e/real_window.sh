#!/usr/bin/env bash
# The real window end to end, as a player on a desktop: under a virtual X display (xvfb-run),
# real pointer clicks and keys (xdotool) take the game from the loading screen to the lobby, a
# wheel spin, a machine spin, Escape, the exit question and back to the lobby. Each step waits,
# with a bound, for the game's own log line and then for a screenshot (ImageMagick's import)
# that shows the expected screen, told by the colours of a few regions.
# Usage: real_window.sh GAME WORKDIR     Exit 77 (skipped) only when no X server can be started.
set -uo pipefail
SKIP=77

if [ "${1:-}" != "--inside" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 GAME WORKDIR" >&2; exit 2; }
  GAME=$(realpath "$1") WORK=$(mkdir -p "$2" && realpath "$2")
  rm -f "$WORK"/*.png "$WORK"/store.db* "$WORK"/game.log "$WORK"/started
  if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "real_window: SKIPPED: no X server can be started (xvfb-run/Xvfb not installed; tools/deps.sh installs them)"
    exit $SKIP
  fi
  for tool in xdotool import convert; do
    command -v $tool >/dev/null || { echo "real_window: $tool is missing (tools/deps.sh installs it)"; exit 1; }
  done
  xvfb-run -a -s "-screen 0 1080x1920x24" "$0" --inside "$GAME" "$WORK"
  rc=$?
  if [ ! -e "$WORK/started" ]; then
    echo "real_window: SKIPPED: xvfb-run could not start an X server (exit $rc)"
    exit $SKIP
  fi
  exit $rc
fi

GAME=$2 WORK=$3
touch "$WORK/started"
LOG=$WORK/game.log
step=0

fail() {
  echo "real_window: FAILED at step $step: $*"
  echo "--- the game's log:"; tail -n 40 "$LOG"
  exit 1
}

# Polls every 0.1 s until the command succeeds; fails after the bound (seconds).
wait_for() {
  local bound=$1 what=$2; shift 2
  local tries=$((bound * 10))
  until "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "$what did not happen within $bound s"
    sleep 0.1
  done
}
logged() { grep -qF -- "$1" "$LOG"; }

# The game in a fresh store, English, no opening ad (the loading screen then waits its ~5 s),
# no interstitials; SDL's software renderer, no sound device. The window's system libraries
# (X11, D-Bus) keep allocations the leak checker cannot name: leaks are the headless tests' job.
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$GAME" --lang en-US --store "$WORK/store.db" --seed 7 \
  --ads main.appopen.fill=never,main.interstitial.fill=never,second.interstitial.fill=never \
  >"$LOG" 2>&1 &
GAME_PID=$!
trap 'kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null' EXIT

window() { WID=$(xdotool search --name "Golden Sevens" 2>/dev/null | head -1); [ -n "$WID" ]; }
wait_for 20 "the window" window
wait_for 20 "the first frame" logged "window: first frame drawn"
# The window id found first can belong to a window SDL replaces while it starts: ask again until
# the geometry of a live window comes back.
geometry() {
  local shell
  window && shell=$(xdotool getwindowgeometry --shell "$WID" 2>/dev/null) && eval "$shell" && [ -n "${WIDTH:-}" ]
}
wait_for 20 "the window's geometry" geometry
# The 720 x 1280 canvas, letterboxed into the window.
SCALE=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 720; if (h / 1280 < s) s = h / 1280; print s }')
OX=$(awk -v w="$WIDTH" -v s="$SCALE" 'BEGIN { print int((w - 720 * s) / 2) }')
OY=$(awk -v h="$HEIGHT" -v s="$SCALE" 'BEGIN { print int((h - 1280 * s) / 2) }')
px() { awk -v v="$1" -v s="$SCALE" -v o="$2" 'BEGIN { print int(o + v * s + 0.5) }'; }

click() {  # design x y
  xdotool mousemove --window "$WID" "$(px "$1" "$OX")" "$(px "$2" "$OY")" click 1
}
key() {
  xdotool windowfocus "$WID" 2>/dev/null
  xdotool key "$1"
}

# Mean colour "R G B" of a design rectangle (x y w h) of the last screenshot.
SHOT=
mean() {
  convert "$SHOT" -crop "$(px "$3" 0)x$(px "$4" 0)+$(px "$1" "$OX")+$(px "$2" "$OY")" +repage -scale '1x1!' \
    -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
}

# Each screen by a few regions that only it shows so: "x y w h R G B" in design pixels and the
# colour they average to on SDL's software renderer, give or take 36 a channel.
declare -A SCREEN=(
  [loading]="120 960 20 30 229 166 85|360 610 200 40 113 74 110|656 75 30 30 52 24 63"
  [wheel]="656 75 30 30 181 115 115|210 1110 120 30 186 128 35|46 42 20 20 10 16 49"
  [lobby]="360 610 200 40 167 115 35|482 1006 100 30 228 101 111|656 75 30 30 98 23 51"
  [machine]="406 1098 120 40 164 114 38|46 42 20 20 187 141 140|186 130 120 40 56 35 33"
  [machine_stop]="406 1098 120 40 232 128 136|46 42 20 20 187 141 140|186 130 120 40 56 35 33"
  [question]="220 730 100 30 97 190 112|500 730 100 30 226 90 101|186 130 120 40 18 11 11"
)
LAST_SEEN=
shows() {
  local name=$1 region
  SHOT="$WORK/$step-$name.png"
  import -window "$WID" "$SHOT" 2>/dev/null || return 1
  LAST_SEEN=
  IFS='|' read -ra regions <<<"${SCREEN[$name]}"
  for region in "${regions[@]}"; do
    read -r x y w h r g b <<<"$region"
    read -r R G B <<<"$(mean $((x - w / 2)) $((y - h / 2)) "$w" "$h")"
    LAST_SEEN+=" ($x,$y): $R $G $B, wanted $r $g $b;"
    for d in $((R - r)) $((G - g)) $((B - b)); do
      [ "${d#-}" -le 36 ] || return 1
    done
  done
}
# One step: the game's log line (if any), then the screen it should show.
expect() {  # NAME SECONDS [LOG-TEXT [LOG-TEXT-OF-THE-NEXT-SCREEN]]
  step=$((step + 1))
  [ -z "${3:-}" ] || wait_for "$2" "the log line \"$3\"" logged "$3"
  local tries=$(($2 * 5))
  until shows "$1"; do
    # A busy machine can take its screenshots after a screen that goes on by itself has gone.
    if [ -n "${4:-}" ] && logged "$4"; then
      echo "real_window: step $step: $1 had gone on before its screenshot (a busy machine)"
      return 0
    fi
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the $1 screen did not show within $2 s:$LAST_SEEN see $SHOT"
    sleep 0.2
  done
  echo "real_window: step $step: $1 ($(basename "$SHOT"))"
}

expect loading 10 "" "Lucky Bonus Game: Pa_Ini-->Pa_Play"
expect wheel 20 "Lucky Bonus Game: Pa_Ini-->Pa_Play"    # the first lobby opens the wheel
click 210 1110                                          # SPIN
wait_for 10 "the wheel's spin" logged "Lucky Bonus Game: Pa_Play-->Pa_Roll"
expect wheel 60 "Lucky Bonus Game: Pa_Add-->Pa_Play"    # turned, stopped, prize counted
click 656 75                                            # the wheel's close button
expect lobby 10 "Lucky Bonus Game: Pa_Play-->Pa_Exit"
click 360 610                                           # PLAY SLOTS
expect machine 20 "Cs_Play42: PA_InitGame-->PA_PlayGame"
click 406 1098                                          # SPIN
expect machine_stop 10 "Cs_Play42: PA_PlayGame-->PA_Roll"
wait_for 20 "the reels' stop" logged "Cs_Play42: PA_Roll-->"
key Escape
expect question 10
click 220 730                                           # Yes
expect lobby 10 "-->PA_GoLobby"

# In the lobby Escape stands for the phone's Back, which is QUIT: the game ends by itself.
step=$((step + 1))
key Escape
exited() { local state; state=$(ps -o stat= -p "$GAME_PID" 2>/dev/null); [ -z "$state" ] || [ "${state:0:1}" = Z ]; }
wait_for 20 "the game's own exit" exited
trap - EXIT
wait "$GAME_PID"
rc=$?
[ $rc -eq 0 ] || fail "the game exited with status $rc"
! grep -F 'is missing' "$LOG" || fail "the game reported a missing file"
echo "real_window: passed ($step steps)"
