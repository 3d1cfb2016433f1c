#!/bin/sh
# The sprite workload (N sprites under a repeat-forever move/scale/rotate/fade tween, 768 x 1024) on
# this engine, LÖVE, Godot 3 and a plain GL ES program (bench/raw_sprites.cpp: one instanced draw, the
# practical limit), interleaved in one session, at N = 1,000 / 5,000 / 20,000 and 1, 2 and all
# rasteriser threads (Mesa llvmpipe). Prints each one's update cost per sprite and whole frame, and
# this engine's ratios to the others. A measuring tool, not a test: it needs Debian's `love`,
# `godot3` and Xvfb, which the game never needs; run as root, it installs those that are missing.
#   tools/peer_bench.sh [build/release/bench/render_sprite_workload_bench [build/release/bench/raw_sprites]]
# LÖVE draws into a canvas and reads a pixel back (as ours draws into an image and waits with
# glFinish); Godot draws into its window and presents, so its frame includes the copy to the screen.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
ours=${1:-$here/build/release/bench/render_sprite_workload_bench}
raw=${2:-$(dirname "$ours")/raw_sprites}
missing=
for pair in love:love godot3:godot3 Xvfb:xvfb bc:bc; do
    command -v "${pair%%:*}" >/dev/null || missing="$missing ${pair#*:}"
done
if [ -n "$missing" ] && [ "$(id -u)" -eq 0 ]; then
    echo "peer_bench: installing$missing" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2 ||
        { apt-get update -qq >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2; }
fi
for tool in love godot3 Xvfb bc "$ours" "$raw"; do
    command -v "$tool" >/dev/null || { echo "peer_bench: $tool is not installed (apt-get install love godot3 xvfb; build the release preset)" >&2; exit 2; }
done
display=:$((90 + $$ % 9))
Xvfb "$display" -screen 0 1024x1280x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
echo "$(nproc) cores  $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
printf "%-7s %7s | %8s %8s %8s | %8s %8s %8s %8s | %8s %7s %8s %6s\n" threads sprites ours_upd love_upd raw_upd \
    ours_ms love_ms godot_ms raw_ms upd/love ms/love ms/godot ms/raw
for threads in 1 2 "$(nproc)"; do
    for n in 1000 5000 20000; do
        frames=120
        [ "$n" -ge 20000 ] && frames=40
        export LP_NUM_THREADS=$threads PEER_SPRITES=$n PEER_FRAMES=$frames
        out=$("$ours" --benchmark_filter="BM_Sprite(Update|Frame)/sprites:$n(/real_time)?\$" --benchmark_format=csv 2>/dev/null)
        ours_upd=$(echo "$out" | grep '^"BM_SpriteUpdate' | cut -d, -f4 | awk -v n="$n" '{printf "%.1f", $1 * 1000 / n}')
        ours_ms=$(echo "$out" | grep '^"BM_SpriteFrame' | cut -d, -f3 | awk '{printf "%.3f", $1}')
        love_line=$(timeout 300 love "$here/tools/peer_bench/love" 2>/dev/null | grep '^love')
        godot_line=$(timeout 300 godot3 --path "$here/tools/peer_bench/godot" 2>/dev/null | grep '^godot')
        raw_line=$(timeout 300 "$raw" 2>/dev/null | grep '^raw')
        love_upd=$(echo "$love_line" | field update_ns_per_sprite)
        love_ms=$(echo "$love_line" | field frame_ms)
        godot_ms=$(echo "$godot_line" | field frame_ms)
        raw_upd=$(echo "$raw_line" | field update_ns_per_sprite)
        raw_ms=$(echo "$raw_line" | field frame_ms)
        printf "%-7s %7s | %8s %8s %8s | %8s %8s %8s %8s | %8.2f %7.2f %8.2f %6.2f\n" "$threads" "$n" "$ours_upd" \
            "$love_upd" "$raw_upd" "$ours_ms" "$love_ms" "$godot_ms" "$raw_ms" "$(echo "$ours_upd / $love_upd" | bc -l)" \
            "$(echo "$ours_ms / $love_ms" | bc -l)" "$(echo "$ours_ms / $godot_ms" | bc -l)" "$(echo "$ours_ms / $raw_ms" | bc -l)"
    done
done
