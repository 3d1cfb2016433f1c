// Costs of the per-frame audio bookkeeping, the settings flush and the shared random draw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"

namespace {

// Time is simulated: the player's clock reads t, which moves 0.05 s per play, so a 0.3 s effect is
// still sounding about six plays later.
void BM_RecordingPlayEffect(benchmark::State& state) {
    eng::RecordingAudioPlayer rec;
    double t = 0.0;
    rec.setClock([&t] { return t; });
    rec.setKeepEvents(false);
    rec.setLength("tap.mp3", 0.3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rec.playEffect("tap.mp3"));
        t += 0.05;  // several voices overlap, as in play
    }
}
BENCHMARK(BM_RecordingPlayEffect);

// The value is set once before the loop, so the timing holds flushes only. The process id in the
// folder's name keeps benchmarks running at the same time out of each other's file.
void BM_SettingsFlush(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("care-bench-" + std::to_string(::getpid()));
    eng::Settings& s = eng::Settings::instance();
    s.open((dir / "settings.txt").string());
    s.setBool("FIRST_TIME", true);
    for (auto _ : state) benchmark::DoNotOptimize(s.flush());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsFlush)->Unit(benchmark::kMicrosecond);

void BM_RandomInt(benchmark::State& state) {
    eng::Random& r = eng::Random::instance();
    // A fixed seed makes every run draw the same sequence.
    r.seed(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.randomInt(1, 6));
}
BENCHMARK(BM_RandomInt);

}  // namespace

BENCHMARK_MAIN();
