#!/usr/bin/env bash
# Idle cost of the program: runs bin/zirko offscreen, receiving from the
# monitor of a private PulseAudio null sink (silence, no transmission), and
# prints the CPU it used as a percentage of one core, from utime + stime of
# /proc/<pid>/stat before and after the measuring window. Target: under 0.5 %
# (under 1 % with the waterfall shown), and its wake-ups per second (at most
# 30, 60 with the waterfall shown), with each thread's share.
#
#   bench/station/idle_cpu.sh [seconds]          (default 60)
# Environment: ZIRKO_BUILD_DIR (default build), ZIRKO_IDLE_DIAL (kHz, default
# 7038.0), ZIRKO_IDLE_WARMUP (s before measuring, default 5), ZIRKO_IDLE_WATERFALL
# (1: the waterfall shown; default 0).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
secs="${1:-60}"
build="${ZIRKO_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
zirko="$build/bin/zirko"
[ -x "$zirko" ] || { echo "no program at $zirko (build first)" >&2; exit 1; }

# Inside a private PulseAudio daemon of its own.
if [ -z "${ZIRKO_IDLE_INNER:-}" ]; then
  ZIRKO_IDLE_INNER=1 exec "$root/tests/pulse/run-with-pulse.sh" "$0" "$@"
fi

dial="${ZIRKO_IDLE_DIAL:-7038.0}"
warmup="${ZIRKO_IDLE_WARMUP:-5}"
waterfall="${ZIRKO_IDLE_WATERFALL:-0}"
target=0.5
[ "$waterfall" = 1 ] && target=1
work="$(mktemp -d /tmp/zirko-idle.XXXXXX)"
pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/datos"
ln -s /usr/share/hamradio-files/cty.dat "$work/datos/cty.dat"
[ -d "$build/bin/Flags" ] && ln -s "$build/bin/Flags" "$work/datos/Flags"
printf '[Frecuencia]\r\nUltima Frecuencia=%s\r\n[Conmutadores]\r\nWaterFall=%s\r\n[Tarjeta Sonido]\r\nEntrada=0\r\nNombre Entrada=pulse\r\nSalida=0\r\nNombre Salida=pulse\r\n' \
  "$dial" "$waterfall" >"$work/Zirko.ini"

QT_QPA_PLATFORM=offscreen ZIRKO_DATA_DIR="$work/datos" ZIRKO_KEY_FILE="$work/key" \
  "$zirko" --no-gui-errors --config "$work/Zirko.ini" >"$work/zirko.log" 2>&1 &
pid=$!

# utime + stime of the process, in clock ticks (fields 14 and 15; the name
# in parentheses may hold spaces, so count from the last ')').
ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
# Wake-ups: context switches of all the program's threads (the sound
# library's included), voluntary and not, summed.
wakeups() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }
# The same per thread (name/id), for finding who wakes.
wakeups_by_thread() {
  for t in /proc/"$pid"/task/*; do
    printf '%s/%s %s\n' "$(cat "$t/comm" 2>/dev/null | tr ' ' _)" "${t##*/}" \
      "$(awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' "$t/status" 2>/dev/null)"
  done | sort
}

sleep "$warmup"
if ! kill -0 "$pid" 2>/dev/null; then
  cat "$work/zirko.log" >&2
  echo "the program ended during the warm-up" >&2
  exit 1
fi
streams="$(pactl list short source-outputs | wc -l)"
if [ "$streams" -lt 1 ]; then
  cat "$work/zirko.log" >&2
  echo "the program is not recording from the null sink's monitor" >&2
  exit 1
fi

t0="$(ticks)"
w0="$(wakeups)"
wakeups_by_thread >"$work/threads0"
s0="$(date +%s.%N)"
sleep "$secs"
kill -0 "$pid" 2>/dev/null || { cat "$work/zirko.log" >&2; echo "the program ended while measured" >&2; exit 1; }
t1="$(ticks)"
w1="$(wakeups)"
wakeups_by_thread >"$work/threads1"
s1="$(date +%s.%N)"
hz="$(getconf CLK_TCK)"

wtarget=30
[ "$waterfall" = 1 ] && wtarget=60
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" -v dial="$dial" -v wf="$waterfall" -v target="$target" \
    -v w0="$w0" -v w1="$w1" -v wtarget="$wtarget" 'BEGIN {
  cpu = (t1 - t0) / hz; wall = s1 - s0; pct = 100 * cpu / wall; wps = (w1 - w0) / wall
  printf "idle_cpu: dial %s kHz, waterfall %s, receiving from a PulseAudio null sink, offscreen\n", dial, (wf == 1 ? "shown" : "hidden")
  printf "idle_cpu: %.2f s CPU over %.1f s = %.2f %% of one core (target < %s %%): %s\n",
         cpu, wall, pct, target, (pct < target ? "met" : "NOT met")
  printf "idle_cpu: %.0f wake-ups (context switches) per second (target <= %s): %s\n",
         wps, wtarget, (wps <= wtarget ? "met" : "NOT met")
}'
join -a2 "$work/threads0" "$work/threads1" 2>/dev/null | awk -v wall="$(echo "$s1 - $s0" | bc -l 2>/dev/null || echo 1)" \
  'NF == 3 { d = $3 - $2 } NF == 2 { d = $2 } d > 0 { printf "idle_cpu:   thread %-22s %6.1f wake-ups/s\n", $1, d / wall }'
