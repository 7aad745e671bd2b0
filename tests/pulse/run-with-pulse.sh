#!/usr/bin/env bash
# Runs a command with a private PulseAudio daemon (null sink "zirko_null",
# its monitor as default source) that lives only as long as the command:
#   tests/pulse/run-with-pulse.sh build/bin/zirko
# Inside, ALSA's "pulse" and "default" devices and pactl reach that daemon.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d /tmp/zirko-pulse.XXXXXX)"
mkdir -p "$dir/run/pulse" "$dir/home" "$dir/state"
chmod 700 "$dir/run" "$dir/run/pulse"
echo "autospawn = no" > "$dir/client.conf"
export XDG_RUNTIME_DIR="$dir/run" PULSE_RUNTIME_PATH="$dir/run/pulse" PULSE_STATE_PATH="$dir/state"
export HOME="$dir/home" PULSE_CLIENTCONFIG="$dir/client.conf" PULSE_SERVER="unix:$dir/run/pulse/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -F "$here/null-sink.pa" \
  >"$dir/pulse.log" 2>&1 &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
for _ in $(seq 100); do
  if pactl info >/dev/null 2>&1; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then cat "$dir/pulse.log" >&2; echo "pulseaudio did not start" >&2; exit 1; fi
  sleep 0.1
done
pactl info >/dev/null || { cat "$dir/pulse.log" >&2; echo "pulseaudio does not answer" >&2; exit 1; }
"$@"
