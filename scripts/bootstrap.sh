#!/usr/bin/env bash
# Sets up a Debian machine for Brevant, builds it, then starts it ("run") or runs
# every test ("test"). Only packages that are missing are installed.
#
# "test" runs the suite twice: in build/ as the program is built, then in build-sanitize/
# (BREVANT_SANITIZE_BUILD_DIR) built by clang with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, where the fuzz targets also replay their seeds and kept inputs.
set -euo pipefail

mode=${1:-run}
case $mode in
    run | test) ;;
    *)
        echo "usage: $0 [run|test]" >&2
        exit 2
        ;;
esac

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BREVANT_BUILD_DIR:-$source_dir/build}

packages=(g++ make cmake qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite)
if [ "$mode" = test ]; then
    # clang with its sanitizer and libFuzzer runtimes, and llvm-symbolizer for readable reports.
    packages+=(desktop-file-utils clang libclang-rt-dev llvm)
fi

source "$source_dir/scripts/packages.sh"
install_missing "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --parallel "$jobs"

if [ "$mode" = run ]; then
    exec "$build_dir/brevant"
fi
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs"

sanitize_dir=${BREVANT_SANITIZE_BUILD_DIR:-$source_dir/build-sanitize}
cmake -S "$source_dir" -B "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBREVANT_SANITIZE=ON -DBREVANT_FUZZ=ON -DBREVANT_BUILD_BENCH=OFF
cmake --build "$sanitize_dir" --parallel "$jobs"
cd "$sanitize_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs"
