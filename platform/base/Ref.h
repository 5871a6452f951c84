// Reference counting for every platform object: retain, release, autorelease.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/ObjectPool.h"

namespace pf {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Hands one reference to the current autorelease pool, released at the end of the frame.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return referenceCount_; }

    // Platform objects live in pools by size (see ObjectPool.h).
    static void* operator new(size_t bytes) { return objectpool::allocate(bytes); }
    static void operator delete(void* memory, size_t bytes) { objectpool::release(memory, bytes); }

protected:
    Ref() = default;

private:
    uint32_t referenceCount_ = 1;
};

// Objects autoreleased during a frame; drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every pooled object; objects autoreleased while draining go into the next round.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Makes a new T, runs its init(args...), autoreleases it; null when init fails.
template<class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace pf
