#!/usr/bin/env bash
# The Debian package of this build: made by cpack into a scratch folder,
# checked by lintian, its file list compared with what it must hold, and its
# two programs started from the unpacked tree (data found at the unpacked
# prefix, the country file from hamradio-files).
#   package_test.sh BUILD_DIR SOURCE_DIR CPACK
set -euo pipefail
build=$1
src=$2
cpack=$3

for tool in "$cpack" dpkg-deb dpkg-shlibdeps lintian desktop-file-validate; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: packaging tool '$tool' is missing (scripts/setup installs dpkg-dev, lintian and desktop-file-utils)"
    exit 77
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zirko-package.XXXXXX")
pid=""
lintian_pid=""
finish() {
  for p in $pid $lintian_pid; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== making the package"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack could not make the package"
fi
debs=("$scratch"/out/zirko_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one zirko_*.deb, found: ${debs[*]}"
deb=${debs[0]}
echo "$deb"

# lintian takes a while: it runs while the rest is checked.
lintian --no-cfg --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 &
lintian_pid=$!

echo "== file list"
dpkg-deb -c "$deb" >"$scratch/contents"
# Columns: mode, owner/group, size, date, time, path (which may hold blanks).
sed -E 's/^[^ ]+ +[^ ]+ +[0-9]+ +[^ ]+ +[^ ]+ +//' "$scratch/contents" | grep -v '/$' | LC_ALL=C sort >"$scratch/files"
{
  printf '%s\n' \
    ./usr/bin/zirko \
    ./usr/bin/zirko-modem \
    ./usr/lib/udev/rules.d/60-zirko-sdr.rules \
    ./usr/share/applications/zirko.desktop \
    ./usr/share/doc/zirko/changelog.gz \
    ./usr/share/doc/zirko/copyright \
    ./usr/share/icons/hicolor/scalable/apps/zirko.svg \
    ./usr/share/man/man1/zirko.1.gz \
    ./usr/share/man/man1/zirko-modem.1.gz \
    ./usr/share/zirko/countries.csv
  (cd "$src/data/Flags" && find . -type f | sed 's|^\.|./usr/share/zirko/Flags|')
} | LC_ALL=C sort >"$scratch/expected"
if ! diff -u "$scratch/expected" "$scratch/files"; then
  fail "the package's files differ from the expected list (- expected, + in the package)"
fi
# Owned by root; programs 0755, folders 0755, everything else 0644.
bad=$(awk '{
  path = $0; sub(/^[^ ]+ +[^ ]+ +[0-9]+ +[^ ]+ +[^ ]+ +/, "", path)
  want = (path ~ /\/$/ || path ~ /^\.\/usr\/bin\//) ? "rwxr-xr-x" : "rw-r--r--"
  if ($2 != "root/root" || substr($1, 2) != want) print
}' "$scratch/contents")
[ -z "$bad" ] || fail "wrong owner or mode:"$'\n'"$bad"

echo "== control"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The runtime packages, and what dpkg-shlibdeps finds for the linked libraries.
for p in hamradio-files libasound2-plugins libqt6widgets6 libportaudio2 libfftw3-single3 libsodium23; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
mkdir "$scratch/control"
dpkg-deb -e "$deb" "$scratch/control"
for s in postinst postrm; do
  [ -x "$scratch/control/$s" ] || fail "maintainer script $s missing or not executable"
done

echo "== programs from the unpacked tree"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/zirko.desktop" || fail "the desktop entry is not valid"
out=$("$root/usr/bin/zirko-modem" code --call EA4ABC) || fail "zirko-modem code --call EA4ABC failed: $out"
grep -q "^Code for 'EA4ABC'" <<<"$out" || fail "zirko-modem printed: $out"
grep -Eq '^[01]{239}$' <<<"$out" || fail "zirko-modem printed no 239-chip code: $out"

# Starts the unpacked zirko offscreen with settings in the scratch folder and
# waits until it holds its settings lock: the data check, whose warnings come
# before, is then done. Output in $scratch/zirko.log.
start_zirko() {
  mkdir -p "$scratch/home" "$scratch/run"
  chmod 700 "$scratch/run"
  rm -f "$scratch/Zirko.ini" "$scratch/Zirko.ini.lock"
  env -u ZIRKO_DATA_DIR -u ZIRKO_CONFIG HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
    XDG_DATA_HOME="$scratch/home/.local/share" XDG_RUNTIME_DIR="$scratch/run" \
    PULSE_SERVER="unix:$scratch/no-pulse" JACK_NO_START_SERVER=1 QT_QPA_PLATFORM=offscreen \
    ZIRKO_KEY_FILE="$scratch/key" \
    "$root/usr/bin/zirko" --no-gui-errors --config "$scratch/Zirko.ini" >"$scratch/zirko.log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    [ -e "$scratch/Zirko.ini.lock" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$scratch/zirko.log" >&2
    fail "the unpacked zirko ended at start"
  fi
  [ -e "$scratch/Zirko.ini.lock" ] || fail "the unpacked zirko did not reach its settings"
}
stop_zirko() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
warnings="cty.dat not found|Directory not found|Flag not found"

start_zirko
stop_zirko
if grep -Eq "$warnings" "$scratch/zirko.log"; then
  cat "$scratch/zirko.log" >&2
  fail "the unpacked zirko did not find its data at the unpacked prefix"
fi
# The same tree without its flag pictures: the warning shows, so the run above
# did look at the unpacked prefix.
mv "$root/usr/share/zirko/Flags" "$scratch/Flags.away"
start_zirko
stop_zirko
grep -q "'Flags' Directory not found" "$scratch/zirko.log" || {
  cat "$scratch/zirko.log" >&2
  fail "without its Flags folder the unpacked zirko gave no warning"
}

echo "== lintian"
status=0
wait "$lintian_pid" || status=$?
lintian_pid=""
cat "$scratch/lintian.log"
[ "$status" -eq 0 ] || fail "lintian reports errors"
echo "package ok"
