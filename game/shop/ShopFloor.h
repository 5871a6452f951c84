// What the shop floor's parts share: the topping families, the level clock's timer, frame animations, playing an effect.
#pragma once
#include <string>

#include "common/Sounds.h"

namespace pf {
class Animate;
}

namespace shop_floor {

// The five topping families in table order: the order of their buttons, their lists and their dragged fields.
enum Family { BOTTLES = 0, FRUIT, JELLY, SPRINKLES, WAFER };
inline constexpr int FAMILY_COUNT = 5;
// Whether the level being played offers the family: the bottles always, the others by the level's flag.
bool levelOffersFamily(int family);

// The level clock's timer, scheduled under the name of its tick.
inline constexpr const char* CLOCK_KEY = "changeTime";

// A frame animation of the cached frames pattern % 1..count, `delay` seconds each, played once.
pf::Animate* frameAnimation(const std::string& pattern, int count, float delay);

} // namespace shop_floor
