// The retaining array of platform objects.
#include "base/Array.h"

#include <algorithm>

#include "base/Random.h"

namespace pf {

// Stores raw pointers and holds one reference per slot, so an object added twice is retained
// twice. Removal takes the slot out before releasing, so a destructor run by that release finds
// the array already updated. Null objects and out-of-range indices are ignored.
Array* Array::create() {
    Array* array = new Array();
    array->autorelease();
    return array;
}

Array::~Array() { removeAllObjects(); }

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void Array::removeObject(Ref* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return;
    objects_.erase(it);
    object->release();
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeAllObjects() {
    // Swapping first leaves the array empty during the releases, so one that calls back into it
    // cannot disturb this loop.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* object : old) object->release();
}

bool Array::containsObject(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

Ref* Array::getRandomObject() const {
    if (objects_.empty()) return nullptr;
    return objects_[static_cast<size_t>(random(0, int(objects_.size()) - 1))];
}

} // namespace pf
