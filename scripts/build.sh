#!/usr/bin/env bash
# Configures and builds Velorin into build/ (or $VELORIN_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VELORIN_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${VELORIN_BUILD_TYPE:-Release}" "$@"
cmake --build "$build_dir" -j"$(nproc)"
