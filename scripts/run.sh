#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
# Arguments are passed on to the program (for example --report).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}"

build="build-run"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DEULER_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "$(nproc)" --target Project1
exec "$build/app/Project1" "$@"
