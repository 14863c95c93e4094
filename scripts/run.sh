#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
# Arguments are passed on to the program (for example --report). Standard
# output is the program's alone: what comes before goes to standard error,
# and with arguments the build says nothing unless it fails. The build folder
# can then be installed (cmake --install build-run --prefix DIR) or packaged
# (package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2
source scripts/packages.sh
source scripts/build-program.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}"

if [ $# -eq 0 ]; then
  build_program
elif ! log=$(build_program 2>&1); then
  printf '%s\n' "$log"
  exit 1
fi
exec "$program_build/app/Project1" "$@" 1>&3 3>&-
