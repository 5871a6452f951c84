// A reference-counted array of platform objects that retains what it holds.
#pragma once
#include <vector>

#include "base/Ref.h"

namespace pf {

class Array : public Ref {
public:
    static Array* create();
    bool init() { return true; }
    ~Array() override;

    void addObject(Ref* object);    // retains it
    void removeObject(Ref* object); // first occurrence; releases it
    void removeObjectAtIndex(size_t index);
    void removeAllObjects();
    bool containsObject(const Ref* object) const;
    size_t count() const { return objects_.size(); }
    Ref* getObjectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    // A uniformly random element from the platform generator; null when empty.
    Ref* getRandomObject() const;
    template<class T>
    T* at(size_t index) const {
        return static_cast<T*>(getObjectAtIndex(index));
    }

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace pf
