#!/bin/sh
# The sprite workload (N sprites under a repeat-forever move/scale/rotate/fade tween, 768 x 1024) on
# this engine, LÖVE, Godot 3 and a plain GL ES program (bench/raw_sprites.cpp: one instanced draw, the
# practical limit), interleaved in one session, at N = 1,000 / 5,000 / 20,000 and 1, 2 and all
# rasteriser threads (Mesa llvmpipe). Prints each one's update cost per sprite and whole frame, and
# this engine's ratios to the others. A measuring tool, not a test: it needs Debian's `love`,
# `godot3` and Xvfb, which the game never needs; run as root, it installs those that are missing.
#   tools/peer_bench.sh [build/release/bench/render_sprite_workload_bench [build/release/bench/raw_sprites]]
# Every one starts its tweens at 0, draws 30 frames uncounted and then times the same frames (a
# frame's cost follows the tween: grown to 1.5, a sprite covers 2.25 times the pixels).
# LÖVE draws into a canvas and reads a pixel back (as ours and the plain program draw into an image
# and wait with glFinish); Godot draws into its window and presents, so its frame includes the copy
# to the screen.
# Ours writes each half of the tween as one Tween (Godot's workload, too, is one Tween a sprite);
# spawn_upd is its update with each half written as a Spawn of four single tweens, for comparison.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
ours=${1:-$here/build/release/bench/render_sprite_workload_bench}
raw=${2:-$(dirname "$ours")/raw_sprites}
missing=
for pair in love:love godot3:godot3 Xvfb:xvfb; do
    command -v "${pair%%:*}" >/dev/null || missing="$missing ${pair#*:}"
done
if [ -n "$missing" ] && [ "$(id -u)" -eq 0 ]; then
    echo "peer_bench: installing$missing" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2 ||
        { apt-get update -qq >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2; }
fi
for tool in love godot3 Xvfb "$ours" "$raw"; do
    command -v "$tool" >/dev/null || { echo "peer_bench: $tool is not installed (apt-get install love godot3 xvfb; build the release preset)" >&2; exit 2; }
done
display=:$((90 + $$ % 9))
# Without -noreset the server resets each time a run leaves it, racing the next run's connection.
Xvfb "$display" -screen 0 1024x1280x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
echo "$(nproc) cores  $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
# Each cell is the median of PEER_ROUNDS rounds (default 3), the engines taking turns in each round:
# each round is a new process, and at 20,000 sprites one process's memory layout can move the update
# by half; upd_span is the spread of ours' update over the rounds. PEER_THREADS and PEER_SIZES narrow
# the table ("2", "1000 5000").
rounds=${PEER_ROUNDS:-3}
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{v[NR] = $1} END {
    if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { echo "$1 $2" | awk '{ if ($2 > 0) printf "%.2f", $1 / $2; else print "nan" }'; }
span() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s-%s", lo, hi}'; }
echo "LP_NUM_THREADS as in the first column; rounds per cell: $rounds; ms/best: to the faster of LÖVE and Godot"
printf "%-7s %7s | %8s %11s %9s %8s %8s | %8s %8s %8s %8s | %8s %7s %8s %7s %6s\n" threads sprites ours_upd upd_span spawn_upd \
    love_upd raw_upd ours_ms love_ms godot_ms raw_ms upd/love ms/love ms/godot ms/best ms/raw
for threads in ${PEER_THREADS:-1 2 $(nproc)}; do
    for n in ${PEER_SIZES:-1000 5000 20000}; do
        frames=120
        [ "$n" -ge 20000 ] && frames=40
        export LP_NUM_THREADS=$threads PEER_SPRITES=$n PEER_FRAMES=$frames
        ou= om= su= lu= lm= gm= ru= rw=
        for _ in $(seq "$rounds"); do
            ours_line=$(timeout 300 "$ours" --peer 2>/dev/null | grep '^ours' || true)
            ou="$ou $(echo "$ours_line" | field update_ns_per_sprite)"
            om="$om $(echo "$ours_line" | field frame_ms)"
            # Only its update counts: a few frames are enough to warm it as the others are.
            spawn_line=$(PEER_FORM=spawns PEER_FRAMES=10 timeout 300 "$ours" --peer 2>/dev/null | grep '^ours' || true)
            su="$su $(echo "$spawn_line" | field update_ns_per_sprite)"
            love_line=$(timeout 300 love "$here/tools/peer_bench/love" 2>/dev/null | grep '^love' || true)
            godot_line=$(timeout 300 godot3 --path "$here/tools/peer_bench/godot" 2>/dev/null | grep '^godot' || true)
            raw_line=$(timeout 300 "$raw" 2>/dev/null | grep '^raw' || true)
            lu="$lu $(echo "$love_line" | field update_ns_per_sprite)"
            lm="$lm $(echo "$love_line" | field frame_ms)"
            gm="$gm $(echo "$godot_line" | field frame_ms)"
            ru="$ru $(echo "$raw_line" | field update_ns_per_sprite)"
            rw="$rw $(echo "$raw_line" | field frame_ms)"
        done
        us=$(echo "$ou" | span)
        ou=$(echo "$ou" | median) su=$(echo "$su" | median) om=$(echo "$om" | median) lu=$(echo "$lu" | median) lm=$(echo "$lm" | median)
        gm=$(echo "$gm" | median) ru=$(echo "$ru" | median) rw=$(echo "$rw" | median)
        best=$(echo "$lm $gm" | awk '{print ($1 < $2 ? $1 : $2)}')
        printf "%-7s %7s | %8s %11s %9s %8s %8s | %8s %8s %8s %8s | %8s %7s %8s %7s %6s\n" "$threads" "$n" "$ou" "$us" "$su" "$lu" "$ru" \
            "$om" "$lm" "$gm" "$rw" "$(ratio "$ou" "$lu")" "$(ratio "$om" "$lm")" "$(ratio "$om" "$gm")" \
            "$(ratio "$om" "$best")" "$(ratio "$om" "$rw")"
    done
done
