#!/usr/bin/env bash
# Times the real program under Xvfb on generated stores: exec to quiet, RSS, click to repaint of a
# start, a switch and a stop (XTest clicks through xdotool), and the CPU the program and the X
# server spend while a task is timed, next to a bare Qt window of the main window's size that sets
# one label's text each second (velorin_bare_window), measured in the same runs for as long. Prints
# the medians of the runs and the ratio of the two CPU figures.
#
#   bench/measure-timing.sh [options]
#     --build DIR        the build folder (build)
#     --entries N[,N..]  store sizes (50000,500000); 5 years of entries ending today, 50 tasks
#     --runs N           runs per size (5)
#     --cpu-runs N       how many of those also time a task, and then run the bare window, for
#                        --cpu-seconds each (3)
#     --cpu-seconds S    (60)
#     --display :N       the Xvfb display to start (:34)
#     --env NAME=VALUE   sets a variable for the program (repeatable), to compare variants; the bare
#                        window keeps Qt's defaults
#
# Needs the targets Velorin, VelorinMain, velorin_seed_store and velorin_bare_window built. The
# seeded stores are kept in DIR/bench/timing-stores and reused. Measure on an otherwise idle machine.
set -euo pipefail

build=build
entries=50000,500000
runs=5
cpu_runs=3
cpu_seconds=60
display=:34
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --entries) entries=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cpu-runs) cpu_runs=$2; shift 2 ;;
    --cpu-seconds) cpu_seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --env) extra+=(--env "$2"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
stores=$build/bench/timing-stores
mkdir -p "$stores"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
trap 'kill $xserver 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done

IFS=, read -r -a sizes <<<"$entries"
for size in "${sizes[@]}"; do
  store=$stores/$size-$(date +%F)/DATA/Velorin.db
  # A store seeded by an older build may lack what the program adds at its first start (an index):
  # every timed start would then build it.
  if [ ! -d "$(dirname "$store")/backup" ] || [ "$build/bench/velorin_seed_store" -nt "$store" ]; then
    rm -rf "$stores/$size-"*
    "$build/bench/velorin_seed_store" "$size" 5 "$(dirname "$(dirname "$store")")"
  fi
  python3 "$here/measure_timing.py" --app-dir "$build/app" --store "$store" --display "$display" \
    --xserver-pid "$xserver" --bare-window "$build/bench/velorin_bare_window" --runs "$runs" \
    --cpu-runs "$cpu_runs" --cpu-seconds "$cpu_seconds" \
    --label "$size entries" "${extra[@]}"
done
