#!/usr/bin/env bash
# Start-up time of the program: launch to the main window shown, median of
# several launches (default 10), on a private X display (Xvfb) and a private
# PulseAudio null sink, the way a user's desktop starts it. Target: under
# 250 ms.
#
#   bench/station/startup.sh [runs]
# Environment: ZIRKO_BUILD_DIR (default build), ZIRKO_IDLE_DIAL (kHz, default 7038.0).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-10}"
build="${ZIRKO_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
zirko="$build/bin/zirko"
bench="${ZIRKO_STARTUP_BENCH:-$build/bin/station_startup_bench}"
[ -x "$zirko" ] || { echo "no program at $zirko (build first)" >&2; exit 1; }
[ -x "$bench" ] || { echo "no $bench (needs libxcb1-dev; build first)" >&2; exit 1; }

if [ -z "${ZIRKO_STARTUP_INNER:-}" ]; then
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
echo "startup: $zirko, Xvfb $DISPLAY, PulseAudio null sink"
QT_QPA_PLATFORM=xcb ZIRKO_DATA_DIR="$work/datos" ZIRKO_KEY_FILE="$work/key" ZIRKO_LOG="$work/zirko.log" \
  "$bench" "$zirko" "$work/Zirko.ini" "$runs"
