// What every kind of node starts with: its anchor point and the shared defaults of a node's fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Harness.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace pf {
namespace {

// One table-driven test builds a node of each listed kind and compares it with the values a caller
// gets before setting anything. A row holds a maker function and the expected anchor, while the
// other expectations are shared by the whole loop, so a kind whose own creation alters a common
// default fails under its traced name. The harness is built before the first maker runs and
// outlives the loop.
const char* const FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

TEST(NodeDefaults, EveryKindStartsWithItsAnchorAndTheCommonFields) {
    Harness harness(SCOOPALO_TEST_DATA);
    struct Case {
        const char* kind = nullptr;
        // The makers return a plain Node*, so kinds with different create arguments fit one table,
        // and a node is built only when the loop calls its row.
        std::function<Node*()> make;
        Vec2 anchor;
    };
    const Vec2 middle(0.5f, 0.5f);
    const Case cases[] = {
        {"Node", [] { return Node::create(); }, Vec2::ZERO},
        {"Layer", [] { return Layer::create(); }, Vec2::ZERO},
        {"Scene", [] { return Scene::create(); }, Vec2::ZERO},
        {"Menu", [] { return Menu::create(); }, Vec2::ZERO},
        {"ScrollView", [] { return ui::ScrollView::create(); }, Vec2::ZERO},
        {"Sprite", [] { return Sprite::create("pictures/wide.png"); }, middle},
        {"Label", [] { return Label::createWithTTF("12", FONT, 20); }, middle},
        {"Button", [] { return ui::Button::create("pictures/wide.png"); }, middle},
        {"MenuItemImage", [] { return MenuItemImage::create("pictures/wide.png", ""); }, middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Node* node = c.make();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getAnchorPoint(), c.anchor);
        EXPECT_EQ(node->getPosition(), Vec2::ZERO);
        EXPECT_EQ(node->getScaleX(), 1.0f);
        EXPECT_EQ(node->getScaleY(), 1.0f);
        EXPECT_EQ(node->getRotation(), 0.0f);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_EQ(node->getColor(), Color3B::WHITE);
        EXPECT_EQ(node->getLocalZOrder(), 0);
        EXPECT_EQ(node->getGlobalZOrder(), 0.0f);
        // An untouched tag is -1, not 0, so looking up tag 0 does not match nodes that nobody
        // tagged.
        EXPECT_EQ(node->getTag(), -1);
        EXPECT_EQ(node->getName(), "");
        EXPECT_FALSE(node->isRunning());
        // The cast gives null for a node that is no Sprite, so such rows skip the flip checks.
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            EXPECT_FALSE(sprite->isFlippedX());
            EXPECT_FALSE(sprite->isFlippedY());
        }
    }
}

} // namespace
} // namespace pf
