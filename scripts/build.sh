#!/usr/bin/env bash
# Configures (once) and builds voduz into build/; the game ends up as
# build/game/voduz with its data files beside it. With "tests" the tests are
# built too; a build for playing keeps them (and their build time) out, but
# does not drop tests that an earlier test build configured.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
fi
if [ "${1:-}" = "tests" ] && ! grep -q '^BUILD_TESTING:BOOL=ON$' build/CMakeCache.txt; then
  cmake -S . -B build -DBUILD_TESTING=ON
fi
cmake --build build -j "$(nproc)"
