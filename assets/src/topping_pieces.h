// The single topping pieces (sauce coats and bottles, fruit, jelly, sprinkle marks, wafers) that the table
// and cone pictures are composed of.
#pragma once

#include <cstdint>

#include "draw.h"

namespace assetgen {

// The sauce of bottle `slot` coating a scoop of radius r centred on (cx, cy).
void sauceOnScoop(cairo_t* cr, int slot, double cx, double cy, double r);
// The squeeze bottle of sauce `slot`, filling w x h.
void sauceBottle(cairo_t* cr, int slot, double w, double h);
// One piece of fruit `slot` centred on (cx, cy) at scale s (1 fits about 26 points).
void fruitPiece(cairo_t* cr, int slot, double cx, double cy, double s);
// One jelly sweet of kind `slot`; variant picks among colours where the kind has several.
void jellyPiece(cairo_t* cr, int slot, double cx, double cy, double s, int variant);
// Sprinkles of kind `slot` scattered over a box, inside the clip path.
void sprinkleMarks(cairo_t* cr, int slot, double x, double y, double w, double h, double s, double density,
                   std::uint32_t seed, const PathFn& clip);
// The pale sugar heap the sprinkles of kind `slot` are piled on in their bowl.
Rgb sprinkleBase(int slot);
// One wafer of kind `slot` centred on (cx, cy), turned by angle.
void waferPiece(cairo_t* cr, int slot, double cx, double cy, double s, double angle);

} // namespace assetgen
