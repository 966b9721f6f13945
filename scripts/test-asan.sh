#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (the asan preset) and runs every
# test under them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan
cmake --build build-asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
