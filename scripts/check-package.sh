#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it as a
# user's machine gets it: the menu entry and the AppStream metadata validate,
# lintian finds no error and nothing at all about the copyright file or the
# manual page, the copyright file is machine-readable and grants GPL-3+ (the
# licence of COPYING and of the metadata), one maintainer signs the package
# and its changelog, the manual page has its sections beyond --help, the
# packaged program prints the same report as the built one and the same
# version as the package and reaches the window's program, and the package
# depends on every Qt library the two programs link and on what Qt loads at
# run time.
# Usage: scripts/check-package.sh BUILD_FOLDER
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_FOLDER" >&2; exit 2; }
build=$(realpath "$1")
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${DEB_TOOL_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

fail() {
  echo "check-package: $*" >&2
  exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rm -f "$build"/*.deb
echo "== cpack without the tools it needs"
# As on a machine without dpkg-dev: without dpkg-shlibdeps, or without file,
# cpack stops, says what to install and writes no package (which would lack
# the Depends on the libraries). Each tool is hidden from it in a mount
# namespace of its own: as root, or as the root of a user namespace where the
# system lets a user make one.
# without_tool TOOL COMMAND...: the command with TOOL hidden from it.
without_tool() {
  local tool=$1 namespace=(unshare --mount)
  shift
  [ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount)
  # shellcheck disable=SC2016  # $1 is the inner shell's
  "${namespace[@]}" sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' sh \
    "$(command -v "$tool")" "$@"
}
if ! without_tool file true 2>/dev/null; then
  echo "skipped: this system lets no mount namespace be made here"
else
  for tool in dpkg-shlibdeps file; do
    if output=$(cd "$build" && without_tool "$tool" cpack -G DEB 2>&1); then
      fail "cpack wrote a package without $tool:"$'\n'"$output"
    fi
    grep -qF "needs $tool, which is not installed: install the package" <<<"$(tr -s ' \n' '  ' <<<"$output")" ||
      fail "cpack without $tool did not say what to install:"$'\n'"$output"
    ! compgen -G "$build/*.deb" >/dev/null || fail "cpack without $tool left a package in $build"
  done
  echo "cpack stops without dpkg-shlibdeps and without file"
fi

(cd "$build" && cpack -G DEB)
debs=("$build"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single .deb in $build"
fi
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

echo "== desktop-file-validate"
desktops=("$root"/usr/share/applications/*.desktop)
[ -f "${desktops[0]}" ] || fail "the package has no desktop entry"
desktop-file-validate "${desktops[@]}"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "${desktops[0]}")
icon_name=$(sed -n 's/^Icon=//p' "${desktops[0]}")
[ -x "$root/usr/bin/$exec_name" ] || fail "the menu entry starts '$exec_name', which the package lacks"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] ||
  fail "the menu entry's icon '$icon_name' is not in the package"

echo "== appstreamcli validate --no-net"
metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfos[0]}" ] || fail "the package has no AppStream metadata"
appstreamcli validate --no-net "${metainfos[@]}"

echo "== lintian"
package=$(dpkg-deb -f "$deb" Package)
lintian --fail-on error --display-info --pedantic "$deb" >"$scratch/lintian" 2>&1 ||
  { cat "$scratch/lintian"; fail "lintian found errors"; }
cat "$scratch/lintian"
# Any tag, pedantic ones included, on the copyright file or the manual page.
if grep -E -e '^[A-Z]: [^ ]+: [^ ]*(copyright|manpage)' \
  -e "\[usr/share/(doc/$package/copyright|man/)" "$scratch/lintian"; then
  fail "lintian has the tags above on the copyright file or the manual page"
fi

echo "== licence and maintainer"
copyright=$root/usr/share/doc/$package/copyright
[ -f "$copyright" ] || fail "the package has no /usr/share/doc/$package/copyright"
[ "$(head -n 1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
# The paragraph for every file grants GPL-3+, whose own paragraph points at
# Debian's copy of the licence.
awk -v RS= '/(^|\n)Files: \*\n/ && /\nLicense: GPL-3\+(\n|$)/ { found = 1 } END { exit !found }' \
  "$copyright" || fail "the copyright file's 'Files: *' paragraph is not 'License: GPL-3+'"
awk -v RS= '/^License: GPL-3\+\n/ && /\/usr\/share\/common-licenses\/GPL-3"/ { found = 1 }
  END { exit !found }' "$copyright" ||
  fail "the copyright file has no GPL-3+ paragraph pointing at /usr/share/common-licenses/GPL-3"
cmp -s COPYING /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL version 3"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "${metainfos[0]}" ||
  fail "the metadata's project_license is not GPL-3.0-or-later"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
signature=$(zcat "$root/usr/share/doc/$package/changelog.gz" | sed -n 's/^ -- \(.*\)  .*/\1/p' | head -n 1)
[ "$signature" = "$maintainer" ] ||
  fail "the changelog is signed '$signature', the package's Maintainer is '$maintainer'"

echo "== the manual page"
manual=$root/usr/share/man/man1/Project1.1.gz
# The roff text of one section (.SH NAME, quoted or not), up to the next.
section() {
  zcat "$manual" | awk -v name="$1" '/^\.SH / { h = substr($0, 5); gsub(/"/, "", h); on = (h == name) } on'
}
has() { grep -qF -e "$3" <<<"$(section "$1")" || fail "the manual page's $1 lacks $2"; }
for name in DESCRIPTION OPTIONS "PROBLEM FILES" "EXIT STATUS" ENVIRONMENT FILES EXAMPLES COPYRIGHT; do
  [ -n "$(section "$name")" ] || fail "the manual page has no $name section"
done
has DESCRIPTION "the window mode" '.SS "The window"'
has OPTIONS "--report" '\-\-report'
has OPTIONS "--problem" '\-\-problem'
has "PROBLEM FILES" "the oscillator's file" 'name = Oscillator'
has DESCRIPTION "the window's button in Russian (is the page UTF-8?)" 'Построить'
for status in 0 1 2 70; do has "EXIT STATUS" "status $status" ".B $status"; done
for variable in LC_ALL LC_NUMERIC LANG QT_QPA_PLATFORM; do has ENVIRONMENT "$variable" "$variable"; done
has FILES "the settings file" 'EulerMethods/Project1.conf'
# Every key the window keeps in its settings, as "group/name".
keys=$(grep -rhoE 'k[A-Za-z]+Key = "[^"]+"' app/window/include app/window/src | sed 's/.*"\(.*\)"/\1/' | sort -u)
[ -n "$keys" ] || fail "no settings key found in app/window"
for key in $keys; do
  has FILES "the setting $key" "\\fB${key#*/}\\fR"
  # A key without a group is in the settings file's [General] group.
  case $key in
    */*) group=${key%%/*} ;;
    *) group=General ;;
  esac
  has FILES "the settings group of $key" "\\fB[$group]\\fR"
done
for mode in report csv convergence; do has EXAMPLES "an example of --$mode" "\\-\\-$mode"; done
has COPYRIGHT "the licence" 'GPL\-3.0\-or\-later'

echo "== the packaged program"
program=$root/usr/bin/Project1
# Prints what a run shows and how it ended, with no display at all.
report() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=ru_RU.UTF-8 "$@" 2>&1 &&
    echo "exit status 0" || echo "exit status $?"
}
for arguments in "--report" "--report --fixed --k 3" "--report --n 1000 --eps 0,001" \
  "--report --n 0"; do
  # shellcheck disable=SC2086  # the arguments are meant to be split
  built=$(report "$build/app/Project1" $arguments)
  # shellcheck disable=SC2086
  packaged=$(report "$program" $arguments)
  grep -q -e '^iterations: ' -e '^error: ' <<<"$built" || fail "no report from $arguments: $built"
  [ "$built" = "$packaged" ] ||
    fail "Project1 $arguments differs:"$'\n'"$(diff <(echo "$built") <(echo "$packaged"))"
done
# Qt's own options are in the help of the window's program only, which the
# packaged Project1 becomes from where the package puts it.
help_all=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" --help-all 2>&1) ||
  fail "the packaged Project1 --help-all failed: $help_all"
grep -q -e '--platform' <<<"$help_all" ||
  fail "the packaged Project1 --help-all does not reach the window's program: $help_all"
window_program=$(find "$root/usr" -type f -name Project1-window)
[ -x "$window_program" ] || fail "the package has no window's program Project1-window"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$program" --version)" = "Project1 $version" ] ||
  fail "Project1 --version says '$("$program" --version)', the package $version"
grep -q "<release version=\"$version\"" "${metainfos[0]}" ||
  fail "the metadata's latest release is not $version"

echo "== Depends"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
depended=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
# The package that holds a file on this machine.
owner() { dpkg-query -S "$(realpath "$1")" | cut -d: -f1; }
needs() { grep -qx "$1" <<<"$depended" || fail "Depends lacks $1 ($2)"; }
for binary in "$program" "$window_program"; do
  qt_libraries=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(libQt6[^]]*\)\]/\1/p')
  [ -n "$qt_libraries" ] || fail "$(basename "$binary") links no Qt library: readelf says otherwise?"
  for library in $qt_libraries; do
    path=$(ldd "$binary" | awk -v name="$library" '$1 == name { print $3 }')
    [ -f "$path" ] || fail "$library is not found on this machine"
    needs "$(owner "$path")" "$library ($(basename "$binary"))"
  done
done
# The report modes load Qt Core alone.
if readelf -d "$program" | grep -q -e 'NEEDED.*libQt6\(Gui\|Widgets\|Charts\|Svg\)'; then
  fail "Project1 links a window library; the report modes would load it"
fi
plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins
needs "$(owner "$plugins/platforms/libqxcb.so")" "the X11 platform plugin"
needs "$(owner "$plugins/imageformats/libqsvg.so")" "the SVG image plugin for the window icon"
needs "$(owner /usr/share/qt6/translations/qtbase_ru.qm)" "Qt's Russian texts"
needs fonts-liberation "the face of the charts and of the window's captions"

echo "check-package: $(basename "$deb") ($(stat -c %s "$deb") bytes) passed every check"
