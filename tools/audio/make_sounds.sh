#!/bin/bash
# Synthesises the game's sound clips with sox into assets/audio (44.1 kHz, 16-bit, mono).
#
# Every note gets an attack and a decay, so nothing clicks; chords and arpeggios use just
# musical intervals. Loops are "folded": the clip is rendered with its tail (reverb, ringing
# notes), then the part past the loop length is laid back over its start, so the clip
# repeats without a seam. sox runs in repeatable mode: the same script gives the same files.
#
# usage: tools/audio/make_sounds.sh        (needs sox; run from anywhere)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/assets/audio"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

RATE=44100
SOX=(sox -R -V1)
RAW=(-r "$RATE" -c 1 -e floating-point -b 32)   # working files: no clipping between steps

PARTS=()
scratch() { mktemp -p "$WORK" --suffix=.wav; }
calc() { awk "BEGIN { printf \"%.5f\", $* }"; }

# hz NOTE [CENTS]: C5, F#4, Bb3 -> frequency in Hz (equal temperament, A4 = 440)
hz() {
  local name=$1 cents=${2:-0} letter rest acc=0 idx
  letter=${name:0:1}; rest=${name:1}
  case $rest in \#*) acc=1; rest=${rest:1} ;; b*) acc=-1; rest=${rest:1} ;; esac
  case $letter in C) idx=0 ;; D) idx=2 ;; E) idx=4 ;; F) idx=5 ;; G) idx=7 ;; A) idx=9 ;; B) idx=11 ;; esac
  calc "440 * 2 ^ ((($rest - 4) * 12 + $idx + $acc - 9 + $cents / 100) / 12)"
}

# tone START LENGTH WAVE FREQ VOLUME FADE-TYPE ATTACK RELEASE [EFFECT ...]: one sound, into PARTS
tone() {
  local start=$1 len=$2 wave=$3 freq=$4 vol=$5 shape=$6 attack=$7 release=$8 file
  shift 8
  file=$(scratch)
  "${SOX[@]}" -n "${RAW[@]}" "$file" synth "$len" "$wave" "$freq" vol "$vol" "$@" \
    fade "$shape" "$attack" "$len" "$release" pad "$start"
  PARTS+=("$file")
}

# Voices: START LENGTH NOTE VOLUME
bell() {   # struck metal: partials that die away faster the higher they are
  local f; f=$(hz "$3")
  tone "$1" "$2" sine "$f" "$4" l 0.004 "$(calc "$2 - 0.004")"
  tone "$1" "$(calc "$2 * 0.6")" sine "$(calc "$f * 2")" "$(calc "$4 * 0.35")" l 0.003 "$(calc "$2 * 0.6 - 0.003")"
  tone "$1" "$(calc "$2 * 0.3")" sine "$(calc "$f * 3.01")" "$(calc "$4 * 0.14")" l 0.002 "$(calc "$2 * 0.3 - 0.002")"
}
pluck() {  # a plucked string, its brightest overtones rolled off
  tone "$1" "$2" pluck "$(hz "$3")" "$4" q 0.002 "$(calc "$2 * 0.4")" lowpass 5500
}
pad() {    # a soft sustained chord voice, two detuned layers
  local f; f=$(hz "$3")
  tone "$1" "$2" sine "$f" "$4" h 0.12 0.3
  tone "$1" "$2" triangle "$(hz "$3" 7)" "$(calc "$4 * 0.3")" h 0.15 0.3
}
brass() {  # a bright fanfare voice: filtered saws, slightly detuned
  local release; release=$(calc "($2 < 0.3) ? $2 * 0.5 : 0.12")
  tone "$1" "$2" sawtooth "$(hz "$3")" "$4" t 0.025 "$release" lowpass 2400
  tone "$1" "$2" sawtooth "$(hz "$3" 9)" "$(calc "$4 * 0.6")" t 0.03 "$release" lowpass 1800
}
bass() {   # round low note: a pluck with a sine under it
  pluck "$1" "$2" "$3" "$4"
  tone "$1" "$2" sine "$(calc "$(hz "$3") / 2")" "$(calc "$4 * 0.6")" h 0.01 "$(calc "$2 * 0.5")"
}
noise() {  # START LENGTH VOLUME HIGHPASS LOWPASS: a filtered noise burst
  local file; file=$(scratch)
  "${SOX[@]}" -n "${RAW[@]}" "$file" synth "$2" pinknoise vol "$3" highpass "$4" lowpass "$5" \
    fade l 0.001 "$2" "$(calc "$2 - 0.001")" pad "$1"
  PARTS+=("$file")
}

mix_parts() {  # OUT: sums PARTS at their own levels
  local args=() p
  if [ "${#PARTS[@]}" -eq 1 ]; then cp "${PARTS[0]}" "$1"; return; fi
  for p in "${PARTS[@]}"; do args+=(-v 1 "$p"); done
  "${SOX[@]}" -m "${args[@]}" "$1"
}

# finish NAME PEAK-DB [EFFECT ...]: mixes PARTS, lets the tail ring out, writes the clip
finish() {
  local name=$1 peak=$2 mixed fx trimmed
  shift 2
  mixed=$(scratch); fx=$(scratch); trimmed=$(scratch)
  mix_parts "$mixed"
  "${SOX[@]}" "$mixed" "$fx" pad 0 0.6 "$@"
  # Trim the silent end, then close with a short fade so the last sample is zero.
  "${SOX[@]}" "$fx" "$trimmed" reverse silence 1 0.002 -70d reverse
  "${SOX[@]}" "$trimmed" -b 16 -e signed-integer "$OUT/$name.wav" norm "$peak" fade q 0 -0 0.02
  PARTS=()
}

# finish_loop NAME PERIOD-SECONDS PEAK-DB [EFFECT ...]: like finish, folded into a seamless loop
finish_loop() {
  local name=$1 period=$2 peak=$3 mixed fx samples total k=0 args=() seg
  shift 3
  mixed=$(scratch); fx=$(scratch)
  mix_parts "$mixed"
  "${SOX[@]}" "$mixed" "$fx" pad 0 1.5 "$@"
  samples=$(awk "BEGIN { printf \"%d\", $period * $RATE + 0.5 }")
  total=$(soxi -s "$fx")
  while [ $((k * samples)) -lt "$total" ]; do
    seg=$(scratch)
    "${SOX[@]}" "$fx" "$seg" trim "$((k * samples))s" "${samples}s"
    args+=(-v 1 "$seg")
    k=$((k + 1))
  done
  seg=$(scratch)
  if [ "$k" -eq 1 ]; then cp "${args[2]}" "$seg"; else "${SOX[@]}" -m "${args[@]}" "$seg"; fi
  "${SOX[@]}" "$seg" -b 16 -e signed-integer "$OUT/$name.wav" trim 0 "${samples}s" norm "$peak"
  PARTS=()
}

ROOM=(reverb 35 50 60 100 8)      # a small, warm room
HALL=(reverb 55 45 85 100 15)     # a bigger space for fanfares

# ---- interface --------------------------------------------------------------

click() {
  bell 0 0.07 C7 0.6
  tone 0 0.05 sine "$(hz G7)" 0.25 l 0.002 0.048
  noise 0 0.006 0.15 2000 9000
  finish click -4 highpass 300
}

cmp_btn() {  # a card slid across felt, then set down
  noise 0 0.11 0.5 1500 7000
  tone 0.085 0.05 sine 420 0.5 l 0.002 0.048
  noise 0.085 0.01 0.3 400 3000
  finish Cmp_Btn -4 "${ROOM[@]}"
}

# ---- reels ------------------------------------------------------------------

reel_tick() {  # START PITCH-NOTE
  tone "$1" 0.018 sine "$(hz "$2")" 0.5 l 0.001 0.017
  noise "$1" 0.008 0.35 2500 8000
}

reel_run() {   # a steady mechanical patter over a low hum, 0.5 s loop
  local i t
  for i in $(seq 0 9); do
    t=$(calc "$i * 0.05")
    if [ $((i % 2)) -eq 0 ]; then reel_tick "$t" E6; else reel_tick "$t" B5; fi
  done
  # 110 Hz and its 20 Hz flutter both repeat exactly within the loop
  tone 0 0.5 triangle 110 0.16 t 0.0 0.0 tremolo 20 60
  tone 0 0.5 sine 220 0.06 t 0.0 0.0
  finish_loop reel_run 0.5 -3 "${ROOM[@]}"
}

reel_stop() {  # a reel dropping into its notch
  tone 0 0.22 sine 200:70 0.9 l 0.002 0.21
  noise 0 0.02 0.5 200 2500
  bell 0.005 0.12 G6 0.12
  finish reel_stop -2 "${ROOM[@]}"
}

# ---- wins -------------------------------------------------------------------

win() {  # a bright rising arpeggio onto a ringing chord
  local t=0 n
  for n in C5 E5 G5 C6; do bell "$t" 0.5 "$n" 0.5; pluck "$t" 0.4 "$n" 0.25; t=$(calc "$t + 0.085"); done
  for n in C6 E6 G6; do bell 0.34 0.9 "$n" 0.35; done
  pluck 0 0.8 C4 0.3
  finish win -1 "${ROOM[@]}"
}

big_win() {  # fanfare: pick-up triplet, held major chord, bells raining on top
  brass 0 0.11 G4 0.3; brass 0.12 0.11 G4 0.3; brass 0.24 0.11 G4 0.3
  local n t
  for n in C5 E5 G5 C6; do brass 0.36 1.6 "$n" 0.22; done
  bass 0.36 1.4 C3 0.6
  t=0.5
  for n in C6 E6 G6 C7 G6 E6 G6 C7 E7 C7; do bell "$t" 0.6 "$n" 0.28; t=$(calc "$t + 0.13"); done
  brass 1.85 0.9 F5 0.14; brass 1.85 0.9 A5 0.14; brass 1.85 0.9 C6 0.14
  brass 2.2 1.0 E5 0.18; brass 2.2 1.0 G5 0.18; brass 2.2 1.0 C6 0.18
  bass 2.2 1.0 C3 0.5
  finish big_win -1 "${HALL[@]}"
}

coin_count() {  # two coins a period, 0.2 s loop: a lively tick for the count-up
  bell 0 0.09 E7 0.5
  tone 0 0.05 sine "$(hz B7)" 0.2 l 0.001 0.049
  bell 0.1 0.09 G7 0.45
  tone 0.1 0.05 sine "$(hz D8)" 0.18 l 0.001 0.049
  finish_loop coin_count 0.2 -3 "${ROOM[@]}"
}

fever() {  # a rising sweep that lands in a racing arpeggio
  tone 0 0.7 sawtooth 220/1760 0.25 h 0.3 0.1 lowpass 3000
  tone 0 0.7 sawtooth 221/1762 0.18 h 0.3 0.1 lowpass 2000
  local t=0.7 n
  for n in C5 E5 G5 C6 E6 G6 C7 G6 E6 G6 C7 E7; do pluck "$t" 0.35 "$n" 0.35; bell "$t" 0.25 "$n" 0.18; t=$(calc "$t + 0.065"); done
  for n in C5 E5 G5 C6; do brass 1.48 0.8 "$n" 0.16; done
  bass 1.48 0.8 C3 0.5
  finish fever -1 "${HALL[@]}"
}

jackpot() {  # da-da-da-DAA, then a cascade of bells over the chords
  brass 0 0.14 G4 0.3; brass 0.16 0.14 G4 0.3; brass 0.32 0.14 G4 0.3
  local n t
  for n in C5 E5 G5; do brass 0.48 0.7 "$n" 0.22; done
  bass 0.48 0.7 C3 0.6
  for n in A4 C5 F5; do brass 1.2 0.35 "$n" 0.2; done
  bass 1.2 0.35 F2 0.5
  for n in B4 D5 G5; do brass 1.58 0.35 "$n" 0.2; done
  bass 1.58 0.35 G2 0.5
  for n in C5 E5 G5 C6; do brass 1.96 1.4 "$n" 0.2; done
  bass 1.96 1.4 C3 0.6
  t=0.48
  for n in G6 C7 E7 G6 C7 E7 A6 C7 F7 B6 D7 G7 C7 E7 G7 C8 G7 E7 C7 G6; do
    bell "$t" 0.5 "$n" 0.2; t=$(calc "$t + 0.1")
  done
  finish jackpot -1 "${HALL[@]}"
}

# ---- double-up --------------------------------------------------------------

cmp_win() {
  bell 0 0.4 G5 0.5; pluck 0 0.3 G5 0.3
  bell 0.1 0.7 C6 0.55; pluck 0.1 0.5 C6 0.3
  bell 0.1 0.6 E6 0.25
  finish Cmp_Win -1 "${ROOM[@]}"
}

cmp_lose() {  # a falling, muted phrase: no win this time
  tone 0 0.2 triangle "$(hz G4)" 0.5 h 0.02 0.08 lowpass 1500
  tone 0.2 0.2 triangle "$(hz "F#4")" 0.5 h 0.02 0.08 lowpass 1400
  tone 0.4 0.2 triangle "$(hz F4)" 0.5 h 0.02 0.08 lowpass 1300
  tone 0.6 0.55 triangle "$(hz E4):$(hz Eb4)" 0.55 h 0.02 0.35 lowpass 1200 tremolo 6 30
  finish Cmp_Lose -2 "${ROOM[@]}"
}

# ---- bonus wheel ------------------------------------------------------------

wheel_peg() {  # START: one peg flicking the pointer
  tone "$1" 0.03 sine 1250 0.6 l 0.001 0.029
  tone "$1" 0.02 sine 2600 0.2 l 0.001 0.019
  noise "$1" 0.006 0.4 1500 6000
}

wheel_tick() {
  wheel_peg 0
  finish wheel_tick -3 "${ROOM[@]}"
}

wheel_spin() {  # pegs passing ever more slowly as the wheel runs down
  local t=0 gap=0.045
  while awk "BEGIN { exit !($t < 2.6) }"; do
    wheel_peg "$t"
    t=$(calc "$t + $gap"); gap=$(calc "$gap * 1.065")
  done
  finish wheel_spin -3 "${ROOM[@]}"
}

wheel_win() {
  local t=0 n
  for n in G5 C6 E6 G6 C7; do bell "$t" 0.6 "$n" 0.4; t=$(calc "$t + 0.07"); done
  for n in C6 E6 G6 C7; do bell 0.4 1.1 "$n" 0.25; done
  for n in C5 E5 G5; do pad 0.35 1.0 "$n" 0.18; done
  bass 0.35 1.0 C3 0.5
  finish wheel_win -1 "${HALL[@]}"
}

# ---- adverts and music ------------------------------------------------------

ad_jingle() {  # a short, friendly sting: I - IV - V - I
  local n
  for n in C5 E5 G5; do pad 0 0.45 "$n" 0.15; done
  bass 0 0.45 C3 0.5
  pluck 0 0.2 E5 0.4; pluck 0.15 0.2 G5 0.4; pluck 0.3 0.2 C6 0.4
  for n in C5 F5 A5; do pad 0.45 0.45 "$n" 0.15; done
  bass 0.45 0.45 F2 0.5
  pluck 0.45 0.2 A5 0.4; pluck 0.6 0.2 C6 0.4; pluck 0.75 0.2 F6 0.4
  for n in D5 G5 B5; do pad 0.9 0.45 "$n" 0.15; done
  bass 0.9 0.45 G2 0.5
  pluck 0.9 0.2 B5 0.4; pluck 1.05 0.2 D6 0.4; pluck 1.2 0.2 G6 0.4
  for n in C5 E5 G5 C6; do pad 1.35 1.0 "$n" 0.15; bell 1.35 1.0 "$n" 0.2; done
  bass 1.35 1.0 C3 0.5
  finish ad_jingle -1 "${HALL[@]}"
}

bgm_lobby() {  # 8 bars at 128 bpm (15 s), Cmaj7 Am7 Dm7 G7 twice, pad + bass + arpeggio + brush
  local beat bar b t i root fifth arp n k
  beat=$(calc "60 / 128"); bar=$(calc "$beat * 4")
  local chords=("C4 E4 G4 B4" "A3 C4 E4 G4" "D4 F4 A4 C5" "G3 B3 D4 F4")
  local roots=("C3 G2" "A2 E3" "D3 A2" "G2 D3")
  local arps=("C5 E5 G5 B5 C6 B5 G5 E5" "A4 C5 E5 G5 A5 G5 E5 C5"
              "D5 F5 A5 C6 D6 C6 A5 F5" "G4 B4 D5 F5 G5 F5 D5 B4")
  local fills=("E6 D6 C6 B5 G5 E5 G5 B5" "C6 B5 A5 G5 E5 C5 E5 G5"
               "F6 E6 D6 C6 A5 F5 A5 C6" "D6 C6 B5 A5 G5 F5 D5 F5")
  for b in $(seq 0 7); do
    t=$(calc "$b * $bar"); i=$((b % 4))
    for n in ${chords[$i]}; do pad "$t" "$(calc "$bar - 0.02")" "$n" 0.07; done
    read -r root fifth <<<"${roots[$i]}"
    bass "$t" "$(calc "$beat * 1.8")" "$root" 0.38
    bass "$(calc "$t + $beat * 2")" "$(calc "$beat * 1.8")" "$fifth" 0.32
    if [ "$b" -lt 4 ]; then arp=${arps[$i]}; else arp=${fills[$i]}; fi
    k=0
    for n in $arp; do
      pluck "$(calc "$t + $k * $beat / 2")" 0.45 "$n" 0.16
      k=$((k + 1))
    done
    for k in 0 1 2 3; do   # a soft brush on every off-beat
      noise "$(calc "$t + ($k + 0.5) * $beat")" 0.05 0.06 5000 12000
    done
  done
  finish_loop bgm_lobby "$(calc "$bar * 8")" -3 "${ROOM[@]}"
}

for clip in click cmp_btn reel_run reel_stop win big_win coin_count fever jackpot cmp_win cmp_lose \
            wheel_tick wheel_spin wheel_win ad_jingle bgm_lobby; do
  "$clip"
done

for f in "$OUT"/*.wav; do
  printf '%-16s %6.2f s %8d bytes\n' "$(basename "$f" .wav)" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
