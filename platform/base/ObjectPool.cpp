// Size-class pools for platform objects: slabs carved in address order; a slab whose objects have all
// gone starts carving from its beginning again, so a scene made after a big one went lies in order.
#include "base/ObjectPool.h"

#include <array>
#include <cstdint>
#include <new>

namespace pf::objectpool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLING = false; // the address sanitizer finds use after free only in memory it hands out
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLING = false;
#else
constexpr bool POOLING = true;
#endif
#else
constexpr bool POOLING = true;
#endif

constexpr size_t GRAIN = 16; // every class keeps the alignment new gives
constexpr size_t CLASSES = LARGEST_POOLED / GRAIN;
constexpr size_t SLAB_BYTES = 64 * 1024; // also the slabs' alignment: an object finds its slab by masking

struct FreeObject {
    FreeObject* next = nullptr;
};

struct Slab {
    FreeObject* free = nullptr; // given back, to be taken again before carving on
    char* carve = nullptr;      // the part never handed out yet starts here
    uint32_t live = 0;
    bool listed = false; // on its class's list of slabs with room
    Slab* nextWithRoom = nullptr;
    char* objectsBegin() { return reinterpret_cast<char*>(this) + HEADER_BYTES; }
    char* end() { return reinterpret_cast<char*>(this) + SLAB_BYTES; }
    static constexpr size_t HEADER_BYTES = 64;
};
static_assert(sizeof(Slab) <= Slab::HEADER_BYTES);

struct SizeClass {
    Slab* current = nullptr;
    Slab* withRoom = nullptr; // other slabs something was given back to since they filled up
};

// One set of pools per thread, with no lock: an object must end on the thread that made it (platform
// objects live on the game's thread). Slabs are never handed back: a scene that was once big is
// likely to be big again.
struct Pools {
    std::array<SizeClass, CLASSES> classes;
};
thread_local Pools pools;

size_t classOf(size_t bytes) { return (bytes + GRAIN - 1) / GRAIN - 1; }
size_t stepOf(size_t sizeClass) { return (sizeClass + 1) * GRAIN; }
Slab* slabOf(void* object) {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(object) & ~uintptr_t(SLAB_BYTES - 1));
}

bool hasRoom(Slab* slab, size_t step) { return slab->free || static_cast<size_t>(slab->end() - slab->carve) >= step; }

Slab* newSlab() {
    void* memory = ::operator new(SLAB_BYTES, std::align_val_t(SLAB_BYTES)); // fails as any new does
    auto* slab = new (memory) Slab();
    slab->carve = slab->objectsBegin();
    return slab;
}

// The slab to carve from next: the current one while it has room, then one that got room back, then a new one.
Slab* slabWithRoom(SizeClass& sizeClass, size_t step) {
    if (sizeClass.current && hasRoom(sizeClass.current, step)) return sizeClass.current;
    while (Slab* slab = sizeClass.withRoom) {
        sizeClass.withRoom = slab->nextWithRoom;
        slab->listed = false;
        if (hasRoom(slab, step)) return sizeClass.current = slab;
    }
    return sizeClass.current = newSlab();
}

} // namespace

void* allocate(size_t bytes) {
    if (!POOLING || bytes == 0 || bytes > LARGEST_POOLED) return ::operator new(bytes);
    const size_t index = classOf(bytes);
    const size_t step = stepOf(index);
    Slab* slab = slabWithRoom(pools.classes[index], step);
    ++slab->live;
    if (FreeObject* object = slab->free) {
        slab->free = object->next;
        return object;
    }
    void* object = slab->carve;
    slab->carve += step;
    return object;
}

void release(void* memory, size_t bytes) {
    if (!memory) return;
    if (!POOLING || bytes == 0 || bytes > LARGEST_POOLED) return ::operator delete(memory);
    SizeClass& sizeClass = pools.classes[classOf(bytes)];
    Slab* slab = slabOf(memory);
    if (--slab->live == 0) { // all gone: carve it afresh, in address order
        slab->free = nullptr;
        slab->carve = slab->objectsBegin();
    } else {
        auto* object = static_cast<FreeObject*>(memory);
        object->next = slab->free;
        slab->free = object;
    }
    if (slab != sizeClass.current && !slab->listed) {
        slab->listed = true;
        slab->nextWithRoom = sizeClass.withRoom;
        sizeClass.withRoom = slab;
    }
}

} // namespace pf::objectpool
