// Generous drops: a scoop or topping lands when any part of it overlaps the cone's upper half, and a cone
// held over the customer is taken as held over the order bubble.
#pragma once
#include "base/Array.h"
#include "base/Geometry.h"
#include "shop/Cone.h"

namespace pf {
class Node;
class Sprite;
}

namespace generous_drops {
// Generous drops are on for this run.
bool on();
// The held piece's box overlaps the upper half of the cone's box (both as they stand on screen).
bool overlapsUpperHalf(const pf::Node* piece, const pf::Node* cone);
// The cone the held piece lands on: the first that `exactly` takes (the usual test), or else the first
// that `canTake` whose upper half the piece overlaps; null for none.
template<class Exactly, class CanTake>
Cone* chooseCone(pf::Array* cones, const pf::Node* piece, Exactly exactly, CanTake canTake) {
    for (pf::Ref* item : *cones)
        if (exactly(static_cast<const Cone*>(item))) return static_cast<Cone*>(item);
    for (pf::Ref* item : *cones) {
        auto* cone = static_cast<Cone*>(item);
        if (canTake(cone) && overlapsUpperHalf(piece, cone)) return cone;
    }
    return nullptr;
}
// The cone's point (on screen) lies over the customer's body.
bool overCustomer(const pf::Sprite* customer, const pf::Vec2& coneInWorld);
} // namespace generous_drops
