// The cone pictures, shared with the pictures that show a cone outside the counter (the game's icon).
#pragma once

#include <cairo.h>

namespace assetgen {

// Cone `shape` (1 waffle, 2 cake cup, 3 sugar cone) in a w x h box, rim at the top; with the sleeve of shape 3.
void drawCone(cairo_t* cr, int shape, double w, double h, bool withSleeve);

} // namespace assetgen
