#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Times the velorin command as whole processes, the way a panel or a user runs it:
#   - `velorin status` on a store of 50,000 entries while a task is timed (the program's lock held
#     by a stand-in process, its sign of life in TEMP/), beside Timewarrior's `timew` on a store of
#     50,000 intervals with one open, when timew is installed (apt-get install timewarrior);
#   - `velorin report --from <a year ago>` on a store of 500,000 entries over five years.
# Prints the median, lowest and highest wall time of --runs runs (default 50) of each.
#
#   cmake --build build --target VelorinMain velorin_seed_store
#   bench/measure-command.sh [--runs N]
set -euo pipefail

runs=50
[ "${1:-}" = --runs ] && runs=$2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
stores=$build/bench/command-stores
launcher=$build/app/VelorinMain
seed=$build/bench/velorin_seed_store
[ -x "$launcher" ] && [ -x "$seed" ] || { echo "build VelorinMain and velorin_seed_store first" >&2; exit 1; }

# An app folder with the launcher and a store of its own, seeded once and kept.
app_folder()
{
    local folder=$stores/$1 entries=$2 timing=${3:-}
    if [ ! -f "$folder/DATA/Velorin.db" ]; then
        mkdir -p "$folder"
        "$seed" "$entries" 5 "$folder" $timing >/dev/null
    fi
    cp "$launcher" "$folder/VelorinMain"
    cp -r "$build/app/LANGUAGE" "$folder/"
    echo "$folder"
}

# 50,000 closed intervals over five years and one open interval, in Timewarrior's data files.
timew_store()
{
    local folder=$stores/timewarrior
    if [ ! -d "$folder/data" ]; then
        mkdir -p "$folder/data"
        : >"$folder/timewarrior.cfg"
        python3 - "$folder/data" <<'PY'
import datetime, sys
folder = sys.argv[1]
count = 50000
now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
first = now - datetime.timedelta(days=5 * 365)
step = (now - first - datetime.timedelta(hours=1)) / count
files = {}
stamp = lambda t: t.strftime('%Y%m%dT%H%M%SZ')
for i in range(count):
    start = first + step * i
    end = start + step / 2
    line = f'inc {stamp(start)} - {stamp(end)} # "Task {i % 50 + 1}" "Project {i % 10 + 1}"\n'
    files.setdefault(start.strftime('%Y-%m'), []).append(line)
files.setdefault(now.strftime('%Y-%m'), []).append(f'inc {stamp(now - datetime.timedelta(minutes=1))} # "Task 1"\n')
for month, lines in files.items():
    with open(f'{folder}/{month}.data', 'w') as out:
        out.writelines(lines)
PY
    fi
    echo "$folder"
}

# Runs the command `runs` times after one warm-up; prints its median, lowest and highest time.
measure()
{
    local label=$1
    shift
    "$@" >/dev/null 2>&1 || true
    local times=() start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '
        { t[NR] = $1 }
        END { printf "%-44s median %7.2f ms   (%.2f - %.2f ms, %d runs)\n", label,
              (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) / 1000, t[1] / 1000, t[NR] / 1000, NR }'
}

status_app=$(app_folder status-50000 50000 --timing)
report_app=$(app_folder report-500000 500000)

# The running program's lock, held as the program holds it, for as long as the measuring lasts.
flock --no-fork "$status_app/DATA/Velorin.lock" sleep 3600 &
holder=$!
trap 'kill $holder 2>/dev/null || true' EXIT
sleep 0.2
"$status_app/VelorinMain" status

measure "velorin status (50,000 entries, timing)" "$status_app/VelorinMain" status
if command -v timew >/dev/null; then
    TIMEWARRIORDB=$(timew_store)
    export TIMEWARRIORDB
    measure "timew (50,000 intervals, tracking)" timew
fi
year_ago=$(date -d '1 year ago' +%F)
measure "velorin report --from $year_ago (500,000)" "$report_app/VelorinMain" report --from "$year_ago"
measure "velorin report ... --by week (500,000)" "$report_app/VelorinMain" report --from "$year_ago" --by week
