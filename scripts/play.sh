#!/usr/bin/env bash
# Installs what building and playing need (not the test tools), builds, and
# starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "voduz is built (build/game/voduz), but there is no display to open its window on." >&2
  echo "Run it in a graphical session, or under a virtual X server" >&2
  echo "(apt-get install xvfb xauth, or bash scripts/install-deps.sh --tests):" >&2
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' build/game/voduz" >&2
  exit 2
fi
exec build/game/voduz
