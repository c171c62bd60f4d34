#!/usr/bin/env bash
# Lists the includes that run from a lower folder of src/ to a higher one, and counts them
# (file includes, and distinct folder-to-folder arrows). Layers, lowest first:
#   platform; model, printing; storage; ledger; entry; dialogs; import, reports; register; app
# Exit status 1 when any include runs upward or between two folders of one layer.
set -euo pipefail
cd "$(dirname "$0")/.."
grep -rnE '^#include "[a-z]+/' src --include='*.cpp' --include='*.h' | awk '
BEGIN {
  n = split("platform 0 model 1 printing 1 storage 2 ledger 3 entry 4 dialogs 5 import 6 reports 6 register 7 app 8", a, " ")
  for (i = 1; i < n; i += 2) rank[a[i]] = a[i + 1]
}
{
  split($0, f, ":"); split(f[1], path, "/"); from = path[2]
  match($0, /#include "[a-z]+\//); to = substr($0, RSTART + 10, RLENGTH - 11)
  if (from == to || !(from in rank) || !(to in rank)) next
  if (rank[to] >= rank[from]) { print "up: " f[1] ":" f[2] " -> " to; files++; arrows[from " -> " to] = 1 }
}
END {
  for (k in arrows) { print "arrow: " k; folders++ }
  printf "%d upward includes, %d upward folder arrows\n", files, folders
  exit files > 0
}'
