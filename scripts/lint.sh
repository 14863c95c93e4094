#!/usr/bin/env bash
# Lints the project's own code and fails on any finding: shellcheck over the
# shell scripts, clang-format with the repository's .clang-format over every
# C++ source and header (tests and benchmarks included), and clang-tidy with
# its .clang-tidy over every C++ source in a build folder's compilation
# database (the argument, build/ by default) except the generated ones. The
# folder must have been built, since the Qt tests include their generated moc
# files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/steps.sh
bash scripts/install-packages.sh "${TEST_PACKAGES[@]}"

build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "error: $build/compile_commands.json is missing; build first (bash scripts/test.sh)" >&2
  exit 1
fi

# The sources of the compilation database that lie in the project folder and
# not in the build folder (moc and other generated code), NUL-separated.
project_sources() {
  python3 - "$build" <<'PYTHON'
import json, os, sys
root, build = os.getcwd(), os.path.realpath(sys.argv[1])
with open(os.path.join(build, "compile_commands.json")) as database:
    for entry in json.load(database):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if os.path.commonpath([path, root]) == root and os.path.commonpath([path, build]) != build:
            sys.stdout.write(path + "\0")
PYTHON
}

shellcheck_scripts() {
  shellcheck --external-sources scripts/*.sh .ci/run
  echo "shellcheck: no findings"
}

# Every C++ file of the project outside the build folders, headers included.
clang_format_files() {
  local files=()
  mapfile -d '' files < <(find . \( -path './build*' -o -path ./.git \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
  if [ ${#files[@]} -eq 0 ]; then
    echo "error: clang-format found no C++ file" >&2
    return 1
  fi
  clang-format --dry-run --Werror "${files[@]}"
  echo "clang-format: ${#files[@]} files, formatted as .clang-format says"
}

# One source file. Its output is printed whole and only when it has findings,
# so that parallel runs do not interleave and clean files stay quiet; a line
# in $tidied counts it as done.
tidy_file() {
  local output status=0
  output=$(clang-tidy -p "$build" --quiet --warnings-as-errors='*' "$1" 2>&1) || status=$?
  [ "$status" -eq 0 ] || printf '%s\n' "$output"
  echo "$1" >>"$tidied"
  return "$status"
}

clang_tidy_sources() {
  local count
  count=$(project_sources | tr -cd '\0' | wc -c)
  if [ "$count" -eq 0 ]; then
    echo "error: $build/compile_commands.json names none of the project's sources" >&2
    return 1
  fi
  tidied=$(mktemp)
  export -f tidy_file
  export build tidied
  # Progress every 10 seconds, for as long as this script runs.
  (
    while sleep 10 >/dev/null 2>&1 && kill -0 $$ 2>/dev/null; do
      echo "clang-tidy: $(wc -l <"$tidied") of $count files"
    done
  ) &
  local progress=$! status=0
  # shellcheck disable=SC2016  # "$1" is for the inner bash to expand
  project_sources | xargs -0 -n 1 -P "$jobs" bash -c 'tidy_file "$1"' tidy_file || status=$?
  kill "$progress" 2>/dev/null || true
  wait "$progress" 2>/dev/null || true
  rm -f "$tidied"
  if [ "$status" -ne 0 ]; then
    echo "clang-tidy: findings above" >&2
    return 1
  fi
  echo "clang-tidy: $count files, no findings"
}

run_stage shellcheck "scripts/*.sh .ci/run" shellcheck_scripts
run_stage clang-format "the project's C++ sources and headers" clang_format_files
run_stage clang-tidy "the project's sources in $build/compile_commands.json" clang_tidy_sources
all_stages_passed
