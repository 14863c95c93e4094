# shellcheck shell=bash
# Steps shared by test.sh, sanitize.sh and lint.sh; sourced, from the project
# folder.

# Marks the start of a stage, so that a log shows where a failure happened.
stage() {
  printf '\n===== %s  %s\n' "$(date +%T)" "$*"
}

# Configures a build folder for the whole suite. Every option the tests need is
# stated, so a folder configured earlier with other settings (testing or the
# window turned off) cannot silently lose tests; warnings are errors. Further
# cache settings follow as arguments.
configure_suite() {
  local build=$1
  shift
  cmake -S . -B "$build" -DBUILD_TESTING=ON -DEULER_BUILD_WINDOW=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
}

build_all() {
  cmake --build "$1" --parallel "$(nproc)"
}

# Runs every test registered in a build folder; finding none is a failure, and
# a test that hangs (a message box nobody answers) fails after five minutes.
run_suite() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure --no-tests=error \
    --timeout 300 --parallel "$(nproc)"
}
