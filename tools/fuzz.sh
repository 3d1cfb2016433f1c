#!/usr/bin/env bash
# Fuzzes every parser of outside input for a set time: libFuzzer from Debian's clang, with ASan and
# UBSan, seeded from the committed corpora under fuzz/corpus (which it never writes to).
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs go to build/fuzz/corpus/<target>, crashes to build/fuzz/findings/<target>/; the
# summary gives each target's executions. At most FUZZ_JOBS (default 6) targets run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
seconds=${1:-60}
shift || true
all=(particle_description settings_store input_script image ad_bridge font sound)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
jobs=${FUZZ_JOBS:-6}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

out=build/fuzz/runs
mkdir -p "$out"
run_one() {
  local t=$1 seconds=$2
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t"
  # Fonts and sounds are whole files: let inputs grow as large as the seeds.
  local max_len=8192
  case $t in font|sound) max_len=65536 ;; esac
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t/" \
      "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/runs/$t.log" 2>&1
  echo $? >"build/fuzz/runs/$t.rc"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {} '"$seconds"

total=0
failed=0
printf '%-22s %12s %10s %8s\n' target executions exec/s result
for t in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' | tail -1 || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' | tail -1 || echo 0)
  rc=$(cat "$out/$t.rc")
  findings=$(find "build/fuzz/findings/$t" -type f | wc -l)
  result=ok
  if [ "$rc" != 0 ] || [ "$findings" != 0 ]; then result="FAILED ($findings findings, see $out/$t.log)"; failed=1; fi
  printf '%-22s %12s %10s %8s\n' "$t" "${runs:-0}" "${rate:-0}" "$result"
  total=$((total + ${runs:-0}))
done
echo "total executions: $total"
exit $failed
