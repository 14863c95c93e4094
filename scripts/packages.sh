# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(g++ make cmake)
WINDOW_PACKAGES=(qt6-base-dev qt6-charts-dev qt6-qpa-plugins fonts-liberation)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
