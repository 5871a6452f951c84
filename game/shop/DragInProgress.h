// The drag in progress on the shop floor: what the finger holds, where it came from, which target is lit.
#pragma once
#include <array>

#include "shop/ShopFloor.h"

namespace pf {
class Sprite;
}

class Cone;
class Ingredient;
class Scoop;

struct DragInProgress {
    // What is held. A touch picks up every piece under the finger, so in principle several at once;
    // each is dropped on its own.
    Scoop* scoop = nullptr;
    std::array<Ingredient*, shop_floor::FAMILY_COUNT> toppings{};
    Cone* cone = nullptr;

    // Where a held topping came from: its spot (1..6) on the topping table. A held cone goes back to
    // its own place (Cone::placeName); a scoop dropped beside every cone is lost, so it needs no way home.
    std::array<int, shop_floor::FAMILY_COUNT> toppingSpot{};

    // Which target is lit (drawn at the target scale): the table cone a held scoop or topping would land
    // on, and the customer whose order bubble a held cone would reach. Null when none is.
    Cone* litCone = nullptr;
    pf::Sprite* litCustomer = nullptr;
};
