#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when there is a display,
# otherwise headless through the walkthrough script, writing screenshots under build/release/play/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
bin=build/release/desktop/care-game
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${1:-}" != "--headless" ]; then
  exec "$bin" --assets assets/gen "$@"
fi
out=build/release/play
mkdir -p "$out"
"$bin" --headless --assets assets/gen --script tools/walkthrough.txt --trace "$out/trace.txt" \
  --screenshot-dir "$out" "$@"
echo "walkthrough played; screenshots and trace in $out/"
