#!/usr/bin/env bash
# Builds the program in Release and makes the .deb from the same build folder with CPack (stripped,
# dependencies from dpkg-shlibdeps). Prints the package's path on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
build_dir="${VELORIN_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >&2
cmake --build "$build_dir" -j"$(nproc)" --target Velorin VelorinMain >&2
(cd "$build_dir" && cpack -G DEB >&2)
realpath "$(ls -t "$build_dir"/velorin_*.deb | head -n1)"
