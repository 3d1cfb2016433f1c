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

TEST(ActionMemory, EveryCompositeCountsWhatItHoldsInItsFootprint) {
    // The manager fetches this span ahead of a node's turn; a composite that left its children out
    // would have them waited for one by one. The child is made first, so it lies below the
    // composite and only a footprint that includes it reaches down to it.
    const std::vector<std::pair<const char*, Action* (*)(FiniteTimeAction*)>> cases = {
        {"sequence", [](FiniteTimeAction* a) -> Action* { return Sequence::create(a, DelayTime::create(1)); }},
        {"spawn", [](FiniteTimeAction* a) -> Action* { return Spawn::create(DelayTime::create(1), a); }},
        {"repeat", [](FiniteTimeAction* a) -> Action* { return Repeat::create(a, 3); }},
        {"forever", [](FiniteTimeAction* a) -> Action* { return RepeatForever::create(a); }},
        {"ease", [](FiniteTimeAction* a) -> Action* { return EaseIn::create(static_cast<ActionInterval*>(a), 2); }},
    };
    for (const auto& [name, make] : cases) {
        RefPtr<MoveBy> child = MoveBy::create(1, {5, 0});
        RefPtr<Action> outer = make(child.get());
        Footprint f;
        outer->addFootprint(f);
        const char* c = reinterpret_cast<const char*>(child.get());
        const char* o = reinterpret_cast<const char*>(outer.get());
        EXPECT_LE(f.lo, c) << name;
        EXPECT_GT(f.hi, c) << name;
        EXPECT_LE(f.lo, o) << name;
        EXPECT_GT(f.hi, o) << name;
        AutoreleasePool::instance().drain();  // no director runs here to drain it
    }
}
