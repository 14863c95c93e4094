#!/usr/bin/env bash
# Installs what is missing, then checks the project as CI does, stopping at
# the first failure, which it names: a Release build in build/ with warnings as
# errors (the release preset); the whole suite in it, and again under
# ru_RU.UTF-8, the users' locale; the Debian package built and checked
# (check-package.sh); shellcheck, clang-format and clang-tidy (lint.sh); the
# whole suite again under the address and undefined-behaviour sanitizers, in
# build-asan/ (the asan preset). The window tests run offscreen, so no display
# is needed. Each stage starts with a header giving the time, and the last
# line lists every stage's time. EULER_JOBS=N runs N compilers, tests and
# clang-tidy processes at once instead of one a core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/steps.sh

users_locale=ru_RU.UTF-8
install_missing() {
  bash scripts/install-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" \
    "${TEST_PACKAGES[@]}"
  bash scripts/install-locale.sh "$users_locale"
}

build=build
suite_in_users_locale() {
  LANG=$users_locale LC_ALL=$users_locale run_suite "$build"
}
release_build() {
  configure_preset release "$build"
  build_all "$build"
}

run_stage install "missing packages and the $users_locale locale" install_missing
run_stage build "$build/ (Release, warnings are errors)" release_build
run_stage suite "the tests in $build/" run_suite "$build"
run_stage "suite ${users_locale%%.*}" "the tests in $build/ under $users_locale" \
  suite_in_users_locale
run_stage package "the Debian package from $build/, built and checked" \
  bash scripts/check-package.sh "$build"
run_stage lint "shellcheck, clang-format and clang-tidy" bash scripts/lint.sh "$build"
run_stage "sanitizer build" "build-asan/ (address and undefined-behaviour sanitizers)" \
  sanitizer_build
run_stage "sanitized suite" "the tests in build-asan/ under the sanitizers" sanitized_suite
all_stages_passed
