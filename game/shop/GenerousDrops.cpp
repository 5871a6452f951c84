// Generous drops: the boxes a held piece may land in, beyond the usual ones.
#include "shop/GenerousDrops.h"

#include <algorithm>

#include "scene/Sprite.h"
#include "common/AssistOptions.h"

namespace generous_drops {

namespace {
// The node's own box, from its origin to its content size, carried through its world transform, so
// a piece and a cone under different parents are compared in one coordinate space.
pf::Rect onScreen(const pf::Node* node) {
    const pf::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(pf::Rect(0, 0, size.width, size.height));
}
} // namespace

bool on() { return assist::isOn(assist::Option::GenerousDrops); }

bool overlapsUpperHalf(const pf::Node* piece, const pf::Node* cone) {
    if (!piece || !cone) return false;
    const pf::Rect a = onScreen(piece), b = onScreen(cone);
    // The cone's middle height is the lower edge to pass: for a cone box from y 100 to 200 it is
    // 150, and a piece whose top is at 150 misses while one at 151 overlaps.
    const float upperMinY = b.getMidY();
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           upperMinY < a.getMaxY();
}

bool overCustomer(const pf::Sprite* customer, const pf::Vec2& coneInWorld) {
    return customer && customer->isVisible() && onScreen(customer).containsPoint(coneInWorld);
}

} // namespace generous_drops
