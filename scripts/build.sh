#!/usr/bin/env bash
# Configures (once) and builds voduz into build/; the game ends up as
# build/game/voduz with its data files beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(nproc)"
