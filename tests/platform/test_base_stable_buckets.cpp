// Ordering by a key of few values in linear time: stable, and refusing when the keys are many.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "base/StableBuckets.h"

namespace pf {
namespace {

using Item = std::pair<int, int>; // key, place in the input

// Compares the bucket sort with std::stable_sort on the same items. Each item carries its input
// position, so comparing whole pairs also catches equal keys that swapped places.
TEST(StableBuckets, OrdersByKeyKeepingTheInputOrderAmongEqualKeys) {
    std::mt19937 random(11);
    for (const int distinct : {1, 2, 5, 16})
        for (const size_t size : {size_t(0), size_t(1), size_t(7), size_t(500)}) {
            SCOPED_TRACE(::testing::Message() << distinct << " keys, " << size << " items");
            // Gives exactly the wanted number of possible keys around zero: 5 gives -2 to 2, 16
            // gives -8 to 7. Multiplying by 3 below leaves gaps between them.
            std::uniform_int_distribution<int> key(-distinct / 2, (distinct - 1) / 2);
            std::vector<Item> items;
            for (size_t i = 0; i < size; ++i) items.emplace_back(key(random) * 3, int(i));
            std::vector<Item> expected = items;
            std::stable_sort(expected.begin(), expected.end(),
                             [](const Item& a, const Item& b) { return a.first < b.first; });
            std::vector<Item> scratch(size);
            ASSERT_TRUE(
                stableBucketSort(items.data(), items.size(), scratch.data(), [](const Item& i) { return i.first; }));
            EXPECT_EQ(items, expected);
        }
}

TEST(StableBuckets, MoreThanSixteenKeysAreLeftForAnotherSort) {
    std::vector<Item> items;
    // 7 and 17 share no factor, so the first 17 items already have 17 different keys, one over the
    // limit.
    for (int i = 0; i < 40; ++i) items.emplace_back((i * 7) % 17, i); // 17 keys
    const std::vector<Item> before = items;
    std::vector<Item> scratch(items.size());
    EXPECT_FALSE(stableBucketSort(items.data(), items.size(), scratch.data(), [](const Item& i) { return i.first; }));
    // A refusal must leave the input untouched, so the caller can still sort it another way.
    EXPECT_EQ(items, before);
}

} // namespace
} // namespace pf
