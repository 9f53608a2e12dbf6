#!/usr/bin/env bash
# --record of a played window session: the real window under xvfb-run, real keys from xdotool,
# each sent only once the game's own log says the screen is ready for it. The recording then
# replays headless: the same flow of the wheel and the machine (the wheel's prize, the spin's
# states), and the same store.
# Usage: window_replay.sh GAME WORKDIR. Exit 77 (skipped) without xvfb-run or xdotool.
set -euo pipefail
game=$1 work=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run or xdotool"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
ads=main.appopen.fill=never,second.interstitial.fill=never,main.interstitial.fill=never
cat > "$work/play.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
game=$1 work=$2 ads=$3
log="$work/window.log"
"$game" --seed 99 --lang en-US --ads "$ads" --store "$work/window.db" --record "$work/recorded.script" 2>"$log" &
pid=$!
# Until COUNT (1) lines of the game's log match PATTERN; the game is stopped and the run fails after 60 s
# (a loaded machine draws the window slowly).
wait_log() {
  local want=${2:-1}
  for _ in $(seq 600); do
    [ "$(grep -cE -- "$1" "$log" || true)" -ge "$want" ] && return 0
    sleep 0.1
  done
  echo "the game never logged \"$1\" ($want times); its log ends:"; tail -20 "$log"
  kill "$pid"; exit 1
}
win=""
for _ in $(seq 100); do win=$(xdotool search --name "Golden Sevens" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "no window"; kill "$pid"; exit 1; }
key() { xdotool key --window "$win" "$1"; }
wait_log "Lucky Bonus Game: Pa_Ini-->Pa_Play"; key space     # the lobby opened the wheel: spin it
wait_log "Lucky Bonus Game: Pa_Add-->Pa_Play"; key Escape    # it has paid: close it
wait_log "Lucky Bonus Game: Pa_Play-->Pa_Exit"; key Return   # the lobby: the slot machine
wait_log "Cs_Play42: PA_InitGame-->PA_PlayGame"; key space   # spin
wait_log "Cs_Play42: PA_PlayGame-->PA_Roll"
for _ in $(seq 600); do                                      # a win waits for the take (Space)
  grep -qF "Cs_Play42: PA_ShowWin-->PA_Compare" "$log" && { key space; break; }
  grep -qF "Cs_Play42: PA_Roll-->PA_InitGame" "$log" && break
  sleep 0.1
done
wait_log "Cs_Play42: .*-->PA_PlayGame" 2                    # the game has ended: the next waits
kill -TERM "$pid"; wait "$pid" || true
INNER
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 720x1280x24" "$work/play.sh" "$game" "$work" "$ads"
[ -s "$work/recorded.script" ] || { echo "nothing recorded"; exit 1; }
cat "$work/recorded.script"

# What the game itself said it did: the flow of every screen and the wheel's prize.
flow() { grep -E '^(Cs_Play42: |Lucky Bonus Game: |Win Bonus:)' "$1" || true; }
flow "$work/window.log" > "$work/window.flow"
for must in "Win Bonus:" "Cs_Play42: PA_PlayGame-->PA_Roll"; do
  grep -qF "$must" "$work/window.flow" || { echo "the window session never reached \"$must\""; cat "$work/window.log"; exit 1; }
done
want=$(printf 'store\n' | "$game" --headless --quiet --script - --store "$work/window.db")
{ cat "$work/recorded.script"; printf 'store\n'; } > "$work/replay.script"
got=$("$game" --headless --script "$work/replay.script" --store "$work/replay.db" 2>"$work/replay.log" | tail -1)
flow "$work/replay.log" > "$work/replay.flow"
echo "window flow:"; cat "$work/window.flow"
diff "$work/window.flow" "$work/replay.flow" || { echo "the replay took another course"; exit 1; }
echo "window:   $want"
echo "replayed: $got"
[ "$want" = "$got" ] || { echo "the replay ends elsewhere"; exit 1; }
