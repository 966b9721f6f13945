#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velorin through its launcher.
# Without a display (a bare server) it starts on a virtual one, so the command still works.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
launcher="${VELORIN_BUILD_DIR:-build}/app/VelorinMain"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Velorin on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a "$launcher" "$@"
fi
exec "$launcher" "$@"
