#!/bin/sh
# The long random play: EVENTS random input events (default 1,000,000: taps, drags, held and
# second fingers, back presses, trips to the background) spread evenly over the six levels and
# the six popup scenes, each checked after every burst for a freeze (the back key must open the
# exit popup, No must close it, the scene must take a touch). Prints one line per scene.
#   tools/random_play_soak.sh [EVENTS] [BUILD_DIR]     (BUILD_DIR default build/release)
set -eu
events=${1:-1000000}
build=${2:-build/release}
binary="$build/tests/random_play_test"
if [ ! -x "$binary" ]; then
    echo "no $binary: build it first (cmake --build --preset release)" >&2
    exit 2
fi
scenes=12
start=$(date +%s)
CARE_RANDOM_PLAY_EVENTS=$(( (events + scenes - 1) / scenes )) "$binary" --gtest_filter='*_Seed1' 2>/dev/null |
    grep -E '^random play|PASSED|FAILED|Failure' 
echo "elapsed: $(( $(date +%s) - start )) s"
