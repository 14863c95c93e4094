#!/usr/bin/env bash
# Builds the whole suite again in build-asan/ with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer (the asan preset), and runs it. The
# first report ends the program that made it, so the test that ran it fails.
# The benchmarks are not built here; the main build checks that they run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/steps.sh
bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" \
  "${TEST_PACKAGES[@]}"

run_stage "sanitizer build" "build-asan/ (address and undefined-behaviour sanitizers)" \
  sanitizer_build
run_stage "sanitized suite" "the tests in build-asan/ under the sanitizers" sanitized_suite
all_stages_passed
