// The frame managers' registry of targets: look-up, order, passes that only flag, recycling.
#include <gtest/gtest.h>

#include <vector>

#include "base/RefPtr.h"
#include "base/TargetRegistry.h"
#include "core/Harness.h"
#include "scene/Node.h"

namespace pf {
namespace {

struct Item {
    int id = 0;
};
using Registry = TargetRegistry<Item>;

class TargetRegistryTest : public ::testing::Test {
protected:
    std::vector<int> ids(const Registry::Entry& entry) const {
        std::vector<int> out;
        for (const Registry::Slot& slot : entry.slots) out.push_back(slot.item ? slot.item->id : -1);
        return out;
    }
    std::vector<Node*> targets() const {
        std::vector<Node*> out;
        for (const auto& entry : registry_.entries()) out.push_back(entry->target);
        return out;
    }

    Harness harness_{""};
    RefPtr<Node> a_ = Node::create(), b_ = Node::create(), c_ = Node::create();
    Item items_[4] = {{0}, {1}, {2}, {3}};
    Registry registry_;
};

TEST_F(TargetRegistryTest, EachTargetHasOneEntryAndEntriesKeepTheOrderTheyCameIn) {
    EXPECT_EQ(registry_.find(a_), nullptr);
    Registry::Entry* b = registry_.acquire(b_, true);
    Registry::Entry* a = registry_.acquire(a_, false);
    EXPECT_EQ(registry_.acquire(b_, false), b) << "a second acquire finds the entry and keeps its state";
    EXPECT_TRUE(b->paused);
    EXPECT_FALSE(a->paused);
    EXPECT_EQ(registry_.find(a_), a);
    EXPECT_EQ(registry_.find(c_), nullptr);
    EXPECT_EQ(targets(), (std::vector<Node*>{b_, a_}));
    // A target of no node (the scheduler's own timers) is a target like any other.
    Registry::Entry* none = registry_.acquire(nullptr, false);
    EXPECT_EQ(registry_.find(nullptr), none);
}

TEST_F(TargetRegistryTest, DroppingDuringAPassOnlyEmptiesTheSlotUntilTheLastPassEnds) {
    Registry::Entry* a = registry_.acquire(a_, false);
    for (Item& item : items_) registry_.add(*a, &item, false);
    EXPECT_EQ(registry_.drop(*a, 1), &items_[1]);
    EXPECT_EQ(ids(*a), (std::vector<int>{0, 2, 3})) << "outside a pass the slot goes at once";

    registry_.beginPass();
    registry_.beginPass(); // passes nest: a step may start another
    EXPECT_EQ(registry_.drop(*a, 0), &items_[0]);
    EXPECT_EQ(ids(*a), (std::vector<int>{-1, 2, 3})) << "nothing moves under a pass";
    registry_.endPass();
    EXPECT_EQ(ids(*a), (std::vector<int>{-1, 2, 3}));
    EXPECT_TRUE(registry_.inPass());
    registry_.endPass();
    EXPECT_FALSE(registry_.inPass());
    EXPECT_EQ(ids(*a), (std::vector<int>{2, 3}));
}

TEST_F(TargetRegistryTest, AForgottenTargetIsFoundNoMoreAndItsEntryComesBackWithItsRoom) {
    Registry::Entry* a = registry_.acquire(a_, false);
    registry_.acquire(b_, false);
    for (Item& item : items_) registry_.add(*a, &item, false);
    const size_t room = a->slots.capacity();

    registry_.beginPass();
    registry_.forget(*a);
    for (size_t i = 0; i < a->slots.size(); ++i)
        if (a->slots[i].item) registry_.drop(*a, i);
    EXPECT_EQ(registry_.find(a_), nullptr) << "gone from the look-up at once";
    EXPECT_TRUE(a->removed);
    // The node may come back (or a new one be made at its address) while the pass still runs:
    // it gets an entry of its own, and the flagged one stays in place until the pass ends.
    Registry::Entry* again = registry_.acquire(a_, true);
    EXPECT_NE(again, a);
    EXPECT_TRUE(again->slots.empty());
    EXPECT_EQ(targets(), (std::vector<Node*>{a_, b_, a_}));
    registry_.endPass();
    EXPECT_EQ(targets(), (std::vector<Node*>{b_, a_}));
    EXPECT_EQ(registry_.find(a_), again);

    // The recycled entry is the next one handed out, its list's room kept (no allocation).
    Registry::Entry* reused = registry_.acquire(c_, false);
    EXPECT_EQ(reused, a);
    EXPECT_FALSE(reused->removed);
    EXPECT_TRUE(reused->slots.empty());
    EXPECT_GE(reused->slots.capacity(), room);
}

TEST_F(TargetRegistryTest, FreshItemsStayFreshUntilCleared) {
    Registry::Entry* a = registry_.acquire(a_, false);
    Registry::Entry* b = registry_.acquire(b_, false);
    registry_.add(*a, &items_[0], true);
    registry_.add(*a, &items_[1], false);
    registry_.add(*b, &items_[2], false);
    EXPECT_TRUE(a->slots[0].fresh);
    EXPECT_FALSE(a->slots[1].fresh);
    registry_.clearFresh();
    EXPECT_FALSE(a->slots[0].fresh);
    registry_.markFresh(*b); // a target resumed during a frame: all its items wait for the next
    EXPECT_TRUE(b->slots[0].fresh);
    EXPECT_FALSE(a->slots[0].fresh);
    registry_.clearFresh();
    EXPECT_FALSE(b->slots[0].fresh);
}

} // namespace
} // namespace pf
