// A parent's children as callers see them while siblings leave from the front, the back or the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "base/RefPtr.h"
#include "core/Harness.h"
#include "scene/Node.h"

namespace pf {
namespace {

std::vector<Node*> listed(const Node* parent) {
    std::vector<Node*> out;
    for (Node* child : parent->getChildren()) out.push_back(child);
    return out;
}

// After every removal (and every child added among the removals) the list is the plain drawing
// order of what is left: the same through iteration, size, operator[], front and back.
TEST(NodeChildren, EveryOrderOfRemovalLeavesThePlainDrawingOrderOfTheRest) {
    Harness harness{SCOOPALO_TEST_DATA};
    using Pick = std::function<size_t(const std::vector<Node*>& model, std::mt19937& random)>;
    struct Case {
        const char* name;
        Pick pick;
    };
    const Case cases[] = {
        {"first each time", [](const std::vector<Node*>&, std::mt19937&) { return size_t(0); }},
        {"last each time", [](const std::vector<Node*>& m, std::mt19937&) { return m.size() - 1; }},
        {"second each time", [](const std::vector<Node*>& m, std::mt19937&) { return m.size() > 1 ? size_t(1) : 0; }},
        {"just past the middle", [](const std::vector<Node*>& m, std::mt19937&) { return m.size() / 2; }},
        {"anywhere", [](const std::vector<Node*>& m,
                        std::mt19937& r) { return std::uniform_int_distribution<size_t>(0, m.size() - 1)(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        RefPtr<Node> parent = Node::create();
        std::vector<Node*> arrived;
        auto add = [&](int z) {
            Node* child = Node::create();
            parent->addChild(child, z);
            arrived.push_back(child);
        };
        for (int i = 0; i < 300; ++i) add(i % 3);
        int removed = 0;
        while (!parent->getChildren().empty()) {
            std::vector<Node*> model = listed(parent.get());
            const size_t at = c.pick(model, random);
            Node* leaving = parent->getChildren()[at];
            ASSERT_EQ(leaving, model[at]);
            leaving->removeFromParent();
            arrived.erase(std::find(arrived.begin(), arrived.end(), leaving));
            // Now and then a child arrives at the front (the lowest z) or among the others.
            if (++removed % 37 == 0) add(removed % 74 == 0 ? -1 : 1);
            std::vector<Node*> expected = arrived;
            std::stable_sort(expected.begin(), expected.end(),
                             [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
            ASSERT_EQ(listed(parent.get()), expected) << "after " << removed << " removals";
            ASSERT_EQ(parent->getChildrenCount(), expected.size());
            ASSERT_TRUE(parent->getChildren() == expected);
            if (!expected.empty()) {
                ASSERT_EQ(parent->getChildren().front(), expected.front());
                ASSERT_EQ(parent->getChildren().back(), expected.back());
                for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(parent->getChildren()[i], expected[i]);
            }
            for (Node* child : parent->getChildren()) ASSERT_EQ(child->getParent(), parent.get());
        }
        EXPECT_TRUE(arrived.empty());
    }
}

} // namespace
} // namespace pf
