// Readable orders: each topping of an order scaled up over its own dark silhouette.
#include "shop/ReadableOrders.h"

#include "scene/Sprite.h"
#include "shop/Cone.h"
#include "shop/FloorLayout.h"
#include "common/AssistOptions.h"

namespace readable_orders {

namespace {
// Makes an order's toppings stand out: with the option on, each tagged topping is scaled up in
// place and backed by a tinted copy of its own frame.
const pf::Color3B OUTLINE_COLOUR{70, 36, 28};
}

void enlargeToppings(Cone* order) {
    if (!order || !assist::isOn(assist::Option::ReadableOrders)) return;
    for (int tag : {floor_layout::SAUCE_TAG, floor_layout::FRUIT_TAG, floor_layout::JELLY_TAG,
                    floor_layout::SPRINKLES_TAG, floor_layout::WAFER_TAG}) {
        auto* topping = dynamic_cast<pf::Sprite*>(order->getChildByTag(tag));
        if (!topping || !topping->getSpriteFrame()) continue;
        // Multiplies whatever scale the topping already has, so a second call on the same order
        // would enlarge it again (1.25 to 1.5625) and add another outline.
        topping->setScale(topping->getScaleX() * ENLARGED, topping->getScaleY() * ENLARGED);
        pf::Sprite* outline = pf::Sprite::createWithSpriteFrame(topping->getSpriteFrame());
        if (!outline) continue;
        outline->setName(OUTLINE_NAME);
        outline->setColor(OUTLINE_COLOUR);
        const pf::Size& size = topping->getContentSize();
        outline->setPosition(size.width / 2, size.height / 2);
        // The outline is the topping's child and inherits its scale: 1.25 * 1.12 makes it 1.4
        // times the topping's earlier size.
        outline->setScale(OUTLINE);
        topping->addChild(outline, -1);
    }
}

} // namespace readable_orders
