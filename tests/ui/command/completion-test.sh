#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of velorin, against a stand-in command that lists three tasks.
#   completion-test.sh COMPLETION_FILE
set -u
source "$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf '#!/bin/sh\n[ "$1" = tasks ] && printf "Writing\\tWork\\nWrap up\\tHome\\nGarden\\tHome\\n"\n' >"$folder/velorin"
chmod +x "$folder/velorin"
failed=0

# expect "WORDS..." "EXPECTED REPLIES, one a line": completes the last word.
expect()
{
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *' ' ]] && COMP_WORDS+=('')
    COMP_WORDS[0]=$folder/velorin
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _velorin
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}")
    if [[ $got != "$2" ]]; then
        printf 'FAIL: "%s" gave\n%s\ninstead of\n%s\n' "$1" "$got" "$2"
        failed=1
    fi
}

expect "velorin st" $'status\nstart\nstop'
expect "velorin --v" "--version"
expect "velorin start Wr" $'Writing\nWrap\\ up'
expect "velorin start --project " $'Work\nHome'
expect "velorin start Garden --p" "--project"
expect "velorin report --by " $'day\nweek\nmonth'
expect "velorin report --from y" "yesterday"
expect "velorin report --c" "--csv"
expect "velorin status --format " ""
expect "velorin im" "import"
expect "velorin import $folder/ve" "$folder/velorin"
expect "velorin import --d" "--dry-run"
exit $failed
