// The pool that action objects come from: sizes kept apart, freed slots reused, big ones passed on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/actions/ActionAllocator.h"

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
