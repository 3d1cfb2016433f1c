// The sprite workload peer engines are compared on: N sprites, each under a repeat-forever tween that
// moves, scales, turns and fades it, on a 768 x 1024 frame. Measured apart: the update (actions), the
// draw list (scene graph walk), the draw plan, and the whole frame on the GPU path with glFinish
// (Mesa's llvmpipe; LP_NUM_THREADS sets its rasteriser threads). tools/peer_bench.sh runs the same
// workload on other engines, and this one through --peer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/HeadlessGl.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Tween.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"

using namespace eng;

namespace {
constexpr int kImagePixels = 32;

RefPtr<Texture> ballTexture() {
    std::vector<uint8_t> px(size_t(kImagePixels) * kImagePixels * 4);
    for (int y = 0; y < kImagePixels; ++y) {
        for (int x = 0; x < kImagePixels; ++x) {
            uint8_t* p = &px[(size_t(y) * kImagePixels + x) * 4];
            float dx = (x + 0.5f) / kImagePixels - 0.5f, dy = (y + 0.5f) / kImagePixels - 0.5f;
            bool in = dx * dx + dy * dy < 0.25f;
            p[0] = uint8_t(120 + 4 * x);
            p[1] = uint8_t(240 - 4 * y);
            p[2] = 90;
            p[3] = in ? 255 : 0;
        }
    }
    return Texture::adopt("ball", kImagePixels, kImagePixels, std::move(px));
}

// How the tween is written: as one Tween a half, or as a Spawn of four single tweens a half (what
// the scenes write for a few nodes; the same values, five objects a half instead of one).
enum class Form { kTween, kSpawns };

struct Stage {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlRenderer> renderer;
    RefPtr<Texture> ball;
    std::unique_ptr<HeadlessRunner> runner;
    int sprites = -1;
    Form form = Form::kTween;
};

// The tween every sprite runs: one second out, one second back, for ever.
Action* tween(std::mt19937& rng, Form form) {
    std::uniform_real_distribution<float> drift(-60, 60), turn(-180, 180);
    float dx = drift(rng), dy = drift(rng), r = turn(rng);  // in this order, as bench/raw_sprites.cpp
    Vec2 d(dx, dy);
    if (form == Form::kTween) {
        return RepeatForever::create(Sequence::create(Tween::create(1)->moveBy(d)->scaleTo(1.5f)->rotateBy(r)->fadeTo(96),
                                                      Tween::create(1)->moveBy(-d)->scaleTo(1.0f)->rotateBy(-r)->fadeTo(255)));
    }
    return RepeatForever::create(Sequence::create(
        Spawn::create({MoveBy::create(1, d), ScaleTo::create(1, 1.5f), RotateBy::create(1, r), FadeTo::create(1, 96)}),
        Spawn::create({MoveBy::create(1, -d), ScaleTo::create(1, 1.0f), RotateBy::create(1, -r), FadeTo::create(1, 255)})));
}

// `fresh`: the sprites made anew, so that their tweens start at 0. A frame's cost follows the tween
// (scaled up to 1.5, a sprite covers 2.25 times the pixels): frames are compared over the same steps.
Stage* stage(int sprites, bool gl, bool fresh = false, int undrawnFrames = 30, Form form = Form::kTween) {
    // Never destroyed: at exit the director may already be gone.
    static Stage& s = *new Stage;
    if (gl && !s.context) {
        if (!openHeadlessGl(s.context, s.renderer)) return nullptr;
    }
    if (!s.ball) s.ball = ballTexture();
    if (s.sprites != sprites || s.form != form || fresh) {
        s.sprites = sprites;
        s.form = form;
        s.runner.reset();
        s.runner = std::make_unique<HeadlessRunner>();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < sprites; ++i) {
            Sprite* sp = Sprite::create();
            sp->setTexture(s.ball.get());
            float px = x(rng), py = y(rng);  // arguments would be drawn in no set order
            sp->setPosition(px, py);
            sp->runAction(tween(rng, form));
            layer->addChild(sp);
        }
        s.runner->start(scene);
        s.runner->frames(undrawnFrames);  // past the first steps
    }
    Director::instance().setDrawHook(nullptr);
    return &s;
}

void updateBench(benchmark::State& state, Form form) {
    stage(int(state.range(0)), false, false, 30, form);
    auto& am = Director::instance().getActionManager();
    for (auto _ : state) am.update(HeadlessRunner::kFrameSeconds);
    // Seconds per sprite, shown by the library with its own unit prefix (ns).
    state.counters["per_sprite"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SpriteUpdate(benchmark::State& state) { updateBench(state, Form::kTween); }
void BM_SpriteUpdateSpawns(benchmark::State& state) { updateBench(state, Form::kSpawns); }

// The same update with every cache emptied before it, as after a frame's drawing on a busy
// machine: what is left is the wait for memory, and how well the update hides it.
void BM_SpriteUpdateCold(benchmark::State& state) {
    stage(int(state.range(0)), false);
    auto& am = Director::instance().getActionManager();
    static std::vector<uint64_t> sweep(size_t(64) << 17);  // 64 MB, twice the last-level cache
    uint64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < sweep.size(); i += 8) sum += ++sweep[i];
        state.ResumeTiming();
        am.update(HeadlessRunner::kFrameSeconds);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["per_sprite"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SpriteDrawList(benchmark::State& state) {
    stage(int(state.range(0)), false);
    auto& am = Director::instance().getActionManager();
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        am.update(HeadlessRunner::kFrameSeconds);  // every transform changes, as in the real frame
        state.ResumeTiming();
        Director::instance().drawScene(list);
    }
}

void BM_SpriteDrawPlan(benchmark::State& state) {
    stage(int(state.range(0)), false);
    DrawList list;
    Director::instance().drawScene(list);
    DrawPlan plan;
    for (auto _ : state) plan.build(list);
}

// Frames drawn as the game draws them (a retained frame, compared with the last one; here every
// sprite moves, so all of it is drawn), or whole without the comparison.
void drawFrames(Stage& s, bool retained, DrawList& overlay) {
    GlContext* ctx = s.context.get();
    GlRenderer* r = s.renderer.get();
    if (retained) {
        Director::instance().setDrawHook([ctx, r, &overlay](const DrawList& list) {
            r->drawRetainedFrame(*ctx, {&list, &overlay});
        });
    } else {
        Director::instance().setDrawHook([ctx, r](const DrawList& list) {
            r->beginFrame(*ctx);
            r->draw(list);
        });
    }
}

void frames(benchmark::State& state, bool retained) {
    Stage* s = stage(int(state.range(0)), true, true);
    if (!s) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    DrawList overlay;  // the game's ads strip: empty here
    drawFrames(*s, retained, overlay);
    for (auto _ : state) {
        Director::instance().mainLoop(HeadlessRunner::kFrameSeconds);
        glFinish();
    }
    Director::instance().setDrawHook(nullptr);
}

// Update, draw list, plan, GL and the rasteriser: what a frame costs.
void BM_SpriteFrame(benchmark::State& state) { frames(state, true); }
void BM_SpriteWholeFrame(benchmark::State& state) { frames(state, false); }

int envCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

// The peers' way (tools/peer_bench.sh): PEER_SPRITES sprites from the tweens' start, 30 frames drawn
// and not counted, then the mean of PEER_FRAMES frames; the update's cost per sprite is the mean of
// PEER_UPDATES updates after them (default 240: at 20,000 sprites 40 of them took 30 ms, and one
// interruption moved the figure). PEER_FORM=spawns writes each half as a Spawn of single tweens.
// Prints "ours sprites=N form=F update_ns_per_sprite=X frame_ms=Y".
int peerRun() {
    using Clock = std::chrono::steady_clock;
    const int n = envCount("PEER_SPRITES", 1000), frames = envCount("PEER_FRAMES", 120);
    const int updates = envCount("PEER_UPDATES", 240);
    constexpr int kWarmFrames = 30;
    const char* formName = std::getenv("PEER_FORM");
    const Form form = formName && std::strcmp(formName, "spawns") == 0 ? Form::kSpawns : Form::kTween;
    Stage* s = stage(n, true, true, 0, form);
    if (!s) return 1;
    DrawList overlay;
    drawFrames(*s, true, overlay);
    auto& d = Director::instance();
    for (int i = 0; i < kWarmFrames; ++i) {
        d.mainLoop(HeadlessRunner::kFrameSeconds);
        glFinish();
    }
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        d.mainLoop(HeadlessRunner::kFrameSeconds);
        glFinish();
    }
    auto t1 = Clock::now();
    d.setDrawHook(nullptr);
    auto& am = d.getActionManager();
    for (int i = 0; i < updates; ++i) am.update(HeadlessRunner::kFrameSeconds);
    auto t2 = Clock::now();
    double frameSeconds = std::chrono::duration<double>(t1 - t0).count() / frames;
    double updateSeconds = std::chrono::duration<double>(t2 - t1).count() / updates;
    std::printf("ours sprites=%d form=%s update_ns_per_sprite=%.1f frame_ms=%.3f\n", n,
                form == Form::kSpawns ? "spawns" : "tween", updateSeconds / n * 1e9, frameSeconds * 1e3);
    return 0;
}

void sizes(benchmark::internal::Benchmark* b) { b->ArgName("sprites")->Arg(1000)->Arg(5000)->Arg(20000); }
}  // namespace

BENCHMARK(BM_SpriteUpdate)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteUpdateSpawns)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteUpdateCold)->Apply(sizes)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteDrawList)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteDrawPlan)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrame)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteWholeFrame)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--peer") == 0) return peerRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
