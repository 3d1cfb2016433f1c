#pragma once
// Memory for action objects. Thousands of small actions are stepped every frame; taking them from
// a few large blocks (backed by huge pages where the system offers them) keeps the ones stepped
// together close in memory and spares the per-allocation header and most TLB misses.
// Main thread only, like the rest of the engine. Freed memory is reused, never given back.
#include <cstddef>

namespace eng::action_memory {

void* allocate(std::size_t bytes);
void deallocate(void* p, std::size_t bytes) noexcept;

}  // namespace eng::action_memory
