/*
 * Cuts small slots one after another from 2 MiB blocks and recycles freed ones through a free list
 * per size class. A request takes the slot of its class that was freed last, else cuts from the
 * current block, and opens a new block only when the rest is too short. Both directions work out
 * the class from the byte count, so a wrong size on release would file the slot in the wrong list.
 */
#include "engine/core/BlockPool.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace eng {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kBlockBytes = std::size_t{2} << 20;  // one huge page

}  // namespace

BlockPool::BlockPool(std::size_t grain, std::size_t largest) : largest_(largest) {
    while ((std::size_t{1} << grainShift_) < grain) ++grainShift_;
    // Classes round up: with grain 16 and largest 100, a request for 100 bytes lands in class 7
    // though 100 >> 4 is 6, so 8 entries are needed. Class 0 stays unused.
    free_.assign((largest >> grainShift_) + 2, nullptr);
}

bool BlockPool::pooled(std::size_t bytes) const { return kPooled && bytes > 0 && bytes <= largest_; }

void* BlockPool::allocate(std::size_t bytes) {
    const std::size_t grain = std::size_t{1} << grainShift_;
    if (!pooled(bytes)) {
        if (grain > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes, std::align_val_t(grain));
        return ::operator new(bytes);
    }
    std::size_t cls = (bytes + grain - 1) >> grainShift_;
    if (FreeSlot* s = free_[cls]) {
        free_[cls] = s->next;
        return s;
    }
    std::size_t size = cls << grainShift_;
    if (left_ < size) newBlock();
    void* p = cursor_;
    cursor_ += size;
    left_ -= size;
    return p;
}

void BlockPool::deallocate(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    const std::size_t grain = std::size_t{1} << grainShift_;
    if (!pooled(bytes)) {
        if (grain > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            ::operator delete(p, std::align_val_t(grain));
        } else {
            ::operator delete(p);
        }
        return;
    }
    std::size_t cls = (bytes + grain - 1) >> grainShift_;
    // The link overwrites the start of the freed memory, so the object there must already be
    // destroyed.
    auto* s = static_cast<FreeSlot*>(p);
    s->next = free_[cls];
    free_[cls] = s;
}

// Moves the cursor to a fresh block; the unused tail of the previous one is not handed out any
// more.
void BlockPool::newBlock() {
    void* block = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, kBlockBytes, MADV_HUGEPAGE);  // a hint; without it the pool still works
#endif
    blocks_.push_back(block);
    cursor_ = static_cast<char*>(block);
    left_ = kBlockBytes;
}

}  // namespace eng
