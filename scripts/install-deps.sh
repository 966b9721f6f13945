#!/usr/bin/env bash
# Installs what building, running and testing Velorin need, from Debian's packages.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite libsqlite3-dev libdbus-1-dev
  qt6-translations-l10n dbus-daemon
  libgl-dev libxkbcommon-dev libxcb1-dev libxcb-screensaver0-dev
  libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core fonts-nanum ccache clang-format
  file appstream desktop-file-utils python3
  qt6-wayland weston lintian devscripts
  python3-dbusmock
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
