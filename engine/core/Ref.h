#pragma once
// Intrusive reference counting. An object starts with one reference owned by whoever
// created it; autorelease() hands that reference to the pool, drained once per frame.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(refCount_ > 0 && "retain of a released object");
        ++refCount_;
    }
    void release();
    // Gives the caller's reference to the autorelease pool; returns this.
    Ref* autorelease();
    uint32_t refCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    uint32_t refCount_ = 1;
};

// The pool of objects whose creator's reference ends at the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every object once, including ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// A retaining pointer for members that hold a Ref beyond one frame.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Creates T with `new`, runs `init` on it and autoreleases it; nullptr when init fails.
template <typename T, typename Init>
T* createWith(Init&& init) {
    T* object = new T();
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The usual two-phase creation: new, init(args...), autorelease; nullptr if init fails.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    return createWith<T>([&](T* object) { return object->init(std::forward<Args>(args)...); });
}

}  // namespace eng
