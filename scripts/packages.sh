# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(g++ make cmake)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
