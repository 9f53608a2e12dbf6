#!/usr/bin/env bash
# Instructions per unit of work from callgrind: runs PROGRAM with "--frames A" and "--frames B"
# (or another flag given as FLAG) and prints (Ir(B) - Ir(A)) / (B - A), which cancels start-up.
#   tools/callgrind_per_frame.sh build/rel/bin/bench_engine_frame [A B FLAG]
set -euo pipefail
prog=$1; a=${2:-100}; b=${3:-1100}; flag=${4:---frames}
ir() {
  local out; out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" "$prog" "$flag" "$1" >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
  rm -f "$out"
}
ia=$(ir "$a"); ib=$(ir "$b")
echo "instructions: $a -> $ia, $b -> $ib; per unit: $(( (ib - ia) / (b - a) ))"
