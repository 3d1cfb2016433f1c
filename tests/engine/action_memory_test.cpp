// The pool that action objects come from: sizes kept apart, freed slots reused, big ones passed on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/actions/ActionAllocator.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

using namespace eng;

TEST(ActionMemory, BlocksOfMixedSizesNeitherOverlapNorLoseTheirContents) {
    struct Block {
        unsigned char* p;
        size_t size;
    };
    std::vector<Block> blocks;
    for (int i = 0; i < 20000; ++i) {
        size_t size = 8 + static_cast<size_t>(i % 40) * 7;  // 8 .. 281, some beyond the pooled sizes
        auto* p = static_cast<unsigned char*>(action_memory::allocate(size));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
        std::memset(p, i & 0xff, size);
        blocks.push_back({p, size});
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        for (size_t k = 0; k < b.size; ++k) ASSERT_EQ(b.p[k], i & 0xff) << "block " << i;
    }
    for (const Block& b : blocks) action_memory::deallocate(b.p, b.size);
}

TEST(ActionMemory, AFreedSlotServesTheNextRequestOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "every object is allocated on its own under AddressSanitizer";
#else
    void* a = action_memory::allocate(72);
    action_memory::deallocate(a, 72);
    void* b = action_memory::allocate(72);
    EXPECT_EQ(a, b);
    action_memory::deallocate(b, 72);
#endif
}

TEST(ActionMemory, EveryCompositeCountsWhatItsNextStepReachesInItsFootprint) {
    // The manager fetches these lines ahead of a node's turn; a composite that left its running
    // child out would have it waited for. The child is made first, so it lies below the composite
    // and only a footprint that includes it reaches down to it.
    const std::vector<std::pair<const char*, Action* (*)(FiniteTimeAction*)>> cases = {
        {"sequence", [](FiniteTimeAction* a) -> Action* { return Sequence::create(a, DelayTime::create(1)); }},
        {"spawn", [](FiniteTimeAction* a) -> Action* { return Spawn::create(DelayTime::create(1), a); }},
        {"repeat", [](FiniteTimeAction* a) -> Action* { return Repeat::create(a, 3); }},
        {"forever", [](FiniteTimeAction* a) -> Action* { return RepeatForever::create(a); }},
        {"ease", [](FiniteTimeAction* a) -> Action* { return EaseIn::create(static_cast<ActionInterval*>(a), 2); }},
    };
    RefPtr<Node> node(Node::create());
    for (const auto& [name, make] : cases) {
        RefPtr<MoveBy> child = MoveBy::create(1, {5, 0});
        RefPtr<Action> outer = make(child.get());
        outer->startWithTarget(node.get());
        Footprint f;
        outer->addFootprint(f);
        EXPECT_TRUE(f.covers(child.get())) << name;
        EXPECT_TRUE(f.covers(outer.get())) << name;
        AutoreleasePool::instance().drain();  // no director runs here to drain it
    }
}

TEST(ActionMemory, ASequenceFootprintFollowsItsRunningChildAndLeavesTheWaitingOneOut) {
    // Compared with the lines of the sequence and its running child alone, wherever the pool put them.
    auto same = [](const Footprint& a, const Footprint& b) {
        if (a.count != b.count) return false;
        for (int i = 0; i < a.count; ++i)
            if (a.runs[i].first != b.runs[i].first || a.runs[i].end != b.runs[i].end) return false;
        return true;
    };
    auto only = [](const Action* seq, const Action* child) {
        Footprint f;
        f.add(seq, 64);
        f.add(child, 64);
        return f;
    };
    RefPtr<Node> node(Node::create());
    RefPtr<MoveBy> first = MoveBy::create(1, {5, 0});
    RefPtr<Spawn> second = Spawn::create(MoveBy::create(1, {0, 5}), RotateBy::create(1, 90));
    RefPtr<Sequence> seq = Sequence::create(first.get(), second.get());
    seq->startWithTarget(node.get());
    const unsigned before = Action::pathSwitches();
    Footprint f;
    seq->addFootprint(f);
    EXPECT_TRUE(same(f, only(seq.get(), first.get())));
    seq->advance(1.5);
    EXPECT_NE(Action::pathSwitches(), before);
    Footprint g;
    seq->addFootprint(g);
    Footprint want = only(seq.get(), second.get());
    second->addFootprint(want);
    EXPECT_TRUE(same(g, want));
    EXPECT_FALSE(same(g, only(seq.get(), first.get())));
    AutoreleasePool::instance().drain();
}

TEST(ActionMemory, FootprintJoinsRunsThatMeetAndKeepsThemInLines) {
    alignas(64) static char buf[64 * 12];
    Footprint f;
    f.add(buf + 10, 20);         // line 0
    f.add(buf + 64 * 4, 64);     // line 4
    f.add(buf + 64 * 2, 64);     // line 2, meets neither
    EXPECT_EQ(f.count, 3);
    f.add(buf + 60, 64 * 2);     // lines 0..2 (ends inside line 2): joins the first and the third
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(f.runs[0].end - f.runs[0].first, 3u);
    EXPECT_TRUE(f.covers(buf + 64 * 4 + 63));
    EXPECT_FALSE(f.covers(buf + 64 * 5));
}
