#!/usr/bin/env bash
# Runs the window tests again and again on few cores, where a test that waits
# for time instead of an event shows it: RUNS times (the first argument, 20 by
# default) on one core (taskset -c 0), then RUNS times on two (taskset -c 0,1),
# from a built folder (the second argument; by default build/, or build-dev/
# when there is no build/). EULER_JOBS test processes run at once (4 by
# default, more than the cores, which other work on the machine shares too).
# Prints a line for each run, then each test that failed at least once with
# how often on each number of cores, and exits non-zero if any failed. The
# output of every failed run is kept in the folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [RUNS] [BUILD_FOLDER]" >&2
  exit 2
}

runs=${1:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
build=${2:-}
if [ -z "$build" ]; then
  build=build
  [ -d build ] || build="build-dev"
fi
[ $# -le 2 ] || usage
if [ ! -x "$build/app/window/tests/window_tests" ]; then
  echo "error: $build/app/window/tests/window_tests is missing; build $build/ first" >&2
  exit 1
fi
jobs=${EULER_JOBS:-4}
logs=$(mktemp -d "${TMPDIR:-/tmp}/euler-stress.XXXXXX")

# "ENTRY: FUNCTION" for each Qt Test function that failed in a ctest log,
# "ENTRY (STATUS)" for a failed entry that names none (a crash, a time-out).
failures_in() {
  awk '
    match($0, /Test +#[0-9]+: [^ ]+/) {
      entry = substr($0, RSTART, RLENGTH); sub(/^Test +#[0-9]+: /, "", entry)
      next
    }
    /^FAIL!  : / {
      test = substr($0, 10); sub(/\) .*$/, ")", test)
      print entry ": " test; named[entry] = 1
      next
    }
    /The following tests FAILED:/ { summary = 1; next }
    summary && match($0, / - [^ ]+ \(.*\)$/) {
      line = substr($0, RSTART + 3); name = line; sub(/ .*$/, "", name)
      if (!(name in named)) print line
    }
  ' "$1" | sort -u
}

declare -A failed_on_one failed_on_two
failed_runs=0
started=$SECONDS

# stress LABEL CPUS COUNTS: RUNS runs on CPUS, each failure counted in the
# associative array named COUNTS.
stress() {
  local label=$1 cpus=$2
  local -n counts=$3
  local run start status log failure count
  local label_start=$SECONDS
  for ((run = 1; run <= runs; ++run)); do
    log="$logs/${label// /-}-$run.log"
    start=$SECONDS
    status=0
    QT_QPA_PLATFORM=offscreen taskset -c "$cpus" ctest --test-dir "$build" -L window \
      --output-on-failure --no-tests=error --timeout 300 --parallel "$jobs" >"$log" 2>&1 ||
      status=$?
    if [ "$status" -eq 0 ]; then
      printf '%s, run %d/%d: passed in %ds\n' "$label" "$run" "$runs" $((SECONDS - start))
      rm -f "$log"
      continue
    fi
    failed_runs=$((failed_runs + 1))
    printf '%s, run %d/%d: FAILED in %ds (%s)\n' "$label" "$run" "$runs" \
      $((SECONDS - start)) "$log"
    while IFS= read -r failure; do
      count=${counts[$failure]:-0}
      counts["$failure"]=$((count + 1))
      printf '  %s\n' "$failure"
    done < <(failures_in "$log")
  done
  printf '%s: %d runs in %ds\n' "$label" "$runs" $((SECONDS - label_start))
}

echo "stress: the window tests in $build/, $runs runs on one core and $runs on two," \
  "$jobs at a time"
stress "one core" 0 failed_on_one
stress "two cores" 0,1 failed_on_two

if [ "$failed_runs" -eq 0 ]; then
  printf 'stress: all %d runs passed in %ds\n' $((2 * runs)) $((SECONDS - started))
  rmdir "$logs"
  exit 0
fi
printf '\nstress: %d of %d runs failed (%ds); failed at least once (one core, two cores):\n' \
  "$failed_runs" $((2 * runs)) $((SECONDS - started))
for failure in "${!failed_on_one[@]}" "${!failed_on_two[@]}"; do
  printf '%s\n' "$failure"
done | sort -u | while IFS= read -r failure; do
  printf '  %2d/%d  %2d/%d  %s\n' "${failed_on_one[$failure]:-0}" "$runs" \
    "${failed_on_two[$failure]:-0}" "$runs" "$failure"
done
echo "stress: the logs of the failed runs are in $logs"
exit 1
