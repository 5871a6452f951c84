// What the floor does with a list of tubs or toppings: find the one under a finger, draw an open one, unlock the sold ones.
#pragma once
#include <string>

#include "base/Array.h"
#include "base/Geometry.h"
#include "scene/Node.h"

namespace piece_list {

// The first element of `list` under p (in the list's parent's coordinates) that is visible and whose
// lock state is `unlocked`; null when there is none.
template<class Piece>
Piece* pieceUnder(const pf::Array* list, const pf::Vec2& p, bool unlocked) {
    for (pf::Ref* item : *list) {
        auto* piece = static_cast<Piece*>(item);
        if (piece->getBoundingBox().containsPoint(p) && piece->isUnlocked == unlocked && piece->isVisible())
            return piece;
    }
    return nullptr;
}

// Uniformly one element of `list` whose isUnlocked is set.
template<class Piece>
Piece* randomUnlocked(const pf::Array* list) {
    pf::Array* unlocked = pf::Array::create();
    for (pf::Ref* item : *list)
        if (static_cast<Piece*>(item)->isUnlocked) unlocked->addObject(item);
    return static_cast<Piece*>(unlocked->getRandomObject());
}

// Every piece of `list` that the bought item sells becomes usable and drops its lock picture.
template<class Piece>
void unlockSold(const pf::Array* list, const std::string& itemName) {
    for (pf::Ref* element : *list) {
        auto* piece = static_cast<Piece*>(element);
        if (piece->getName() != itemName) continue;
        piece->isUnlocked = true;
        if (pf::Node* lock = piece->getChildByName("lock")) lock->setVisible(false);
    }
}

} // namespace piece_list
