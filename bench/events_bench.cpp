// Touch dispatch cost with many listeners in one scene.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessRunner.h"

using namespace eng;

// Each listener's callback returns false, so a touch is offered on to the next one, and claimed
// counts calls.
static void BM_TouchDispatch(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    runner.start(scene);
    int claimed = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        n->setContentSize({10, 10});
        n->setPosition(static_cast<float>(i % 700), static_cast<float>(i / 700 * 10));
        scene->addChild(n, i % 7);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&claimed](Touch*, Event*) {
            ++claimed;
            return false;  // nobody claims: every listener is visited
        };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    }
    // One frame runs untimed, so first-frame work on the new scene stays out of the figure.
    runner.frames(1);
    auto& d = Director::instance();
    // An iteration is a press, a release and one whole main loop step, so the time includes the
    // frame's other work too. The listener count goes to SetComplexityN for the growth fit that
    // Complexity() requests.
    for (auto _ : state) {
        d.queueTouchDown(0, {100, 100});
        d.queueTouchUp(0, {100, 100});
        d.mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(claimed);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TouchDispatch)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
