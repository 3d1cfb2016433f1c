#pragma once
// Intrusive reference counting. Objects made by create() start with one reference owned by the
// autorelease pool, which the director drains after every frame; whatever holds them by then
// (a parent, an action, a RefPtr) keeps them alive.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ == 0) delete this;
    }
    Ref* autorelease();
    uint32_t referenceCount() const { return refCount_; }

private:
    uint32_t refCount_ = 1;
};

// Releases every object handed to autorelease() since the last drain.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

inline Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

// Owning handle.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Builds a T with new, runs init(args...), hands it to the pool. Returns nullptr when init fails.
template <class T, class... A>
T* makeAutoreleased(A&&... args) {
    T* t = new T();
    if (!t->init(std::forward<A>(args)...)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

}  // namespace eng
