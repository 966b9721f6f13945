#!/usr/bin/env bash
# Puts the licence's SPDX lines at the top of every C++ file under src/, tests/ and bench/ that does
# not carry them yet, followed by an empty line. Files that have them are left alone, so it can run
# again after new files come in.
set -euo pipefail
cd "$(dirname "$0")/.."
header='// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later'
added=0
while IFS= read -r -d '' file; do
  head -n 5 "$file" | grep -q 'SPDX-License-Identifier:' && continue
  { printf '%s\n\n' "$header"; cat "$file"; } >"$file.spdx"
  cat "$file.spdx" >"$file" # keeps the file's mode
  rm "$file.spdx"
  added=$((added + 1))
done < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
echo "add-spdx: SPDX lines added to $added files"
