#!/bin/sh
# Plays every walkthrough headless drawing every frame and prints each scene's frame times (mean,
# 95th percentile, worst, frames over 16.7 ms) and the share of drawn quad area that is transparent
# margin. Mesa's software rasteriser gets LP_NUM_THREADS threads (default 2, a cheap tablet's budget).
#   tools/frame_bench.sh [build/release/desktop/care-game] [output folder]
# The output folder keeps each run's trace and screenshots, for comparing two builds.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/release/desktop/care-game}
out=${2:-$(mktemp -d /tmp/frame-bench.XXXXXX)}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
mkdir -p "$out"
echo "LP_NUM_THREADS=$LP_NUM_THREADS  $(nproc) cores  $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
for script in "$here"/tools/walkthrough*.txt; do
    name=$(basename "$script" .txt)
    mkdir -p "$out/$name"
    rm -f "$out/$name/settings"
    "$game" --headless --mute --seed 1 --assets "$here/assets/gen" --script "$script" \
        --trace "$out/$name/trace.txt" --screenshot-dir "$out/$name" --settings "$out/$name/settings" \
        --frame-stats "$out/$name/frames.txt" 2>"$out/$name/stderr.txt"
    echo "== $name"
    cat "$out/$name/frames.txt"
done
echo "traces and screenshots in $out"
