#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
# Arguments are passed on to the program (for example --report). Standard
# output is the program's alone: what comes before goes to standard error,
# and with arguments the build says nothing unless it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2
source scripts/packages.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}"

build="build-run"
build_program() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DEULER_BUILD_BENCHMARKS=OFF &&
    cmake --build "$build" --parallel "$(nproc)" --target Project1
}
if [ $# -eq 0 ]; then
  build_program
elif ! log=$(build_program 2>&1); then
  printf '%s\n' "$log"
  exit 1
fi
exec "$build/app/Project1" "$@" 1>&3 3>&-
