// What the shop floor's files share: the topping families, the level clock's timer, and playing an effect.
#pragma once
#include "common/Sounds.h"

namespace shop_floor {

// The five topping families in table order: the order of their buttons, their lists and their dragged fields.
enum Family { BOTTLES = 0, FRUIT, JELLY, SPRINKLES, WAFER };
inline constexpr int FAMILY_COUNT = 5;
// Whether the level being played offers the family: the bottles always, the others by the level's flag.
bool levelOffersFamily(int family);

// The level clock's timer, scheduled under the name of its tick.
inline constexpr const char* CLOCK_KEY = "changeTime";

} // namespace shop_floor
