// A strong reference to a Ref-counted object, for holders that must not dangle.
#pragma once
#include <utility>

#include "base/Ref.h"

namespace pf {

// Holds one reference on its object for as long as it points at it: construction from a pointer
// and copying retain, a move passes the reference on without touching the count, and destruction
// releases it.
template<class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() {
        if (object_) object_->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = object_;
            object_ = std::exchange(other.object_, nullptr);
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr) {
        // Retaining first keeps a reset to the object already held from freeing it. The member
        // changes before the release, because a destructor run there may come back to this
        // pointer.
        if (object) object->retain();
        T* old = object_;
        object_ = object;
        if (old) old->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

} // namespace pf
