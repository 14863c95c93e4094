# shellcheck shell=bash
# Steps shared by test.sh, sanitize.sh and lint.sh; sourced, from the project
# folder, by scripts that run with set -e. EULER_JOBS, when set, is how many
# compilers, tests and clang-tidy processes run at once (by default as many
# as the machine has cores).

jobs=${EULER_JOBS:-$(nproc)}
script_name=$(basename "$0")

# Marks the start of a step, so that a log shows where it is and since when.
stage() {
  printf '\n===== %s  %s\n' "$(date +%T)" "$*"
}

# A number of seconds as a log gives it: 19s, 2m08s.
duration() {
  if [ "$1" -ge 60 ]; then
    printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
  else
    printf '%ds' "$1"
  fi
}

passed_stages=()  # "name time" of each stage passed, in order
current_stage=""
current_start=$SECONDS

# "build 2m08s, suite 19s": the stages passed so far.
passed_list() {
  local list
  printf -v list '%s, ' "${passed_stages[@]}"
  printf '%s' "${list%, }"
}

# Runs one stage of the script under a header with the time: run_stage NAME
# DESCRIPTION COMMAND... A failure ends the script (set -e), and the exit trap
# below names the stage.
run_stage() {
  current_stage=$1
  local description=$2
  shift 2
  stage "$current_stage: $description"
  current_start=$SECONDS
  "$@"
  passed_stages+=("$current_stage $(duration $((SECONDS - current_start)))")
  current_stage=""
}

report_failed_stage() {
  local status=$?
  [ "$status" -ne 0 ] && [ -n "$current_stage" ] || return 0
  local before="no stage passed before it"
  [ ${#passed_stages[@]} -eq 0 ] || before="passed before it: $(passed_list)"
  printf '\n%s: stage "%s" failed after %s (exit status %d); %s\n' "$script_name" \
    "$current_stage" "$(duration $((SECONDS - current_start)))" "$status" "$before" >&2
}
trap report_failed_stage EXIT

# The closing line of a script whose stages all passed, with the time of each.
all_stages_passed() {
  printf '\n%s: all %d stages passed in %s: %s\n' "$script_name" "${#passed_stages[@]}" \
    "$(duration "$SECONDS")" "$(passed_list)"
}

# Configures a build folder from one of the presets (CMakePresets.json: the
# whole suite with every option it needs stated, so that a folder configured
# earlier with other settings cannot silently lose tests; warnings are
# errors): configure_preset PRESET FOLDER. A folder an older test command made
# with another generator than the presets' Ninja is configured afresh.
configure_preset() {
  local fresh=()
  if [ -f "$2/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$2/CMakeCache.txt"
  then
    fresh=(--fresh)
  fi
  cmake --preset "$1" -B "$2" "${fresh[@]}"
}

build_all() {
  cmake --build "$1" --parallel "$jobs"
}

# Runs every test registered in a build folder, with the test presets'
# settings (ctest 3.25 cannot take a preset for another folder than the
# preset's own): offscreen, the output of a failure shown, finding no test a
# failure, and a test that hangs (a message box nobody answers) failing after
# five minutes.
run_suite() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure --no-tests=error \
    --timeout 300 --parallel "$jobs"
}

# The sanitizer build (the asan preset, in build-asan/) and its suite; the
# first report ends the program that made it, so the test that ran it fails.
# The build preset gives the build the sanitizers' options too: test discovery
# runs the test binaries.
sanitizer_build() {
  configure_preset asan build-asan
  cmake --build --preset asan --parallel "$jobs"
}

sanitized_suite() {
  ctest --preset asan --parallel "$jobs"
}
