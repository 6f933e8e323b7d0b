#!/usr/bin/env bash
# Whole-process CPU use of the idle field screen: runs the game for N seconds (default 10) under
# SDL's dummy video and audio drivers and prints the share of one core it used.
set -euo pipefail
game=${1:?usage: idle_cpu.sh PATH/TO/orvanta [SECONDS]}
seconds=${2:-10}
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --screen field >/dev/null 2>&1 &
pid=$!
sleep 1  # let the start sequence load the level before measuring
read -r -a s0 < "/proc/$pid/stat"
sleep "$seconds"
read -r -a s1 < "/proc/$pid/stat"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
# Fields 14 and 15 (utime, stime) are at indices 13 and 14 when the name has no blanks.
ticks=$(( (s1[13] + s1[14]) - (s0[13] + s0[14]) ))
awk -v t="$ticks" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle field screen: %.2f%% of one core over %d s\n", 100 * t / hz / s, s }'
