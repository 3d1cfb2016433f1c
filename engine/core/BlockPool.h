#pragma once
// Memory for many small objects of a few sizes that are made and dropped all the time (actions,
// nodes). Slots come from a few large blocks (backed by huge pages where the system offers them) in
// the order they are asked for: what is made together lies together, with no per-object header and
// few TLB misses. A freed slot serves the next request of its size; nothing is given back.
// Main thread only, like the rest of the engine. Under AddressSanitizer every object gets its own
// allocation, so stale pointers are still caught.
#include <cstddef>
#include <vector>

namespace eng {

class BlockPool {
public:
    // Slots are whole multiples of `grain` bytes (a power of two) and aligned to it; requests above
    // `largest` bytes go to the general heap, aligned the same.
    BlockPool(std::size_t grain, std::size_t largest);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* allocate(std::size_t bytes);
    // `bytes` as asked for when allocated.
    void deallocate(void* p, std::size_t bytes) noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    bool pooled(std::size_t bytes) const;
    void newBlock();

    std::size_t grainShift_ = 0;
    std::size_t largest_;
    std::vector<FreeSlot*> free_;  // one list per size class
    std::vector<void*> blocks_;    // kept for the process's life: objects may be freed at exit
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace eng
