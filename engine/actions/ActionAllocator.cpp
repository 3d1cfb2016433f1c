#include "engine/actions/ActionAllocator.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace eng::action_memory {
namespace {

// Under AddressSanitizer every object gets its own allocation, so stale pointers are still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Slots are 8-byte aligned: enough for pointers and doubles. Over-aligned action types bypass the
// pool (Action has an aligned operator new of its own).
constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargestPooled = 256;
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;  // one huge page

struct FreeSlot {
    FreeSlot* next;
};

class Pool {
public:
    void* take(std::size_t bytes) {
        std::size_t cls = (bytes + kGrain - 1) / kGrain;
        if (FreeSlot* s = free_[cls]) {
            free_[cls] = s->next;
            return s;
        }
        std::size_t size = cls * kGrain;
        if (left_ < size) newBlock();
        void* p = cursor_;
        cursor_ += size;
        left_ -= size;
        return p;
    }

    void give(void* p, std::size_t bytes) noexcept {
        std::size_t cls = (bytes + kGrain - 1) / kGrain;
        auto* s = static_cast<FreeSlot*>(p);
        s->next = free_[cls];
        free_[cls] = s;
    }

private:
    void newBlock() {
        void* block = std::aligned_alloc(kBlockBytes, kBlockBytes);
        if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(block, kBlockBytes, MADV_HUGEPAGE);  // a hint; without it the pool still works
#endif
        blocks_.push_back(block);
        cursor_ = static_cast<char*>(block);
        left_ = kBlockBytes;
    }

    std::array<FreeSlot*, kLargestPooled / kGrain + 1> free_{};
    std::vector<void*> blocks_;  // kept for the process's life: actions may be freed at exit
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
};

// Never destroyed: actions released during static destruction still find their pool.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (!kPooled || bytes > kLargestPooled || bytes == 0) return ::operator new(bytes);
    return pool().take(bytes);
}

void deallocate(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!kPooled || bytes > kLargestPooled || bytes == 0) {
        ::operator delete(p);
        return;
    }
    pool().give(p, bytes);
}

}  // namespace eng::action_memory
