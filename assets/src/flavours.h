// The twelve ice-cream flavours: colour, pattern and name, and the scoop and tub pictures drawn from them.
#pragma once

#include <cstdint>

#include "draw.h"

namespace assetgen {

enum class Pattern { speckles, waves, seeds, chips, berries, stripes, lattice, chunks, swirl, confetti, zigzag, split };

struct Flavour {
    const char* name = nullptr;
    Rgb base, accent;
    Pattern pattern{};
};

const Flavour& flavourOfTub(int tub); // tubs 1..12

// The flavour's pattern over a box, clipped by the caller; unit scales the marks (1 for a cone scoop).
void flavourPattern(cairo_t* cr, const Flavour& f, double x, double y, double w, double h, double unit,
                    std::uint32_t seed);
// A round scoop with a frilled lower edge, centred on (cx, cy), radius r.
void scoopBall(cairo_t* cr, const Flavour& f, double cx, double cy, double r);
// The scoop tub on the counter: a tub brimming with the flavour.
void scoopTub(cairo_t* cr, const Flavour& f, double w, double h);

} // namespace assetgen
