#!/usr/bin/env bash
# Installs what is missing, builds the program as run.sh does (in build-run/)
# and writes its Debian package there, build-run/euler-methods_<version>_amd64.deb,
# with the Depends that dpkg-shlibdeps finds; the last line names the file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/build-program.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" \
  "${DEB_TOOL_PACKAGES[@]}"

build_program
rm -f "$program_build"/*.deb
(cd "$program_build" && cpack -G DEB)
