// One frame of action updates for many nodes, each running forever a sequence of move, scale,
// rotate and fade. The per-node figure should stay flat as the node count grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

using namespace eng;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Nodes that count as running without a scene, so their actions step.
std::vector<RefPtr<Node>> makeRunningNodes(int count) {
    std::vector<RefPtr<Node>> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        RefPtr<Node> n(Node::create());
        n->onEnter();
        nodes.push_back(n);
    }
    return nodes;
}

void runLoop(Node* n, int i) {
    // Slightly different lengths so the sequence boundaries spread over the frames.
    float d = 0.4f + 0.01f * static_cast<float>(i % 23);
    n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(d, {10, 5}), ScaleTo::create(d, 1.5f),
                                                        RotateBy::create(d, 90), FadeTo::create(d, 100),
                                                        ScaleTo::create(d, 1), FadeTo::create(d, 255))));
}

void reportPerNode(benchmark::State& state, int nodes) {
    state.SetItemsProcessed(state.iterations() * nodes);
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nodes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ActionFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director::instance().resetForTests();
    auto nodes = makeRunningNodes(count);
    for (int i = 0; i < count; ++i) runLoop(nodes[i].get(), i);
    AutoreleasePool::instance().drain();
    ActionManager& manager = Director::instance().getActionManager();
    for (auto _ : state) manager.update(kFrameSeconds);
    reportPerNode(state, count);
    Director::instance().resetForTests();
}
BENCHMARK(BM_ActionFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Short actions that finish and are run again from their own last callback: the cost of adding,
// finishing and sweeping; every node turns over every sixth frame.
void BM_ActionTurnover(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director::instance().resetForTests();
    auto nodes = makeRunningNodes(count);
    struct Restart {
        static void run(Node* n) {
            n->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([n] { run(n); })));
        }
    };
    for (auto& n : nodes) Restart::run(n.get());
    ActionManager& manager = Director::instance().getActionManager();
    for (auto _ : state) {
        manager.update(kFrameSeconds);
        AutoreleasePool::instance().drain();
    }
    reportPerNode(state, count);
    Director::instance().resetForTests();
}
BENCHMARK(BM_ActionTurnover)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
