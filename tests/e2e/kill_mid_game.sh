#!/usr/bin/env bash
# The desktop game killed for real (SIGKILL) in the middle of a win being counted into the
# credit, then started again on the same store: the next start finishes the game, and the store
# then holds what the same game played to its end holds.
# The game reads its script line by line from a pipe, so the kill comes exactly where the
# script stops feeding it: after the game's own log line says the count-up has begun.
# Usage: kill_mid_game.sh GAME WORKDIR
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 GAME WORKDIR" >&2; exit 2; }
GAME=$1 WORK=$(mkdir -p "$2" && realpath "$2")
rm -rf "$WORK"/* && mkdir -p "$WORK"
ARGS=(--headless --lang en-US --seed 3
      --ads main.appopen.fill=never,second.interstitial.fill=never,main.interstitial.fill=never)

fail() { echo "kill_mid_game: FAILED: $*"; echo "--- the log:"; tail -n 30 "$WORK/killed.log" 2>/dev/null; exit 1; }
stored() {  # STORE KEY: the value under KEY after a start on STORE, as the game's `store` command shows it
  printf 'frames 1\nstore\n' | "$GAME" "${ARGS[@]}" --quiet --store "$1" --script - 2>/dev/null |
    sed -n "s/.*\"$2\":\"\{0,1\}\([-0-9]*\).*/\1/p" | head -1
}

# The game up to the player taking the nine 3s' win, three frames into its count-up.
to_count_up='show-slot
frames 2
rng 0 50 3
click MyBTN_Spin
wait-state Cs_PlayV42.Play_PA "PA_Compare" 10
click MyBTN_Score
frames 3
expect-state Cs_PlayV42.Play_PA "PA_AddCoin"
state'

# The same game played to its end.
printf '%s\nwait-state Cs_PlayV42.Play_PA "PA_PlayGame" 10\n' "$to_count_up" |
  "$GAME" "${ARGS[@]}" --store "$WORK/played.db" --script - >"$WORK/played.log" 2>&1 ||
  { cat "$WORK/played.log"; fail "the game played to its end did not run"; }

# The same game, killed in its count-up.
mkfifo "$WORK/script"
"$GAME" "${ARGS[@]}" --store "$WORK/killed.db" --script - <"$WORK/script" >"$WORK/killed.log" 2>&1 &
pid=$!
exec 3>"$WORK/script"
printf '%s\n' "$to_count_up" >&3
# `state` prints the machine's record once every line before it has run; the game then waits
# for the next line.
counting() { grep -q 'PlayV42.NeedAddScore":[1-9]' "$WORK/killed.log"; }
for _ in $(seq 300); do counting && break; sleep 0.05; done
counting || { kill -9 $pid; fail "the count-up was not reached"; }
kill -9 $pid
wait $pid 2>/dev/null
rc=$?
exec 3>&-
[ $rc -eq 137 ] || fail "the game was not killed by the signal (exit $rc)"

# The next start finishes it.
printf 'frames 2\nexpect-state LeftGames.ToTell true\n' |
  "$GAME" "${ARGS[@]}" --store "$WORK/killed.db" --script - >"$WORK/restart.log" 2>&1 ||
  { cat "$WORK/restart.log"; fail "the next start did not finish the game"; }
for key in V42_Credit V42_Tickets Jp_All Jp_777Blue Jp_777Red Fever_01 Fever_02 V42_FreeGames V42_GameStep; do
  want=$(stored "$WORK/played.db" $key) got=$(stored "$WORK/killed.db" $key)
  [ "$want" = "$got" ] || fail "$key: $got after the kill, $want played to its end"
  echo "kill_mid_game: $key $got (played to its end: $want)"
done
echo "kill_mid_game: passed"
