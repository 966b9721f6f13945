#!/usr/bin/env bash
# Makes the .deb (scripts/package.sh), checks it with lintian and hardening-check, unpacks it into a
# temporary root with dpkg -x, checks what it holds, then starts the unpacked bin/velorin as a
# normal user with a fresh home on a virtual X display: the window must appear, and the database
# must be made in the user's XDG data folder, not beside the program. A .deb given as the argument is tested instead of a new one.
set -euo pipefail
[ $# -eq 0 ] || set -- "$(realpath "$1")"
cd "$(dirname "$0")/.."
desktop_id=example.velorin.Velorin
if [ $# -gt 0 ]; then deb=$1; else deb=$(scripts/package.sh | tail -n1); fi
echo "package: $deb"

work=$(mktemp -d)
pids=()
cleanup() {
  # The program first, then its display.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
root="$work/root"
dpkg -x "$deb" "$root"

fail() { echo "test-package: $*" >&2; exit 1; }

# What the package holds.
lib="$root/usr/lib/velorin"
for f in "$lib/Velorin" "$lib/VelorinMain"; do
  [ -x "$f" ] || fail "missing $f"
  file "$f" | grep -q ', stripped' || fail "not stripped: $f"
done
[ -f "$lib/LANGUAGE/ENU.txt" ] && [ -f "$lib/LANGUAGE/KOR.txt" ] || fail "LANGUAGE/ is missing"
[ "$(readlink "$root/usr/bin/velorin")" = ../lib/velorin/VelorinMain ] || fail "bin/velorin is not the launcher's link"
for side in 16 24 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${side}x${side}/apps/velorin.png" ] || fail "no ${side}px icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/velorin.svg" ] || fail "no SVG icon"
gzip -t "$root/usr/share/man/man1/velorin.1.gz" || fail "no compressed man page"
metainfo="$root/usr/share/metainfo/$desktop_id.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/$desktop_id.desktop"
appstreamcli validate --no-net "$metainfo"

# The licence (GPL 3 or later) named alike in the metainfo and the copyright file.
doc="$root/usr/share/doc/velorin"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names another licence"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file names another licence"
changelog_version=$(zcat "$doc/changelog.Debian.gz" | sed -n '1s/^velorin (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] \
  || fail "the changelog's version ($changelog_version) is not the package's"

unexpected=$(cd "$root" && find . -type f | grep -Ei 'test|bench|soak' || true)
[ -z "$unexpected" ] || fail "tests or benchmarks in the package: $unexpected"

# Debian's own checks: no lintian error, and both executables built hardened (PIE, stack
# protector, checked libc calls, read-only relocations bound at start). Control-flow protection
# (-fcf-protection) is not among this Debian release's build flags, so it is not asked for.
lintian --fail-on error "$deb" || fail "lintian found errors"
hardening-check --nocfprotection "$lib/Velorin" "$lib/VelorinMain" || fail "not built with the hardening flags"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "dependencies were not found by shlibdeps"

# A normal user: nobody when this runs as root, else the caller (who cannot write the unpacked
# root either, once it is read-only).
home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home" "$work/run"
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod -R a-w "$root"
fi

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"

env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display" HOME="$home" \
  XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_RUNTIME_DIR="$work/run" "${run_as[@]}" "$root/usr/bin/velorin" &
pids+=($!)

window=""
for _ in $(seq 300); do
  window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Velorin' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no Velorin window appeared"
echo "window: $(DISPLAY="$display" xdotool getwindowname "$window")"

[ -f "$home/.local/share/velorin/DATA/Velorin.db" ] || fail "no database in the XDG data folder"
[ -d "$home/.config/velorin/SETUP" ] || fail "no SETUP in the XDG config folder"
[ -d "$home/.cache/velorin/TEMP" ] || fail "no TEMP in the XDG cache folder"
[ ! -e "$lib/DATA" ] || fail "the program wrote beside itself"
grep -qxF "TryExec=$lib/VelorinMain" "$home/.config/autostart/VelorinMain.desktop" \
  || fail "no autostart entry naming the installed launcher"
echo "test-package: the installed program started and keeps its data in the XDG folders"
