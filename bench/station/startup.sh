#!/usr/bin/env bash
# Start-up time of the program: launch to the main window shown, median of
# several launches (default 10), on a private X display (Xvfb) and a private
# PulseAudio null sink, the way a user's desktop starts it. Target: under
# 250 ms; with a log, within 1.2x of the time without one.
#
#   bench/station/startup.sh [--log CONTACTS] [--settings MB] [runs]
# --log: the settings name an ADIF log of that many contacts (generated once
# per run of the script), as a station that has logged for years has.
# --settings: the settings file grows to about that many MB with sections of
# about 4.4 KB (an 88 MB file of 20,000 sections was sent by a user).
# --vs-wsjtx: WSJT-X (the wsjtx package) is timed the same way in the same
# runs, up to its main window shown, the two taking turns first, and the
# ratio of the medians (time and processor time) is printed.
# Pin it for a comparison: taskset -c 6,7 bench/station/startup.sh --vs-wsjtx 10
# Environment: ZIRKO_BUILD_DIR (default build), ZIRKO_IDLE_DIAL (kHz, default 7038.0).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
contacts="${ZIRKO_STARTUP_LOG:-0}"
settings_mb="${ZIRKO_STARTUP_SETTINGS_MB:-0}"
vs_wsjtx="${ZIRKO_STARTUP_VS_WSJTX:-0}"
while [ $# -gt 0 ]; do
  case "$1" in
    --vs-wsjtx) vs_wsjtx=1; shift ;;
    --log) contacts="${2:?--log needs a number of contacts}"; shift 2 ;;
    --settings) settings_mb="${2:?--settings needs a size in MB}"; shift 2 ;;
    *) break ;;
  esac
done
runs="${1:-10}"
build="${ZIRKO_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
zirko="$build/bin/zirko"
bench="${ZIRKO_STARTUP_BENCH:-$build/bin/station_startup_bench}"
[ -x "$zirko" ] || { echo "no program at $zirko (build first)" >&2; exit 1; }
[ -x "$bench" ] || { echo "no $bench (needs libxcb1-dev; build first)" >&2; exit 1; }

if [ -z "${ZIRKO_STARTUP_INNER:-}" ]; then
  ZIRKO_STARTUP_LOG="$contacts" ZIRKO_STARTUP_SETTINGS_MB="$settings_mb" ZIRKO_STARTUP_VS_WSJTX="$vs_wsjtx" \
    ZIRKO_STARTUP_INNER=1 exec "$root/tests/pulse/run-with-pulse.sh" "$0" "$@"
fi

work="$(mktemp -d /tmp/zirko-startup.XXXXXX)"
xpid=""
finish() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# A display of its own: Xvfb picks a free number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
xpid=$!
read -r -t 10 display <&3 || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

mkdir -p "$work/datos"
ln -s /usr/share/hamradio-files/cty.dat "$work/datos/cty.dat"
[ -d "$build/bin/Flags" ] && ln -s "$build/bin/Flags" "$work/datos/Flags"
printf '[Frecuencia]\r\nUltima Frecuencia=%s\r\n[Tarjeta Sonido]\r\nEntrada=0\r\nNombre Entrada=pulse\r\nSalida=0\r\nNombre Salida=pulse\r\n' \
  "${ZIRKO_IDLE_DIAL:-7038.0}" >"$work/Zirko.ini"
if [ "$contacts" -gt 0 ]; then
  # Records as the station writes them, callsigns and dates spread over two years.
  awk -v n="$contacts" 'BEGIN {
    srand(7); split("EA3 EA8 G4 DL1 F5 I2 K1 W6 VE3 UA9 UA3 JA1 VK2 ZL1 PY2 LU1 OH2 SM5 YO3 5N7", pre, " ")
    split("0.136 1.838 3.573 7.074 10.136 14.074 18.100 21.074 28.074 50.313", fr, " ")
    split("2190M 160M 80M 40M 30M 20M 17M 15M 10M 6M", bd, " ")
    printf "Zirko ADIF export\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>Zirko <EOH>\r\n"
    for (k = 0; k < n; k++) {
      c = pre[1 + int(rand() * 20)] sprintf("%c%c%c", 65 + int(rand() * 26), 65 + int(rand() * 26), 65 + int(rand() * 26))
      b = 1 + int(rand() * 10); d = int(rand() * 730)
      date = sprintf("%04d%02d%02d", 2023 + int(d / 365), 1 + int((d % 365) / 31) % 12, 1 + d % 28)
      printf "<CALL:%d>%s <QSO_DATE:8>%s <TIME_ON:4>1230 <TIME_OFF:4>1231 <BAND:%d>%s <FREQ:%d>%s <MODE:4>ZIRK <RST_SENT:3>-15 <RST_RCVD:3>-12 <TX_PWR:2>50 <GRIDSQUARE:6>JN11CK <DISTANCE:4>1051 <STATION_CALLSIGN:6>EA8XYZ <MY_GRIDSQUARE:6>IL18RK <EOR>\r\n", length(c), c, date, length(bd[b]), bd[b], length(fr[b]), fr[b]
    }
  }' >"$work/log.adi"
  printf '[Log]\r\nDirectorio ADIF=%s\r\n' "$work/log.adi" >>"$work/Zirko.ini"
  echo "startup: log of $contacts contacts, $(du -h "$work/log.adi" | cut -f1)"
fi
if [ "$settings_mb" -gt 0 ]; then
  awk -v mb="$settings_mb" 'BEGIN {
    for (s = 0; n < mb * 1000000; s++) {
      t = sprintf("[Extra %d]\r\n", s); n += length(t); printf "%s", t
      for (k = 0; k < 100; k++) { t = sprintf("Clave %d=valor de relleno %d\r\n", k, s * 100 + k); n += length(t); printf "%s", t }
    }
  }' >>"$work/Zirko.ini"
  echo "startup: settings file of $(du -h "$work/Zirko.ini" | cut -f1)"
fi
echo "startup: $zirko, Xvfb $DISPLAY, PulseAudio null sink"
if [ "$vs_wsjtx" = 1 ]; then
  command -v wsjtx >/dev/null || { echo "no wsjtx on PATH (Debian's wsjtx package)" >&2; exit 1; }
  echo "startup: load $(cut -d' ' -f1-3 /proc/loadavg)"
  una() {  # one run of one program: "ms cpu_ms"
    if [ "$1" = zirko ]; then
      QT_QPA_PLATFORM=xcb ZIRKO_DATA_DIR="$work/datos" ZIRKO_KEY_FILE="$work/key" ZIRKO_LOG="$work/zirko.log" \
        "$bench" "$zirko" "$work/Zirko.ini" 1
    else
      (cd "$work" && QT_QPA_PLATFORM=xcb "$bench" --other "WSJT-X   v" 1 wsjtx)
    fi | sed -n 's/^startup: run 1: \([0-9.]*\) ms, processor \([0-9-]*\) ms.*/\1 \2/p'
  }
  una zirko >/dev/null
  una wsjtx >/dev/null  # its first start writes its settings
  for r in $(seq "$runs"); do
    if [ $((r % 2)) = 1 ]; then orden="zirko wsjtx"; else orden="wsjtx zirko"; fi
    for prog in $orden; do
      read -r ms cpu < <(una "$prog")
      [ -n "${ms:-}" ] || { echo "$prog: the main window did not show" >&2; exit 1; }
      echo "startup: round $r: $prog $ms ms, processor $cpu ms"
      echo "$prog $ms $cpu" >>"$work/rounds"
    done
  done
  echo "startup: load $(cut -d' ' -f1-3 /proc/loadavg)"
  awk 'function med(a, n,  i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
       { n[$1]++; ms[$1, n[$1]] = $2; cpu[$1, n[$1]] = $3 }
       END {
         for (p in n) { for (i = 1; i <= n[p]; i++) { a[i] = ms[p, i]; b[i] = cpu[p, i] }
                        mm[p] = med(a, n[p]); mc[p] = med(b, n[p]); delete a; delete b }
         printf "startup: medians of %d rounds: Zirko %.1f ms (processor %.0f ms), WSJT-X %.1f ms (processor %.0f ms)\n", n["zirko"], mm["zirko"], mc["zirko"], mm["wsjtx"], mc["wsjtx"]
         printf "startup: Zirko / WSJT-X: time %.2fx, processor %.2fx (target <= 0.3x)\n", mm["zirko"] / mm["wsjtx"], mc["zirko"] / mc["wsjtx"]
       }' "$work/rounds"
  exit 0
fi
QT_QPA_PLATFORM=xcb ZIRKO_DATA_DIR="$work/datos" ZIRKO_KEY_FILE="$work/key" ZIRKO_LOG="$work/zirko.log" \
  "$bench" "$zirko" "$work/Zirko.ini" "$runs"
