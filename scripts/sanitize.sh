#!/usr/bin/env bash
# Builds the whole suite again in build-sanitize/ with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, and runs it. The first report ends
# the program that made it, so the test that ran it fails. The benchmarks are
# not built here; the main build checks that they run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/steps.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" \
  "${TEST_PACKAGES[@]}"

build="build-sanitize"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Exported for the build too: test discovery runs the test binaries.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

stage "Build in $build/ (address and undefined-behaviour sanitizers, warnings are errors)"
configure_suite "$build" -DCMAKE_BUILD_TYPE=Debug -DEULER_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers"
build_all "$build"

stage "Test in $build/ (sanitizers)"
run_suite "$build"
