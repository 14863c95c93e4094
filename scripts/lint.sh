#!/usr/bin/env bash
# Lints the project's own code and fails on any finding: shellcheck over the
# shell scripts, and clang-tidy with the repository's .clang-tidy over every
# C++ source in a build folder's compilation database (the argument, build/ by
# default) except the generated ones. The folder must have been built, since
# the Qt tests include their generated moc files.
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

# One source file. Its output is printed whole and only when it has findings,
# so that parallel runs do not interleave and clean files stay quiet.
tidy_file() {
  local output
  if ! output=$(clang-tidy -p "$build" --quiet --warnings-as-errors='*' "$1" 2>&1); then
    printf '%s\n' "$output"
    return 1
  fi
}
export -f tidy_file
export build

stage "shellcheck: scripts/*.sh .ci/run"
shellcheck --external-sources scripts/*.sh .ci/run
echo "shellcheck: no findings"

stage "clang-tidy: the project's sources in $build/compile_commands.json"
count=$(project_sources | tr -cd '\0' | wc -c)
if [ "$count" -eq 0 ]; then
  echo "error: $build/compile_commands.json names none of the project's sources" >&2
  exit 1
fi
# shellcheck disable=SC2016  # "$1" is for the inner bash to expand
if ! project_sources | xargs -0 -n 1 -P "$(nproc)" bash -c 'tidy_file "$1"' tidy_file; then
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: $count files, no findings"
