#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET [SECONDS]
#   TARGET   exchange, structure or startfiles
#   SECONDS  how long libFuzzer runs (1800 unless given)
# Installs clang, its sanitizer and libFuzzer runtimes and llvm-symbolizer when missing,
# builds the target in build-fuzz/ (BREVANT_FUZZ_BUILD_DIR to choose another folder) and
# runs it headless over its seeds and the corpus it grew in earlier runs. Prints the paths
# of the inputs that crashed, leaked, hung or ran out of memory; exits non-zero when any did.
set -euo pipefail

usage() {
    echo "usage: $0 exchange|structure|startfiles [SECONDS]" >&2
    exit 2
}

target=${1:-}
seconds=${2:-1800}
case $target in
    exchange | structure | startfiles) ;;
    *) usage ;;
esac
[[ $seconds =~ ^[0-9]+$ ]] || usage

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BREVANT_FUZZ_BUILD_DIR:-$source_dir/build-fuzz}

packages=(g++ make cmake qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite clang libclang-rt-dev llvm)
source "$source_dir/scripts/packages.sh"
install_missing "${packages[@]}"

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBREVANT_FUZZ=ON -DBREVANT_BUILD_BENCH=OFF
cmake --build "$build_dir" --target "fuzz_$target" --parallel "${BREVANT_FUZZ_JOBS:-4}"

corpus=$build_dir/fuzz/corpus/$target
seeds=$build_dir/fuzz/seeds/$target
artifacts=$build_dir/fuzz/artifacts/$target
mkdir -p "$corpus" "$artifacts"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=suppressions=$source_dir/tests/sanitizer/lsan.supp
# The scratch database in memory: SQLite's syncs would otherwise be most of each run.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

# The start-up files count up to 64 KiB: inputs grow past that. A structure file reaches the
# most columns SQLite takes in a table only past 4 KiB.
extra=()
if [ "$target" = startfiles ]; then
    extra=(-max_len=$((64 * 1024 + 256)) -len_control=0)
elif [ "$target" = structure ]; then
    extra=(-max_len=$((16 * 1024)))
fi

status=0
"$build_dir/fuzz/fuzz_$target" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -dict="$source_dir/fuzz/$target.dict" -artifact_prefix="$artifacts/" \
    -print_final_stats=1 "${extra[@]}" || status=$?

found=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
if [ -n "$found" ]; then
    echo "Inputs that failed (keep each in tests/data/ once it is fixed):"
    echo "$found"
    if [ "$status" -eq 0 ]; then
        status=1
    fi
fi
echo "corpus: $(find "$corpus" -type f | wc -l) files in $corpus"
exit "$status"
