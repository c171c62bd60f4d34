#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests or benchmarks), and
# starts Corvale. Extra arguments are ledger files to open, read from the folder the
# script was run in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
(cd "$root" && bash scripts/build.sh corvale)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Corvale is a desktop program and needs one." >&2
  echo "Without a desktop, run it in a virtual display:  xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
exec "$root/build/bin/corvale" "$@"
