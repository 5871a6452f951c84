// The thirty toppings in five families: their names, sizes and the table and cone pictures of each.
#pragma once

#include <string>

#include "draw.h"

namespace assetgen {

enum class Family { bottles = 0, fruit, jelly, sprinkles, wafer };

const char* familyFolder(Family f); // "bottles", "fruit", ...
const char* familyLabel(Family f);  // "Sauce", "Fruit", ...
Rgb familyColour(Family f);
std::string toppingName(Family f, int slot); // slot 1..6
void toppingTableSize(Family f, int slot, int& w, int& h);
void toppingConeSize(Family f, int& w, int& h);

// The topping as it stands on the topping table, filling a w x h picture.
void drawToppingTable(cairo_t* cr, Family f, int slot, double w, double h);
// The same topping as it lands on a cone, filling a picture of toppingConeSize.
void drawToppingCone(cairo_t* cr, Family f, int slot, double w, double h);

} // namespace assetgen
