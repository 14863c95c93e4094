# shellcheck shell=bash
# The program's build as run.sh and package.sh make it, sourced from the
# project folder: Release in build-run/, without the tests and the
# benchmarks, and every target of the build, so that what the install rules
# and cpack take is there (the two programs, the manual page, the changelog).
program_build=build-run

build_program() {
  cmake -S . -B "$program_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DEULER_BUILD_BENCHMARKS=OFF &&
    cmake --build "$program_build" --parallel "$(nproc)"
}
