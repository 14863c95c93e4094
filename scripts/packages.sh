# shellcheck shell=bash disable=SC2034  # the arrays are read by the scripts that source this
# The Debian packages each command needs; sourced by the other scripts.
BUILD_PACKAGES=(g++ make cmake)
WINDOW_PACKAGES=(qt6-base-dev qt6-charts-dev qt6-qpa-plugins fonts-liberation)
# lint.sh reads the compilation database with python3.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang-tidy python3 shellcheck)
