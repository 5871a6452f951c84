// Node transforms: bounding boxes and space conversions through scaled, rotated and anchored parents.
#include <gtest/gtest.h>

#include "core/Harness.h"
#include "scene/Node.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::expectNear;

// These tests pin down how position, anchor, size, scale and rotation combine into bounding boxes
// and into conversions between node, parent and world space. A Placement bundles those inputs with
// neutral defaults (scale 1, no rotation), place() turns it into a node, and the tables pair
// placements with results worked out by hand. The fixture keeps a harness alive around each test.
// Angles are in degrees and turn clockwise, with y pointing up.
struct Placement {
    Vec2 position, anchor;
    Size size;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

Node* place(const Placement& p) {
    Node* n = Node::create();
    n->setPosition(p.position);
    n->setAnchorPoint(p.anchor);
    n->setContentSize(p.size);
    n->setScale(p.scaleX, p.scaleY);
    n->setRotation(p.rotation);
    return n;
}

class NodeTransform : public ::testing::Test {
protected:
    Harness harness_{SCOOPALO_TEST_DATA};
};

// The box is the upright rectangle around the transformed corners. In the half turn row, 4 x 2
// scaled by 2 is 8 x 4, and turning it about its bottom-left anchor at (10, 10) puts it left of
// and below that point: x 2 to 10, y 6 to 10. In the eighth turn row half the diagonal is 5 *
// sqrt(2) = 7.071, hence a side of 14.142.
TEST_F(NodeTransform, BoundingBoxInTheParentSpace) {
    struct Case {
        const char* what = nullptr;
        Placement node;
        Rect box;
    } cases[] = {
        {"plain node at its position", {{10, 20}, {0, 0}, {30, 40}}, {10, 20, 30, 40}},
        {"centred anchor", {{100, 100}, {0.5f, 0.5f}, {30, 40}}, {85, 80, 30, 40}},
        {"anchor at the top right", {{0, 0}, {1, 1}, {30, 40}}, {-30, -40, 30, 40}},
        {"uniform scale about the anchor", {{100, 100}, {0.5f, 0.5f}, {30, 40}, 2, 2}, {70, 60, 60, 80}},
        {"independent x and y scale", {{0, 0}, {0, 0}, {10, 10}, 3, 0.5f}, {0, 0, 30, 5}},
        {"negative scale mirrors", {{50, 0}, {0, 0}, {10, 10}, -1, 1}, {40, 0, 10, 10}},
        // Clockwise: the right edge of a bottom-left-anchored box swings down.
        {"quarter turn clockwise", {{0, 0}, {0, 0}, {30, 10}, 1, 1, 90}, {0, -30, 10, 30}},
        {"quarter turn about the centre", {{50, 50}, {0.5f, 0.5f}, {30, 10}, 1, 1, 90}, {45, 35, 10, 30}},
        {"eighth turn: the box around the diamond",
         {{0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 45},
         {-7.0710678f, -7.0710678f, 14.142136f, 14.142136f}},
        {"half turn with scale", {{10, 10}, {0, 0}, {4, 2}, 2, 2, 180}, {2, 6, 8, 4}},
        {"empty content size", {{7, 8}, {0.5f, 0.5f}, {0, 0}}, {7, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(place(c.node)->getBoundingBox(), c.box);
    }
}

TEST_F(NodeTransform, RotationTurnsClockwiseOnScreen) {
    Node* n = place({{0, 0}, {0, 0}, {10, 10}, 1, 1, 90});
    // The node's +x axis points down the screen after a clockwise quarter turn.
    expectNear(n->convertToWorldSpace({1, 0}), {0, -1});
    expectNear(n->convertToWorldSpace({0, 1}), {1, 0});
}

// The child's offset is scaled first, then turned, then moved by the parent. With parent scale (2,
// 3) and a half turn, (1, 1) becomes (2, 3) and then (-2, -3).
TEST_F(NodeTransform, ConversionsThroughNestedParents) {
    struct Case {
        const char* what = nullptr;
        Placement parent, child;
        Vec2 childPoint, world;
    } cases[] = {
        {"translated parents add", {{100, 50}, {0, 0}, {200, 200}}, {{10, 5}, {0, 0}, {10, 10}}, {0, 0}, {110, 55}},
        {"scaled parent scales the child's offset",
         {{100, 100}, {0, 0}, {50, 50}, 2, 2},
         {{10, 10}, {0, 0}, {10, 10}},
         {5, 0},
         {130, 120}},
        {"anchored parent: the anchor sits on its position",
         {{100, 100}, {0.5f, 0.5f}, {40, 20}},
         {{0, 0}, {0, 0}, {10, 10}},
         {0, 0},
         {80, 90}},
        {"rotated parent turns the child clockwise",
         {{100, 100}, {0, 0}, {50, 50}, 1, 1, 90},
         {{10, 0}, {0, 0}, {10, 10}},
         {0, 0},
         {100, 90}},
        {"anchored child inside a rotated, scaled, anchored parent",
         {{200, 200}, {0.5f, 0.5f}, {100, 50}, 2, 2, 90},
         {{50, 25}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0},
         {5, 5},
         {200, 200}},
        {"non-uniform parent scale with rotation",
         {{0, 0}, {0, 0}, {10, 10}, 2, 3, 180},
         {{1, 1}, {0, 0}, {1, 1}},
         {0, 0},
         {-2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = place(c.parent);
        Node* child = place(c.child);
        parent->addChild(child);
        expectNear(child->convertToWorldSpace(c.childPoint), c.world);
        // The same pair is checked backwards, so the inverse must undo the whole chain of parents
        // and not just the child's own transform.
        expectNear(child->convertToNodeSpace(c.world), c.childPoint);
        expectNear(child->getNodeToWorldTransform().apply(c.childPoint), c.world);
    }
}

TEST_F(NodeTransform, HitTestThroughTheParentSpace) {
    // The game's hit test: touch -> parent space -> inside the bounding box.
    Node* layer = place({{100, 0}, {0, 0}, {960, 640}, 0.5f, 0.5f});
    Node* button = place({{200, 200}, {0.5f, 0.5f}, {40, 20}, 1.2f, 1.2f});
    layer->addChild(button);
    // The box is in the layer's space: 40 x 20 scaled by 1.2 is 48 x 24 about (200, 200), so x
    // runs from 176 to 224. World points have to go through the layer's conversion before they are
    // compared with it.
    const Rect box = button->getBoundingBox();
    auto hits = [&](Vec2 world) { return box.containsPoint(layer->convertToNodeSpace(world)); };
    EXPECT_TRUE(hits({200, 100}));    // the centre: (100 + 200 * 0.5, 200 * 0.5)
    EXPECT_TRUE(hits({211.9f, 100})); // just inside the scaled half width (24 * 0.5)
    // World x 212.5 is (212.5 - 100) / 0.5 = 225 in the layer, just past the edge at 224.
    EXPECT_FALSE(hits({212.5f, 100}));
    // World y 107 is 214 in the layer, above the top edge at 212.
    EXPECT_FALSE(hits({200, 107}));
}

// Scale 0 flattens the node to a point, so its transform has no inverse. The test asks only for
// finite numbers, not for a particular point.
TEST_F(NodeTransform, ADegenerateScaleDoesNotPoisonConversions) {
    Node* n = place({{10, 10}, {0, 0}, {10, 10}, 0, 0});
    const Vec2 p = n->convertToNodeSpace({20, 20});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
} // namespace pf
