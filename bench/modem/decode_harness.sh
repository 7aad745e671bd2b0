#!/usr/bin/env bash
# End-to-end speed of the harness: `zirko-modem decode` over a long WAV file
# (one synthesized transmission repeated), as a multiple of real time from
# the CPU it used (user + system) and from the wall clock.
#
#   bench/modem/decode_harness.sh [seconds] [dial Hz] [runs]   (default 600 144180000 3: Zk05)
# Environment: ZIRKO_BUILD_DIR (default build); ZIRKO_MODEM_BIN, another
# zirko-modem to time on the same file in the same run (a before/after pair).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
secs="${1:-600}"
dial="${2:-144180000}"
runs="${3:-3}"
build="${ZIRKO_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
modem="$build/bin/zirko-modem"
[ -x "$modem" ] || { echo "no harness at $modem (build first)" >&2; exit 1; }
work="$(mktemp -d /tmp/zirko-harness.XXXXXX)"
trap 'rm -rf "$work"' EXIT

"$modem" synth --call EA4XYZ --dial "$dial" --snr -15 -o "$work/one.wav" 2>/dev/null
uno=$(soxi -D "$work/one.wav")
veces=$(awk -v s="$secs" -v u="$uno" 'BEGIN { print int(s / u) + 1 }')
sox "$work/one.wav" "$work/long.wav" repeat "$veces" trim 0 "$secs"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
for bin in "$modem" ${ZIRKO_MODEM_BIN:+"$ZIRKO_MODEM_BIN"}; do
  best_cpu="" best_wall=""
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%U %S %e" -o "$work/t" "$bin" decode --dial "$dial" "$work/long.wav" >"$work/out"
    read -r u s e <"$work/t"
    cpu=$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')
    best_cpu=$(awk -v a="$cpu" -v b="${best_cpu:-1e9}" 'BEGIN { print (a < b) ? a : b }')
    best_wall=$(awk -v a="$e" -v b="${best_wall:-1e9}" 'BEGIN { print (a < b) ? a : b }')
  done
  awk -v f="$secs" -v c="$best_cpu" -v w="$best_wall" -v b="$bin" -v n="$(wc -l <"$work/out")" \
    'BEGIN { printf "%s: %d decodes, best of runs: cpu %.3f s = %.0fx real time, wall %.3f s = %.0fx\n", b, n, c, f / c, w, f / w }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
