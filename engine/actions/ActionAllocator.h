#pragma once
// Memory for action objects. Thousands of small actions are stepped every frame; taking them from
// a few large blocks (backed by huge pages where the system offers them) keeps the ones stepped
// together close in memory and spares the per-allocation header and most TLB misses.
// Main thread only, like the rest of the engine. Freed memory is reused, never given back.
#include <cstddef>

namespace eng::action_memory {

void* allocate(std::size_t bytes);
void deallocate(void* p, std::size_t bytes) noexcept;

// For containers an action owns (a group's child list): their storage lands in the pool next to
// the action itself, so stepping it touches no distant heap line.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(action_memory::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { action_memory::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace eng::action_memory
