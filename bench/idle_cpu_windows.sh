#!/usr/bin/env bash
# Whole-process CPU use of the idle front end (intro over, panels shown) and of the battle demo
# standing still, each over N seconds (default 10), as a share of one core. With a display and
# xdotool the front end's "Log In" is clicked so its panel is up; without them (SDL's dummy
# video driver) the front end idles on its title and buttons.
set -euo pipefail
game=${1:?usage: idle_cpu_windows.sh PATH/TO/orvanta [SECONDS]}
seconds=${2:-10}
hz=$(getconf CLK_TCK)

# measure LABEL SETTLE_SECONDS ACTION ARGS...: starts the game, waits, runs ACTION, measures.
measure() {
  local label=$1 settle=$2 action=$3
  shift 3
  "$game" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  $action "$pid"
  sleep 1
  local s0 s1
  read -r -a s0 < "/proc/$pid/stat"
  sleep "$seconds"
  read -r -a s1 < "/proc/$pid/stat"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Fields 14 and 15 (utime, stime) are at indices 13 and 14 when the name has no blanks.
  local ticks=$(( (s1[13] + s1[14]) - (s0[13] + s0[14]) ))
  awk -v t="$ticks" -v hz="$hz" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%s: %.2f%% of one core over %d s\n", l, 100 * t / hz / s, s }'
}

nothing() { :; }

# Clicks "Log In" (198, 135 of the front end at scale 2) so the choice panel shows.
open_panel() {
  local w
  w=$(xdotool search --pid "$1" --name "Orvanta 2 - 0.20" | head -1)
  [ -n "$w" ] && xdotool mousemove --window "$w" 396 270 click 1 && xdotool mousemove --window "$w" 20 20
}

# SDL's dummy video driver cannot sleep until an event arrives and polls every millisecond
# instead, so a real display (Xvfb will do) gives the truer figure.
export SDL_AUDIODRIVER=dummy
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  measure "idle front end, panel shown" 22 open_panel --screen intro
  measure "battle demo standing still" 5 nothing --screen battle
else
  export SDL_VIDEODRIVER=dummy
  measure "idle front end, title shown" 22 nothing --screen intro
  measure "battle demo standing still" 5 nothing --screen battle
fi
