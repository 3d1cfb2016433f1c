// Building a scene of 500 sprites from 50 images, with a cold and a warm texture cache, and turning
// it into a sorted draw list.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Assets.h"

namespace {
// The scene sizes fix the sharing: 500 sprites over 50 images means each image is used by 10
// sprites.
constexpr int kImages = 50;
constexpr int kSprites = 500;
constexpr int kImageSidePixels = 128;

namespace fs = std::filesystem;

std::string imageName(int i) { return "img_" + std::to_string(i) + ".png"; }

// Writes the images once per process into a temp folder and points the assets there.
const fs::path& imageFolder() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("scene_build_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        for (int i = 0; i < kImages; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kImageSidePixels, kImageSidePixels, 32, SDL_PIXELFORMAT_RGBA32);
            auto* px = static_cast<uint8_t*>(s->pixels);
            for (int y = 0; y < kImageSidePixels; ++y)
                for (int x = 0; x < kImageSidePixels; ++x) {
                    // Rows are stepped by the surface's pitch, which may be wider than 128 * 4
                    // bytes. With a pitch of 512, pixel (3, 2) starts at byte 2 * 512 + 3 * 4 =
                    // 1036.
                    uint8_t* p = px + y * s->pitch + x * 4;
                    // The cast wraps modulo 256: x = 127 in image 49 gives 303, stored as 47.
                    // Mixing in i makes the images differ from one another.
                    p[0] = uint8_t(x * 2 + i);
                    p[1] = uint8_t(y * 2);
                    p[2] = uint8_t(i * 5);
                    p[3] = uint8_t((x + y + i) & 0xff);
                }
            IMG_SavePNG(s, (d / imageName(i)).c_str());
            SDL_FreeSurface(s);
        }
        std::atexit([] { fs::remove_all(imageFolder()); });
        return d;
    }();
    // This runs on every call, not just the first, so each benchmark sets the asset root before it
    // loads anything.
    eng::Assets::setRoot(dir.string());
    return dir;
}

eng::Node* buildScene() {
    eng::Node* root = eng::Node::create();
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* s = eng::Sprite::create(imageName(i % kImages));
        // Integer division picks the row before the cast, giving a grid of 25 columns and 20 rows:
        // sprite 499 lands at (24 * 30, 19 * 50) = (720, 950).
        s->setPosition(float(i % 25) * 30, float(i / 25) * 50);
        s->setRotation(float(i % 7) * 10);
        root->addChild(s, i % 3);
    }
    return root;
}

void BM_BuildScene_ColdCache(benchmark::State& state) {
    imageFolder();
    for (auto _ : state) {
        // Clearing inside the loop keeps every iteration cold; its cost is part of the measured
        // time.
        eng::TextureCache::instance().clear();
        eng::Node* root = buildScene();
        benchmark::DoNotOptimize(root);
        // Nothing here keeps a reference to the root, so draining each time stops scenes piling up
        // in the pool between iterations. Teardown is therefore timed too.
        eng::AutoreleasePool::instance().drain();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BuildScene_ColdCache)->Unit(benchmark::kMillisecond);

void BM_BuildScene_WarmCache(benchmark::State& state) {
    imageFolder();
    // Starting from an empty cache and loading the names buildScene() uses makes the result
    // independent of earlier benchmarks, and happens before timing starts.
    eng::TextureCache::instance().clear();
    for (int i = 0; i < kImages; ++i) eng::TextureCache::instance().get(imageName(i));
    for (auto _ : state) {
        eng::Node* root = buildScene();
        benchmark::DoNotOptimize(root);
        eng::AutoreleasePool::instance().drain();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BuildScene_WarmCache)->Unit(benchmark::kMicrosecond);

void BM_DrawListOfScene(benchmark::State& state) {
    imageFolder();
    // The reference must be taken before the drain, or the pool could release the root that the
    // loop goes on visiting.
    eng::RefPtr<eng::Node> root(buildScene());
    eng::AutoreleasePool::instance().drain();
    eng::DrawList list;
    for (auto _ : state) {
        // Without this, each pass would add to the previous commands and sort an ever longer list.
        list.clear();
        root->visit(list, eng::Affine::identity());
        list.sort();
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawListOfScene)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
