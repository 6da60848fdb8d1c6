/*
 * Ends object lifetimes: release() deletes at count zero, and the autorelease pool keeps the
 * references handed to it until drain() releases them.
 */
#include "engine/core/Ref.h"

#include <algorithm>

namespace eng {

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0 && "release of a released object");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // A destructor may autorelease more objects: keep going until the pool is empty.
    while (!objects_.empty()) {
        // Swapping first lets destructors append to objects_ without disturbing the loop over
        // batch.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
