// Reference counting and the per-frame autorelease pool.
#include "base/Ref.h"

#include <algorithm>
#include <cstdlib>

#include "base/Log.h"

namespace pf {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        logError("Ref", "release of an object that has no reference left");
        std::abort();
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool::AutoreleasePool() {
    objects_.reserve(256);
    draining_.reserve(256);
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects still pooled at exit must not be released after the director is gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Swap first, so objects autoreleased by a destructor during this drain wait for the next one.
    draining_.swap(objects_);
    for (size_t i = 0; i < draining_.size(); ++i) draining_[i]->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace pf
