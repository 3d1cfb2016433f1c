#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the debug build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build; last, the Android native library's link check
# with the host compiler (every entry point the Java side calls must resolve).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
for preset in debug asan; do
  echo "== $preset build =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests =="
  ctest --preset "$preset" -j "$jobs"
done
echo "== android native link check =="
cmake -S android/app/src/main/cpp -B build/android-check -G Ninja >/dev/null
cmake --build build/android-check -j "$jobs"
echo "all tests passed"
