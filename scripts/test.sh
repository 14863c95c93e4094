#!/usr/bin/env bash
# Installs what is missing, then checks the project, stopping at the first
# failure: a Release build with warnings as errors and the whole suite in it;
# the Debian package built and checked (check-package.sh);
# clang-tidy and shellcheck (lint.sh); the whole suite again under the address
# and undefined-behaviour sanitizers (sanitize.sh). The window tests run
# offscreen, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/steps.sh

stage "Install missing packages"
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" \
  "${TEST_PACKAGES[@]}"

build=build
stage "Build in $build/ (Release, warnings are errors)"
# No extra flags: flags left in the cache by hand (-march=native, say) could
# change the numbers the tests check.
configure_suite "$build" -DCMAKE_BUILD_TYPE=Release -DEULER_BUILD_BENCHMARKS=ON -DCMAKE_CXX_FLAGS=
build_all "$build"

stage "Test in $build/"
run_suite "$build"

bash scripts/check-package.sh "$build"
bash scripts/lint.sh "$build"
bash scripts/sanitize.sh
