// Reference counting, the autorelease pool, RefPtr, Array and the seeded random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "base/Array.h"
#include "base/ObjectPool.h"
#include "base/Random.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

namespace pf {
namespace {

// Counts its own destructions; optionally autoreleases a new one while being destroyed.
class Counted : public Ref {
public:
    // The caller owns the first reference and must release or autorelease it. The destructor
    // writes through deaths, so the counter has to outlive the object.
    static Counted* make(int* deaths, bool spawnOnDeath = false) {
        auto* c = new Counted();
        c->deaths_ = deaths;
        c->spawnOnDeath_ = spawnOnDeath;
        return c;
    }
    // The spawned object is made with spawnOnDeath false, so the chain ends after one more death.
    ~Counted() override {
        ++*deaths_;
        if (spawnOnDeath_) make(deaths_)->autorelease();
    }

private:
    int* deaths_ = nullptr;
    bool spawnOnDeath_ = false;
};

TEST(AutoreleasePool, DrainReleasesOncePerAutoreleaseAndKeepsRetainedObjects) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // The pool is shared by the whole process, so it is emptied first to make the sizes below
    // count from zero.
    pool.clear();
    int deaths = 0;
    Counted* dropped = Counted::make(&deaths);
    dropped->autorelease();
    Counted* kept = Counted::make(&deaths);
    kept->autorelease();
    // The count goes from 1 to 2; the drain takes back the autoreleased one and leaves this one.
    kept->retain();
    EXPECT_TRUE(pool.contains(kept));
    EXPECT_EQ(pool.size(), 2u);

    pool.clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(pool.contains(kept));
    EXPECT_EQ(pool.size(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(AutoreleasePool, ObjectsAutoreleasedDuringADrainWaitForTheNextOne) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    int deaths = 0;
    Counted::make(&deaths, /*spawnOnDeath=*/true)->autorelease();
    // The destructor runs inside this drain and autoreleases into the pool being drained. The
    // newcomer must survive it, so deaths stops at 1.
    pool.clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(pool.size(), 1u); // the object made by the destructor
    pool.clear();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(RefPtr, HoldsOneReferenceThroughCopyMoveAndReset) {
    int deaths = 0;
    Counted* raw = Counted::make(&deaths);
    {
        RefPtr<Counted> a(raw);
        raw->release(); // a is now the only owner
        EXPECT_EQ(raw->getReferenceCount(), 1u);
        RefPtr<Counted> b = a;
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        // A move hands over b's reference without touching the count: a and c now hold the two,
        // and b is empty.
        RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        EXPECT_FALSE(b);
        a.reset();
        EXPECT_EQ(deaths, 0);
        RefPtr<Counted>& same = c;
        // c is the sole owner here, so an assignment that released the old object before retaining
        // the new one would destroy it.
        c = same; // self-assignment keeps the object
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Array, RetainsWhatItHoldsAndReleasesOnRemoval) {
    int deaths = 0;
    Array* array = Array::create();
    // create() returns an autoreleased array; this extra reference is given back by release()
    // below, and the pool's own goes with the final clear().
    array->retain();
    Counted* a = Counted::make(&deaths);
    Counted* b = Counted::make(&deaths);
    array->addObject(a);
    array->addObject(b);
    array->addObject(a);
    // From here the array alone keeps both alive: a is held twice and b once.
    a->release();
    b->release();
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->getObjectAtIndex(1), b);
    EXPECT_EQ(array->getObjectAtIndex(3), nullptr);

    // The list goes from a, b, a to b, a, and a still has one reference, so nothing dies. Removing
    // index 0 next drops b's only one.
    array->removeObject(a); // first occurrence only
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(array->getObjectAtIndex(0), b);
    EXPECT_TRUE(array->containsObject(a));
    array->removeObjectAtIndex(0);
    EXPECT_EQ(deaths, 1);
    array->removeObjectAtIndex(7); // out of range: nothing happens
    EXPECT_EQ(array->count(), 1u);
    array->release();
    // Takes the array's last reference; its destruction releases the remaining a, the second
    // death.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 2);
}

TEST(Array, RandomObjectIsUniformAndNullWhenEmpty) {
    Array* array = Array::create();
    EXPECT_EQ(array->getRandomObject(), nullptr);
    int deaths = 0;
    for (int i = 0; i < 4; ++i) {
        Counted* c = Counted::make(&deaths);
        array->addObject(c);
        c->release();
    }
    // A fixed seed makes the counts below the same on every run.
    setRandomSeed(7);
    std::map<Ref*, int> hits;
    for (int i = 0; i < 4000; ++i) ++hits[array->getRandomObject()];
    ASSERT_EQ(hits.size(), 4u);
    // 4000 draws over four objects average 1000 each with a standard deviation near 27, so 150 is
    // a wide margin.
    for (auto& [object, n] : hits) EXPECT_NEAR(n, 1000, 150);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 4);
}

TEST(Random, StaysInsideTheInclusiveRangeAndReachesBothEnds) {
    setRandomSeed(42);
    struct Case {
        int min = 0, max = 0;
    };
    // Covers a single value, bounds given in reverse (9, 4 means 4 to 9) and the lowest int.
    for (Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 5}, Case{9, 4}, Case{INT32_MIN, INT32_MIN + 1}}) {
        const int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = random(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // Each value in the range must turn up: -3 to 3 needs 7. Widening to 64 bits first keeps
        // the subtraction from overflowing.
        EXPECT_EQ(seen.size(), size_t(int64_t(hi) - lo + 1)) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 1000; ++i) {
        const float u = randomUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) values.push_back(random(0, 1000000));
        return values;
    };
    setRandomSeed(1234);
    const auto first = draw();
    setRandomSeed(1234);
    EXPECT_EQ(draw(), first);
    setRandomSeed(1235);
    EXPECT_NE(draw(), first);
}

// Memory of every size, taken and given back in a random mix and then all at once (a scene going),
// is never handed out twice while held, and keeps new's alignment.
TEST(ObjectPool, HeldMemoryIsNeverHandedOutAgainAcrossReuse) {
    // The block is filled with its mark, so if the same memory were handed out twice, the later
    // fill would normally spoil the earlier mark.
    struct Held {
        unsigned char* at;
        size_t bytes = 0;
        unsigned char mark;
        bool intact() const {
            return std::all_of(at, at + bytes, [this](unsigned char c) { return c == mark; });
        }
    };
    std::mt19937 random(3);
    std::vector<Held> held;
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int step = 0; step < 6000; ++step) {
            // About a third of the steps release, so a cycle ends with roughly 2000 blocks held.
            if (!held.empty() && random() % 3 == 0) {
                const size_t i = random() % held.size();
                ASSERT_TRUE(held[i].intact()) << held[i].bytes << " bytes";
                // The pool is told the size on release, so each block carries the size it was
                // allocated with.
                objectpool::release(held[i].at, held[i].bytes);
                held[i] = held.back();
                held.pop_back();
                continue;
            }
            // Sizes run from 1 to 64 bytes past the largest pooled one, so both sides of that
            // limit are used.
            const size_t bytes = 1 + random() % (objectpool::LARGEST_POOLED + 64);
            // The mark is the step's low byte (step 300 gives 44), so blocks made close together
            // differ.
            Held h{static_cast<unsigned char*>(objectpool::allocate(bytes)), bytes, static_cast<unsigned char>(step)};
            ASSERT_EQ(reinterpret_cast<uintptr_t>(h.at) % alignof(std::max_align_t), 0u) << bytes << " bytes";
            std::memset(h.at, h.mark, h.bytes);
            held.push_back(h);
        }
        // Giving everything back lets the next cycle start on reused memory.
        for (const Held& h : held) {
            ASSERT_TRUE(h.intact()) << h.bytes << " bytes";
            objectpool::release(h.at, h.bytes);
        }
        held.clear();
    }
}

} // namespace
} // namespace pf
