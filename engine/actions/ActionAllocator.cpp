#include "engine/actions/ActionAllocator.h"

#include "engine/core/BlockPool.h"

namespace eng::action_memory {
namespace {

// Slots are 8-byte aligned: enough for pointers and doubles. Over-aligned action types bypass the
// pool (Action has an aligned operator new of its own). Never destroyed: actions released during
// static destruction still find their pool.
BlockPool& pool() {
    static BlockPool* p = new BlockPool(8, 256);
    return *p;
}

}  // namespace

void* allocate(std::size_t bytes) { return pool().allocate(bytes); }

void deallocate(void* p, std::size_t bytes) noexcept { pool().deallocate(p, bytes); }

}  // namespace eng::action_memory
