#!/usr/bin/env bash
# Shows that a change of the code changes nothing the program prints or
# writes. `record BINARY DIR` runs a fixed list of command lines with BINARY
# (a built app/Project1) and keeps in DIR, for each case, its standard output,
# standard error, exit status and the files it wrote; `compare BINARY DIR`
# runs them again into a temporary folder, prints each case that differs from
# DIR and exits with 1 if any does.
#
# The cases: the README's examples, and for --report (--csv too),
# --convergence, --newton, --lab-report and --screenshot their defaults, other
# N, K, Eps and --fixed, and their errors, each under LANG=C and
# LANG=ru_RU.UTF-8. Each runs in an empty folder of its own with a clean
# environment (env -i: PATH, LANG, a fresh HOME, so no remembered settings).
# A lab report's date line is replaced by "<p>Дата: (date)</p>" before it is
# kept, and a PDF is kept as its text (pdftotext -layout, its date line
# replaced alike), since its bytes hold the day it was written.
set -euo pipefail

usage() {
  echo "usage: $0 record|compare BINARY DIR" >&2
  exit 2
}

[ $# -eq 3 ] || usage
action=$1
binary=$(realpath "$2")
dir=$3
[ "$action" = record ] || [ "$action" = compare ] || usage
[ -x "$binary" ] || { echo "error: $2 is not a program" >&2; exit 2; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/euler-outputs.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The screen of the README's screenshot, kept with the record so that a
# later tree in which it has moved compares against the same one.
screens=$(dirname "$0")/../app/window/tests/screens/desktop-1920x1080.json
if [ "$action" = record ]; then
  # A record is replaced; any other folder is left alone.
  if [ -n "$(ls -A "$dir" 2>/dev/null)" ] && [ ! -d "$dir/cases" ]; then
    echo "error: $dir is neither empty nor a record" >&2
    exit 2
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$screens" "$dir/desktop-1920x1080.json"
  out=$dir/cases
else
  [ -d "$dir/cases" ] || { echo "error: $dir holds no record" >&2; exit 2; }
  out=$scratch/cases
fi
screen=$(realpath "$dir/desktop-1920x1080.json")

# one NAME LANGUAGE ARGUMENT...: runs the case; QPA, when set, is its
# QT_QPA_PLATFORM, and SETTINGS a line of its settings file.
one() {
  local case_dir=$out/$1 language=$2 home=$scratch/home/$1
  shift 2
  mkdir -p "$case_dir/files" "$home/runtime" "$home/.config/EulerMethods"
  chmod 700 "$home/runtime"
  [ -z "${SETTINGS:-}" ] || printf '[General]\n%s\n' "$SETTINGS" >"$home/.config/EulerMethods/Project1.conf"
  local status=0
  (cd "$case_dir/files" &&
    env -i PATH=/usr/bin:/bin LANG="$language" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
      ${QPA:+QT_QPA_PLATFORM="$QPA"} "$binary" "$@" >../stdout 2>../stderr) || status=$?
  echo "$status" >"$case_dir/status"
  # The usage line of --help names the program by the path it was started by.
  B=$binary perl -pi -e 's/\Q$ENV{B}\E/Project1/g' "$case_dir/stdout" "$case_dir/stderr"
  local file
  for file in "$case_dir"/files/*.html; do
    [ -f "$file" ] && sed -i 's|^<p>Дата: .*</p>$|<p>Дата: (date)</p>|' "$file"
  done
  for file in "$case_dir"/files/*.pdf; do
    [ -f "$file" ] || continue
    pdftotext -layout "$file" - | sed 's|^\( *\)Дата: .*|\1Дата: (date)|' >"$file.txt"
    rm "$file"
  done
  rmdir --ignore-fail-on-non-empty "$case_dir/files"
}

# The README's examples, as it gives them.
readme_cases() {
  one readme.report.ru ru_RU.UTF-8 --report
  one readme.report-csv-n4 C --report -n 4 --csv -
  one readme.newton-n1-fixed-k3 C --newton -n 1 --fixed -k 3
  one readme.report-eps-comma.C C --report --eps 0,01
  QPA=offscreen:configfile=$screen one readme.screenshot C --screenshot window.png
  one readme.help C --help
  one readme.help-all C --help-all
  one readme.version C --version
}

# Each mode under one language: $1 the case names' suffix, $2 LANG, $3 the
# Eps typed as this locale writes it, $4 the same typed with the other
# decimal separator.
language_cases() {
  local lang=$1 language=$2 eps=$3 other_eps=$4 mode variant
  local -a args
  for mode in report convergence newton; do
    for variant in "" "-n 1" "-n 4" "-n 7" "-n 1000" "--fixed" "--fixed -k 3" "-n 4 --fixed -k 1" \
      "--eps $eps" "--eps 1e-12" "--fixed -k 0" \
      "-n abc" "-n 0" "-n -3" "-n 1000001" "-n 2.5" "--eps $other_eps" "--eps abc" "--eps 0" \
      "--eps 1e400" "--fixed -k abc"; do
      read -ra args <<<"$variant"
      one "$mode${variant:+.${variant// /}}.$lang" "$language" "--$mode" "${args[@]}"
    done
    one "$mode.n-empty.$lang" "$language" "--$mode" -n ""
    one "$mode.n-newline.$lang" "$language" "--$mode" -n $'1\n2'
    one "$mode.n-not-utf8.$lang" "$language" "--$mode" -n $'\xff'
    one "$mode.n-missing.$lang" "$language" "--$mode" -n
  done
  one "report.-n1000000.$lang" "$language" --report -n 1000000
  for variant in "" "-n 4" "-n 7 --fixed -k 2"; do
    read -ra args <<<"$variant"
    one "report-csv${variant:+.${variant// /}}.$lang" "$language" --report "${args[@]}" --csv -
  done
  one "report-csv.file.$lang" "$language" --report -n 7 --csv results.csv
  one "report-csv.n-abc.$lang" "$language" --report -n abc --csv -
  one "report-csv.empty.$lang" "$language" --report --csv ""

  for variant in "" "-n 1" "-n 4" "--fixed -k 3" "--eps $eps"; do
    read -ra args <<<"$variant"
    one "lab-report${variant:+.${variant// /}}.$lang" "$language" --lab-report report.html "${args[@]}"
  done
  one "lab-report.title.$lang" "$language" --lab-report report.html -n 4 --student "Иванов И. И." \
    --group "ПМ-21" --variant "7" --teacher "Петров П. П."
  one "lab-report.title-markup.$lang" "$language" --lab-report report.html -n 4 \
    --student $'<b>A&B</b>\tC' --teacher $'\u202Eright'
  one "lab-report.pdf.$lang" "$language" --lab-report report.pdf -n 4
  one "lab-report.n-abc.$lang" "$language" --lab-report report.html -n abc
  one "lab-report.n-0.$lang" "$language" --lab-report report.html -n 0
  one "lab-report.txt.$lang" "$language" --lab-report report.txt
  one "lab-report.empty.$lang" "$language" --lab-report ""
  one "lab-report.not-utf8.$lang" "$language" --lab-report $'r\xff.html'

  QPA=offscreen one "screenshot.png.$lang" "$language" --screenshot window.png
  QPA=offscreen one "screenshot.svg.$lang" "$language" --screenshot window.svg
  QPA=offscreen one "screenshot.jpg.$lang" "$language" --screenshot window.jpg
  QPA=offscreen one "screenshot.empty.$lang" "$language" --screenshot ""
  one "screenshot.no-display.$lang" "$language" --screenshot window.png
  # The interface in English, as its menu item leaves it in the settings.
  SETTINGS=language=en QPA=offscreen one "screenshot.english.png.$lang" "$language" \
    --screenshot window.png
  SETTINGS=language=en QPA=offscreen one "screenshot.english.svg.$lang" "$language" \
    --screenshot window.svg
  SETTINGS=language=en one "lab-report.english.$lang" "$language" --lab-report report.html

  # The command line's own errors.
  one "unknown-option.$lang" "$language" --report --bogus
  one "stray-argument.$lang" "$language" --report stray
  one "two-modes.$lang" "$language" --report --newton
  one "two-modes-screenshot.$lang" "$language" --convergence --screenshot window.png
  one "csv-without-report.$lang" "$language" --csv out.csv
  one "csv-with-newton.$lang" "$language" --newton --csv -
  one "n-without-mode.$lang" "$language" -n 4
  one "fixed-without-mode.$lang" "$language" --fixed
  one "student-without-lab-report.$lang" "$language" --report --student A
  one "no-display.$lang" "$language"
}

started=$SECONDS
readme_cases
language_cases C C 0.001 0,001
language_cases ru ru_RU.UTF-8 0,001 0.001
count=$(find "$out" -mindepth 1 -maxdepth 1 -type d | wc -l)

if [ "$action" = record ]; then
  echo "recorded $count cases in $dir in $((SECONDS - started)) s"
  exit 0
fi
differing=0
for name in $( (ls "$dir/cases" && ls "$out") | sort -u); do
  if [ ! -d "$dir/cases/$name" ] || [ ! -d "$out/$name" ]; then
    echo "differs: $name, a case only in $([ -d "$out/$name" ] && echo this run || echo the record)"
  elif ! diff -r "$dir/cases/$name" "$out/$name" >"$scratch/diff"; then
    echo "differs: $name"
    head -20 "$scratch/diff" | sed 's/^/    /'
  else
    continue
  fi
  differing=$((differing + 1))
done
echo "compared $count cases with $dir in $((SECONDS - started)) s: $differing differ"
[ "$differing" -eq 0 ]
