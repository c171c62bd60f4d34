#!/usr/bin/env bash
# Configures and builds Corvale into build/ (bin/corvale and Resources/ side by side).
# Arguments starting with "-" go to the configure step (-DNAME=VALUE); other arguments
# name the targets to build (corvale: the program and its resources alone). Without
# targets, everything is built: the program, the tests and the benchmarks.
# CORVALE_WERROR=ON in the environment turns compiler warnings into errors, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
configure=()
targets=()
for arg in "$@"; do
  case "$arg" in
    -*) configure+=("$arg") ;;
    *) targets+=(--target "$arg") ;;
  esac
done
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALE_WERROR="${CORVALE_WERROR:-OFF}" "${configure[@]}" >/dev/null
cmake --build build -j "$jobs" "${targets[@]}"
