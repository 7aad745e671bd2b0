#!/usr/bin/env bash
# The package on this machine, for real (root, apt; not part of ctest because
# it changes the system): installs build/zirko_*.deb with apt-get, which pulls
# the dependencies; runs both programs from /usr/bin; installs twice; removes
# and purges, then looks for every path that dpkg -L listed. A file planted in
# /usr/share/zirko before the installation stands for an older installation's
# leftover and must be gone afterwards. Leaves zirko uninstalled.
#   sudo tests/installer/on_machine.sh [path/to/zirko_X_arch.deb]
set -euo pipefail
cd "$(dirname "$0")/../.."
debs=(${1:-build/zirko_*.deb})
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "give one package (scripts/package makes it)" >&2; exit 1; }
deb=$(realpath "${debs[0]}")
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 1; }
if dpkg-query -W -f='${Status}' zirko 2>/dev/null | grep -q "installed"; then
  echo "zirko is installed already; remove it first" >&2
  exit 1
fi
work=$(mktemp -d /tmp/zirko-machine.XXXXXX)
pid=""
finish() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=120 -y -q "$@"; }

leftover="/usr/share/zirko/Flags/Older Country.ico"
mkdir -p "$(dirname "$leftover")"
echo old >"$leftover"

echo "== apt-get install $deb"
apt_get install "$deb"
[ ! -e "$leftover" ] || fail "the older installation's $leftover is still there"
dpkg-query -L zirko >"$work/listed"

echo "== the programs from /usr/bin"
[ "$(command -v zirko-modem)" = /usr/bin/zirko-modem ] || fail "zirko-modem is not /usr/bin/zirko-modem"
/usr/bin/zirko-modem code --call EA4ABC | grep -q "^Code for 'EA4ABC'" || fail "zirko-modem code failed"
mkdir -m 700 "$work/run"
env -u ZIRKO_DATA_DIR -u ZIRKO_CONFIG HOME="$work" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
  PULSE_SERVER="unix:$work/no-pulse" JACK_NO_START_SERVER=1 ZIRKO_KEY_FILE="$work/key" \
  /usr/bin/zirko --no-gui-errors --config "$work/Zirko.ini" >"$work/zirko.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
  [ -e "$work/Zirko.ini.lock" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || { cat "$work/zirko.log" >&2; fail "/usr/bin/zirko ended at start"; }
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
if grep -E "not found" "$work/zirko.log"; then fail "/usr/bin/zirko misses its data"; fi
echo "zirko started and found its data"

echo "== installing twice"
apt_get install "$deb"
apt_get install --reinstall "$deb"
dpkg -i "$deb"
dpkg-query -W -f='${Status}\n' zirko | grep -qx "install ok installed" || fail "not installed after the second run"
dpkg-query -L zirko | cmp -s - "$work/listed" || fail "the file list changed"

echo "== removing"
apt_get remove zirko
apt_get purge zirko
left=0
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # A folder that other packages use stays; zirko's own must be gone.
    case "$path" in /usr/share/zirko* | /usr/share/doc/zirko*) echo "left: $path"; left=1 ;; esac
  else
    echo "left: $path"
    left=1
  fi
done <"$work/listed"
[ "$left" -eq 0 ] || fail "files of the package are left behind"
echo "every file of the package is gone ($(wc -l <"$work/listed") paths listed before)"
echo "on-machine check ok"
