// A full frame on the GPU path: actions advance, the scene graph fills the DrawList, the renderer
// draws it and glFinish waits for the pixels. Stress scene: 2,000 rotating sprites from 20 textures
// and 500 additive "particles", 768 x 1024, headless (Mesa's llvmpipe on CI machines).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/HeadlessGl.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"

using namespace eng;

namespace {
constexpr int kSprites = 2000, kTextures = 20, kParticles = 500, kTexturePixels = 64, kDotPixels = 16;

// The index sets the colour and the name. At 20, the highest used, red is 240 and green 75, so
// neither wraps, and the dot's name differs from those of the sprite textures 0 to 19.
RefPtr<Texture> patternTexture(int i, int size, bool soft) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            // Distance from the centre, scaled to reach 1 at the middle of an edge. The corners
            // lie farther out and are capped, which keeps the soft alpha 255 * (1 - d) from going
            // negative.
            float d = std::min(1.0f, 2 * std::sqrt(dx * dx + dy * dy));
            p[0] = uint8_t(40 + 10 * i);
            p[1] = uint8_t(255 - 9 * i);
            p[2] = uint8_t((x * 4) & 255);
            p[3] = soft ? uint8_t(255 * (1 - d)) : uint8_t(d < 0.95f ? 255 : 0);  // round sprites, soft dots
        }
    }
    return Texture::adopt("bench" + std::to_string(i), size, size, std::move(px));
}

// Members are destroyed in reverse order, so the runner goes before the textures, and the renderer
// before the context it draws with.
struct Stage {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<RefPtr<Texture>> textures;
    RefPtr<Texture> dot;
    std::unique_ptr<HeadlessRunner> runner;
};

// `grouped`: sprites of one texture follow each other in tree order (20 batches); otherwise the
// textures are shuffled (nearly one batch per sprite).
Stage* stage(bool grouped) {
    // The context and textures are made once and shared by both layouts; only the scene is
    // rebuilt. Null when no headless context could be opened.
    static Stage s;
    static int built = -1;
    if (!s.context) {
        if (!openHeadlessGl(s.context, s.renderer)) return nullptr;
        for (int i = 0; i < kTextures; ++i) s.textures.push_back(patternTexture(i, kTexturePixels, false));
        s.dot = patternTexture(kTextures, kDotPixels, true);
    }
    // A repetition with the same layout keeps the running scene, so its actions go on from where
    // the last run left them.
    if (built == int(grouped)) return &s;
    built = int(grouped);
    // Cleared first, because the assignment alone would construct the new runner while the old one
    // was still alive.
    s.runner.reset();
    s.runner = std::make_unique<HeadlessRunner>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 768), y(0, 1024), turn(-360, 360), drift(-40, 40);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        // Grouped, sprites 0 to 99 get texture 0, 100 to 199 texture 1, and so on up to 19.
        int t = grouped ? i * kTextures / kSprites : int(rng() % kTextures);
        Sprite* sp = Sprite::create();
        sp->setTexture(s.textures[size_t(t)].get());
        sp->setPosition(x(rng), y(rng));
        sp->runAction(RepeatForever::create(RotateBy::create(2, turn(rng))));
        layer->addChild(sp);
    }
    for (int i = 0; i < kParticles; ++i) {
        Sprite* p = Sprite::create();
        p->setTexture(s.dot.get());
        // A destination factor of one leaves what is underneath at full strength and adds the
        // dot's light to it.
        p->setBlendFunc({kBlendSrcAlpha, kBlendOne});
        p->setPosition(384 + drift(rng), 300 + drift(rng));
        // Up to 40 points sideways and 160 upwards. The sequence then undoes the same move, so a
        // dot returns to its start however often it repeats.
        Vec2 d(drift(rng), 4 * std::abs(drift(rng)));
        p->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1, d), MoveBy::create(1, -d))));
        layer->addChild(p, 1);
    }
    s.runner->start(scene);
    GlContext* ctx = s.context.get();
    GlRenderer* r = s.renderer.get();
    // The hook holds plain pointers. They stay valid when the scene is rebuilt, since the static
    // stage keeps its context and renderer.
    Director::instance().setDrawHook([ctx, r](const DrawList& list) {
        r->beginFrame(*ctx);
        r->draw(list);
    });
    return &s;
}

void BM_RenderFrame(benchmark::State& state) {
    Stage* s = stage(state.range(0) != 0);
    if (!s) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    // Every iteration advances by the same fixed step, however long drawing took, so the animation
    // doesn't depend on the machine's speed.
    for (auto _ : state) {
        Director::instance().mainLoop(HeadlessRunner::kFrameSeconds);
        glFinish();
    }
    const RenderStats& st = s->renderer->stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["quads"] = st.quads;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB. It is the peak of the whole process,
    // so a later run also carries the peak of earlier ones.
    state.counters["peak_rss_MiB"] = double(ru.ru_maxrss) / 1024.0;
    // CARE_BENCH_SHOT=file.png keeps the last frame for a look.
    if (const char* shot = std::getenv("CARE_BENCH_SHOT")) {
        savePng(readFramebuffer(s->context->targetWidth(), s->context->targetHeight()), shot);
    }
}
}  // namespace

// Wall time is used because a software rasteriser works in threads of its own, which the benchmark
// thread's CPU time would miss. Argument 0 is the shuffled layout, 1 the grouped one.
BENCHMARK(BM_RenderFrame)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true)->MinTime(2.0);

BENCHMARK_MAIN();
