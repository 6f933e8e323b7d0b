#!/usr/bin/env bash
# The desktop game's own figures, three runs each, as min / median / max: CPU use of the idle
# field screen and of the lead walking (a share of one core over N seconds, default 10), the
# peak memory, and the time from start to the first frame shown. Measured in a real X window
# when a display is set (Xvfb will do); otherwise under SDL's dummy video driver, which polls
# every millisecond and so overstates the idle figure, and cannot walk (no key can be sent).
# Arguments after SECONDS go to the game: `--music off` measures the game without its music.
# Sound goes to SDL's dummy audio driver, which mixes (and decodes the music) as a card would.
set -euo pipefail
game=${1:?usage: idle_cpu.sh PATH/TO/orvanta [SECONDS [GAME ARGUMENTS...]]}
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
extra=("$@")
runs=3
hz=$(getconf CLK_TCK)
export SDL_AUDIODRIVER=dummy

real_x=false
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  real_x=true
else
  export SDL_VIDEODRIVER=dummy
  echo "no X display (or no xdotool): measuring under SDL's dummy video driver, which overstates idle CPU"
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT

cpu_ticks() {
  local s
  read -r -a s < "/proc/$1/stat"
  # Fields 14 and 15 (utime, stime) are at indices 13 and 14 when the name has no blanks.
  echo $((s[13] + s[14]))
}

# Holds each arrow in turn for a second, so the lead walks (and the level scrolls) back and forth.
walk() {
  local pid=$1 end=$((SECONDS + seconds)) w
  w=$(xdotool search --sync --pid "$pid" --name Orvanta | head -1)
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  while [ "$SECONDS" -lt "$end" ]; do
    for key in Right Down Left Up; do
      xdotool keydown --window "$w" "$key"
      sleep 1
      xdotool keyup --window "$w" "$key"
      [ "$SECONDS" -ge "$end" ] && break
    done
  done
}

# run MODE: starts the game on the field screen, lets it settle, measures MODE (idle or walk) and
# prints "CPU% PEAK_KB FIRST_FRAME_MS".
run() {
  local mode=$1
  "$game" --screen field --verbose "${extra[@]}" >/dev/null 2>"$log" &
  local pid=$!
  sleep 2  # the start sequence and the first level
  local t0 t1
  t0=$(cpu_ticks "$pid")
  if [ "$mode" = walk ]; then walk "$pid"; else sleep "$seconds"; fi
  t1=$(cpu_ticks "$pid")
  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local first
  first=$(sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p' "$log" | head -1)
  awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" -v p="$peak" -v f="${first:-nan}" \
    'BEGIN { printf "%.2f %.1f %s\n", 100 * t / hz / s, p / 1024, f }'
}

# min / median / max of the numbers on standard input.
spread() { sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

idle=() walking=() peak=() first=()
for _ in $(seq "$runs"); do
  read -r c p f < <(run idle)
  idle+=("$c") peak+=("$p") first+=("$f")
  if $real_x; then
    read -r c p f < <(run walk)
    walking+=("$c") peak+=("$p") first+=("$f")
  fi
done
path=$(sed -n 's/.*presenting with \(.*\)/\1/p' "$log" | head -1)

echo "desktop game, field screen${extra:+ (${extra[*]})}, $runs runs (min / median / max):"
[ -n "$path" ] && echo "  presenting with $path"
printf '  idle field screen:   %s %% of one core over %d s\n' "$(printf '%s\n' "${idle[@]}" | spread)" "$seconds"
if $real_x; then
  printf '  walking lead:        %s %% of one core over %d s\n' "$(printf '%s\n' "${walking[@]}" | spread)" "$seconds"
fi
printf '  peak memory:         %s MB\n' "$(printf '%s\n' "${peak[@]}" | spread)"
printf '  first frame shown:   %s ms after start\n' "$(printf '%s\n' "${first[@]}" | spread)"
