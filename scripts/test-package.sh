#!/usr/bin/env bash
# Makes the .deb (scripts/package.sh), checks it with lintian and hardening-check, unpacks it into a
# temporary root with dpkg -x and checks what it holds. Then it starts the unpacked bin/velorin as a
# normal user with a fresh home twice: on a virtual X display (Xvfb), and on a headless Wayland
# compositor (weston) with no X display at all. Each time the window must appear, the database must
# be made in the user's XDG data folder (not beside the program), every Qt plugin the program loaded
# must come from a package it depends on, and SIGTERM must end it cleanly. A .deb given as the
# argument is tested instead of a new one.
set -euo pipefail
[ $# -eq 0 ] || set -- "$(realpath "$1")"
cd "$(dirname "$0")/.."
desktop_id=example.velorin.Velorin
if [ $# -gt 0 ]; then deb=$1; else deb=$(scripts/package.sh | tail -n1); fi
echo "package: $deb"

work=$(mktemp -d)
pids=()
cleanup() {
  # The programs first, then their displays.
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
man_warnings=$(gzip -dc "$root/usr/share/man/man1/velorin.1.gz" | groff -ww -z -man 2>&1)
[ -z "$man_warnings" ] || fail "the man page does not render cleanly: $man_warnings"
completion="$root/usr/share/bash-completion/completions/velorin"
[ -f "$completion" ] && bash -n "$completion" || fail "no bash completion, or one bash cannot read"
desktop_file="$root/usr/share/applications/$desktop_id.desktop"
metainfo="$root/usr/share/metainfo/$desktop_id.metainfo.xml"
desktop-file-validate "$desktop_file"
appstreamcli validate --no-net "$metainfo"
for key in 'Name\[ko\]' 'GenericName\[ko\]' 'Comment\[ko\]'; do
  grep -q "^$key=." "$desktop_file" || fail "the desktop file has no Korean ${key%%\\*}"
done
grep -qx 'Actions=toggle;stop;' "$desktop_file" || fail "the desktop file has no actions"
for action in toggle stop; do
  sed -n "/^\[Desktop Action $action\]/,/^\[/p" "$desktop_file" | grep -q '^Name\[ko\]=.' \
    || fail "the desktop action $action has no Korean name"
done
grep -qx 'Exec=velorin toggle' "$desktop_file" && grep -qx 'Exec=velorin stop' "$desktop_file" \
  || fail "the desktop actions do not run velorin toggle and velorin stop"
for tag in name summary; do
  grep -q "<$tag xml:lang=\"ko\">" "$metainfo" || fail "the metainfo has no Korean $tag"
done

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

# What the package depends on, one name a line (alternatives, versions and architectures dropped).
names_in() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/[(:].*//; s/[[:space:]]//g' | sed '/^$/d'; }
names_in Depends >"$work/depends"
names_in Recommends >"$work/recommends" || true
grep -qx libqt6widgets6 "$work/depends" || fail "dependencies were not found by shlibdeps"

# Every Qt plugin in the process $1's memory comes from a package the .deb depends on: a window
# system's platform plugin or the SQL driver from Depends, since without one the program cannot run;
# any other plugin from Depends or Recommends.
check_loaded_plugins() {
  local plugin package loaded
  loaded=$(grep -o '/[^ ]*/qt6/plugins/[^ ]*\.so$' "/proc/$1/maps" | sort -u)
  [ -n "$loaded" ] || fail "no Qt plugin loaded by the program"
  for plugin in $loaded; do
    package=$(dpkg -S "$plugin" | head -n1 | cut -d: -f1) || fail "no package holds $plugin"
    case "$plugin" in
    */platforms/* | */sqldrivers/*) grep -qx "$package" "$work/depends" ;;
    *) cat "$work/depends" "$work/recommends" | grep -qx "$package" ;;
    esac || fail "$plugin is loaded, but its package $package is not a dependency"
    echo "plugin: $plugin ($package)"
  done
}

# A normal user: nobody when this runs as root, else the caller (who cannot write the unpacked
# root either, once it is read-only).
run_as=()
as_user() { chown -R 65534:65534 "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod -R a-w "$root"
  as_user() { :; }
fi

# Starts the unpacked bin/velorin as the normal user with the fresh home $1 and the display's
# variables given after it; the program's process id is left in $program.
start_velorin() {
  local home=$1
  shift
  mkdir -p "$home"
  as_user "$home"
  env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" "$@" \
    "${run_as[@]}" "$root/usr/bin/velorin" &
  program=$!
  pids+=("$program")
}

# Runs the unpacked bin/velorin with the arguments after $1 as the normal user with the home $1.
velorin_command() {
  local home=$1
  shift
  env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" "${bus[@]}" \
    "${run_as[@]}" "$root/usr/bin/velorin" "$@"
}

# A session bus of the normal user's own, as a desktop session has: bus=(DBUS_SESSION_BUS_ADDRESS=...).
bus=()
start_session_bus() {
  local folder=$work/bus
  mkdir -p "$folder"
  as_user "$folder"
  env -i PATH=/usr/bin:/bin "${run_as[@]}" dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$folder/socket" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$folder/socket" ] && break; sleep 0.1; done
  [ -S "$folder/socket" ] || fail "no session bus started"
  bus=(DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/socket")
}

# What a started program must have made in the home $1.
check_xdg_folders() {
  local home=$1
  [ -f "$home/.local/share/velorin/DATA/Velorin.db" ] || fail "no database in the XDG data folder"
  [ -d "$home/.config/velorin/SETUP" ] || fail "no SETUP in the XDG config folder"
  [ -d "$home/.cache/velorin/TEMP" ] || fail "no TEMP in the XDG cache folder"
  [ ! -e "$lib/DATA" ] || fail "the program wrote beside itself"
  grep -qxF "TryExec=$lib/VelorinMain" "$home/.config/autostart/VelorinMain.desktop" \
    || fail "no autostart entry naming the installed launcher"
}

# SIGTERM, as a logout or a compositor sends it: the program must end, and end well.
quit_velorin() {
  local status=0
  kill -TERM "$program"
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
}

# On X11.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
mkdir -p "$work/run"
chmod 700 "$work/run"
as_user "$work/run"
start_session_bus
# Some history first, brought in from another tracker's files, so that toggle has a last task.
cp -r tests/core/import/fixtures/timewarrior "$work/timewarrior"
chmod -R a+rX "$work/timewarrior"
mkdir -p "$work/home-x11"
as_user "$work/home-x11"
velorin_command "$work/home-x11" import "$work/timewarrior" >/dev/null || fail "velorin import failed"
start_velorin "$work/home-x11" DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" "${bus[@]}"

window=""
for _ in $(seq 300); do
  window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Velorin' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no Velorin window appeared on X11"
echo "window: $(DISPLAY="$display" xdotool getwindowname "$window")"
check_xdg_folders "$work/home-x11"
[ "$(velorin_command "$work/home-x11" status)" = "not timing" ] || fail "velorin status does not read the running program's store"
velorin_command "$work/home-x11" toggle || fail "velorin toggle did not start the last task"
velorin_command "$work/home-x11" status --json | grep -q '"timing":true' || fail "velorin toggle started nothing"
velorin_command "$work/home-x11" toggle || fail "velorin toggle did not stop the task"
[ "$(velorin_command "$work/home-x11" status)" = "not timing" ] || fail "velorin toggle did not stop the task"
velorin_command "$work/home-x11" report --csv | tr -d "\r" | grep -qx 'project,task,seconds,duration' || fail "velorin report does not read the store"
check_loaded_plugins "$program"
quit_velorin
echo "test-package: on X11 the installed program started and keeps its data in the XDG folders"

# On Wayland: weston's headless backend, run as the same user in a runtime folder of its own, with
# its debug protocol on so that weston-debug can list the windows it shows.
wayland_run="$work/run-wayland"
mkdir -p "$wayland_run"
chmod 700 "$wayland_run"
as_user "$wayland_run"
socket=velorin-test
wayland_env=(env -i PATH=/usr/bin:/bin HOME="$work/home-wayland" XDG_RUNTIME_DIR="$wayland_run")
"${wayland_env[@]}" "${run_as[@]}" weston --backend=headless-backend.so --no-config --debug \
  --socket="$socket" --width=1280 --height=900 --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$wayland_run/$socket" ] && break; sleep 0.1; done
[ -S "$wayland_run/$socket" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }

start_velorin "$work/home-wayland" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
  XDG_RUNTIME_DIR="$wayland_run"
toplevel=""
for _ in $(seq 300); do
  kill -0 "$program" 2>/dev/null || fail "the program ended on Wayland before its window appeared"
  toplevel=$("${wayland_env[@]}" WAYLAND_DISPLAY="$socket" "${run_as[@]}" timeout 10 \
    weston-debug scene-graph 2>/dev/null | grep -E "PID $program, .*top-level window 'Velorin" || true)
  [ -n "$toplevel" ] && break
  sleep 0.1
done
[ -n "$toplevel" ] || fail "no Velorin window appeared on Wayland"
echo "window: $(echo "$toplevel" | head -n1 | grep -o "top-level window '[^']*'")"
echo "$toplevel" | grep -q "of $desktop_id," || fail "the Wayland window does not name $desktop_id as its app id"
check_xdg_folders "$work/home-wayland"
check_loaded_plugins "$program"
quit_velorin
echo "test-package: on Wayland, with no X display, the installed program started and ended well"
