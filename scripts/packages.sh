# shellcheck shell=bash disable=SC2034  # the arrays are read by the scripts that source this
# The Debian packages each command needs; sourced by the other scripts.
# The presets (CMakePresets.json) build with Ninja.
BUILD_PACKAGES=(g++ make cmake ninja-build)
# libqt6svg6 holds the plugin that reads the window's SVG icon; qt6-svg-dev
# the SVG writer the chart is saved with; qt6-base-dev has Qt PrintSupport
# too, which prints and writes the lab report; qt6-translations-l10n Qt's
# Russian texts (file dialogs, edit menus, standard buttons); help2man writes
# the manual page from --help at build time; qt6-l10n-tools has lupdate and
# lrelease, which build and check the interface's English texts, and
# qt6-tools-dev the CMake functions that call them (Qt6LinguistTools);
# fonts-liberation the face of the charts' text (Liberation Sans, which their
# SVG drawings name) and of the window's captions.
WINDOW_PACKAGES=(qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-qpa-plugins fonts-liberation libqt6svg6
  qt6-translations-l10n help2man qt6-l10n-tools qt6-tools-dev)
# lint.sh reads the compilation database with python3; the tests read the
# lab report's PDF with pdftotext and its fonts with pdffonts (poppler-utils),
# and open the saved drawings and the HTML report in headless Chromium where
# the distribution ships it as a package of its own: Debian's chromium is one,
# Ubuntu's a snap that does not install without snapd (that test skips then).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang-tidy clang-format python3 shellcheck
  poppler-utils)
if [ "$(. /etc/os-release 2>/dev/null && echo "${ID:-}")" = debian ]; then
  TEST_PACKAGES+=(chromium)
fi
# What cpack needs to write the Debian package with its Depends: dpkg-shlibdeps
# (dpkg-dev), and file, with which cpack finds the binaries it hands it
# (scripts/package.sh).
DEB_TOOL_PACKAGES=(dpkg-dev file)
# Checking the Debian package (scripts/check-package.sh), which builds it too.
PACKAGE_PACKAGES=(desktop-file-utils appstream lintian)
