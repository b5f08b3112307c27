#!/usr/bin/env bash
# Installs what is missing (the test tools too), builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
bash scripts/build.sh tests
cd build
ctest --output-on-failure -j 2 --timeout 600
