#!/bin/sh
# Builds the catalogue reader's fuzzer with clang and runs it for a bounded time.
# Usage: run_catalogue_fuzzer.sh <source dir> <build dir> <seconds>
set -eu
src=$1
out=$2
seconds=${3:-30}

cxx=$(command -v clang++ || true)
if [ -z "$cxx" ]; then
    echo "SKIP: clang++ not found; install clang and libclang-rt-14-dev to fuzz the catalogue reader"
    exit 77
fi

mkdir -p "$out/corpus"
cp "$src"/tests/state/fixtures/*.text "$src"/tests/state/fixtures/malformed/*.text "$out/corpus/"

sources="$src/tests/fuzz/catalogue_fuzzer.cpp $src/src/state/cataloguecontents.cpp $src/src/state/cataloguecodec.cpp $src/src/state/numbers.cpp"
headers="$src/src/state/cataloguecontents.h $src/src/state/cataloguecodec.h $src/src/state/numbers.h"
# Build only when a source changed: the sanitizers make the build slow.
if [ ! -x "$out/catalogue_fuzzer" ] || [ -n "$(find $sources $headers -newer "$out/catalogue_fuzzer")" ]; then
# Qt is built position-independent, so everything linked against it must be too.
"$cxx" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src/src" $(pkg-config --cflags Qt6Core) \
    $sources $(pkg-config --libs Qt6Core) -o "$out/catalogue_fuzzer"
fi

# libFuzzer reports a crash with 77 by default, which ctest would take for a skip.
cd "$out"
"$out/catalogue_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -error_exitcode=1 -timeout_exitcode=1 -rss_limit_mb=2048 \
    -print_final_stats=1 "$out/corpus"
