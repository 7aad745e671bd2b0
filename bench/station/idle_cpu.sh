#!/usr/bin/env bash
# Idle cost of the program: runs bin/zirko offscreen, receiving from the
# monitor of a private PulseAudio null sink (silence, no transmission), and
# prints the CPU it used as a percentage of one core, from utime + stime of
# /proc/<pid>/stat before and after the measuring window. Target: under 0.5 %
# (under 1 % with the waterfall shown), and its wake-ups per second (at most
# 30, 60 with the waterfall shown), with each thread's share.
#
#   bench/station/idle_cpu.sh [seconds]          (default 60)
#   bench/station/idle_cpu.sh --vs-wsjtx [seconds] [rounds]   (defaults 30, 3)
# --vs-wsjtx: WSJT-X (Debian's wsjtx package) is measured the same way on the
# same sound server, offscreen with its own waterfall (Wide Graph) shown, in
# rounds that take turns at going first; its decoder process counts with it.
# It prints each round with the load of the machine and the ratio of the
# medians. Pin it for a comparison: taskset -c 6,7 bench/station/idle_cpu.sh --vs-wsjtx
# Environment: ZIRKO_BUILD_DIR (default build), ZIRKO_IDLE_DIAL (kHz, default
# 7038.0), ZIRKO_IDLE_WARMUP (s before measuring, default 5), ZIRKO_IDLE_WATERFALL
# (1: the waterfall shown; default 0).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
vs_wsjtx=0
if [ "${1:-}" = --vs-wsjtx ]; then vs_wsjtx=1; shift; fi
secs="${1:-60}"
rounds="${2:-3}"
[ "$vs_wsjtx" = 1 ] && secs="${1:-30}"
build="${ZIRKO_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
zirko="$build/bin/zirko"
[ -x "$zirko" ] || { echo "no program at $zirko (build first)" >&2; exit 1; }

# Inside a private PulseAudio daemon of its own.
if [ -z "${ZIRKO_IDLE_INNER:-}" ]; then
  ZIRKO_IDLE_INNER=1 ZIRKO_IDLE_VS="$vs_wsjtx" exec "$root/tests/pulse/run-with-pulse.sh" "$0" "$@"
fi

[ "${ZIRKO_IDLE_VS:-0}" = 1 ] && vs_wsjtx=1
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

if [ "$vs_wsjtx" = 1 ]; then
  command -v wsjtx >/dev/null || { echo "no wsjtx on PATH (Debian's wsjtx package)" >&2; exit 1; }
  mkdir -p "$work/wsjtx"
  # A program and every process it started: CPU ticks and context switches.
  arbol() { local p; for p in "$@"; do echo "$p"; arbol $(pgrep -P "$p" 2>/dev/null || true); done; }
  medir() {  # pid -> "ticks wakeups" of its tree
    local t=0 w=0 p
    for p in $(arbol "$1"); do
      t=$((t + $(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | awk '{ print $12 + $13 }' || echo 0)))
      w=$((w + $(cat /proc/"$p"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }')))
    done
    echo "$t $w"
  }
  una() {  # program -> "cpu% wake-ups/s"
    if [ "$1" = zirko ]; then
      cp "$work/Zirko.ini" "$work/Zirko.run.ini"
      QT_QPA_PLATFORM=offscreen ZIRKO_DATA_DIR="$work/datos" ZIRKO_KEY_FILE="$work/key" \
        setsid "$zirko" --no-gui-errors --config "$work/Zirko.run.ini" >"$work/zirko.log" 2>&1 &
    else
      # WSJT-X shows its Wide Graph unless told otherwise; its settings live in its HOME.
      (cd "$work/wsjtx" && HOME="$work/wsjtx" QT_QPA_PLATFORM=offscreen setsid wsjtx >"$work/wsjtx.log" 2>&1) &
    fi
    pid=$!
    sleep "$warmup"
    [ "$1" = wsjtx ] && pid="$(pgrep -P "$pid" wsjtx || echo "$pid")"
    read -r t0 w0 < <(medir "$pid")
    local s0 s1; s0="$(date +%s.%N)"
    sleep "$secs"
    read -r t1 w1 < <(medir "$pid")
    s1="$(date +%s.%N)"
    kill -- -"$(ps -o pgid= "$pid" | tr -d ' ')" 2>/dev/null || kill "$pid" 2>/dev/null || true
    sleep 1
    awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v s0="$s0" -v s1="$s1" -v hz="$(getconf CLK_TCK)" \
      'BEGIN { printf "%.3f %.1f\n", 100 * (t1 - t0) / hz / (s1 - s0), (w1 - w0) / (s1 - s0) }'
  }
  una wsjtx >/dev/null  # its first start writes its settings
  for r in $(seq "$rounds"); do
    if [ $((r % 2)) = 1 ]; then orden="zirko wsjtx"; else orden="wsjtx zirko"; fi
    for prog in $orden; do
      carga="$(cut -d' ' -f1-3 /proc/loadavg)"
      read -r cpu wps < <(una "$prog")
      echo "idle_cpu: round $r: $prog $cpu % of one core, $wps wake-ups/s (load $carga)"
      echo "$prog $cpu $wps" >>"$work/rounds"
    done
  done
  pid=""
  awk -v wf="$waterfall" 'function med(a, n,  i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
       { n[$1]++; c[$1, n[$1]] = $2; w[$1, n[$1]] = $3 }
       END {
         for (p in n) { for (i = 1; i <= n[p]; i++) { a[i] = c[p, i]; b[i] = w[p, i] }
                        mc[p] = med(a, n[p]); mw[p] = med(b, n[p]); delete a; delete b }
         printf "idle_cpu: waterfall %s, medians of %d rounds: Zirko %.2f %% and %.1f wake-ups/s, WSJT-X %.2f %% and %.1f wake-ups/s\n", (wf == 1 ? "shown" : "hidden"), n["zirko"], mc["zirko"], mw["zirko"], mc["wsjtx"], mw["wsjtx"]
         printf "idle_cpu: Zirko / WSJT-X CPU: %.2fx\n", mc["zirko"] / mc["wsjtx"]
       }' "$work/rounds"
  exit 0
fi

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
