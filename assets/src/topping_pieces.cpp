// The single topping pieces: sauce coats and bottles, fruit, jelly sweets, sprinkle marks and wafers.
#include "topping_pieces.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// ---- sauces ----
const Rgb kSauce[6] = {hex(0x7B3FA8), hex(0x5A2E1A), hex(0x1C8658), hex(0xE0304A), hex(0xD98A2B), hex(0xF6E4C4)};
// How each sauce shows itself besides its colour; none repeats a flavour's pattern, so a sauced scoop
// still reads as its flavour.
enum class Drizzle { dots, smooth, loops, scallop, beads, curls };
// Read with the same index as kSauce, slot - 1, so the two tables must stay in the same order:
// slot 3 is the green sauce and draws loops.
const Drizzle kDrizzle[6] = {Drizzle::dots,    Drizzle::smooth, Drizzle::loops,
                             Drizzle::scallop, Drizzle::beads,  Drizzle::curls};

} // namespace

// The sauce cap over a scoop of radius r centred on (cx, cy): a coat with drips (or a drizzle of lines).
void sauceOnScoop(cairo_t* cr, int slot, double cx, double cy, double r) {
    // The slot must be 1 to 6, since it indexes both tables without a check.
    Rgb c = kSauce[slot - 1];
    Drizzle d = kDrizzle[slot - 1];
    // Line widths and mark sizes are written for a scoop of radius 33 and shrink with it: at r =
    // 10 on the bottle label, u is about 0.3 and the coat's 2.0 becomes about 0.6.
    double u = r / 33.0;
    // Holds the state from before the clip below, so that the restore near the end can lift that
    // clip for the last highlight.
    cairo_save(cr);
    // a coat over the top with drips hanging from its edge
    struct DripSet {
        // n is the number of drips along the edge, and len is the longest a drip may be as a share
        // of the scoop's radius, before the 0.85 factor in the coat.
        int n = 0;
        double len = 0, width = 0;
    };
    // The final entry is the one for curls. No entry has more than 6 drips, which is the size of
    // the bead arrays below.
    DripSet ds = d == Drizzle::smooth    ? DripSet{3, 0.6, 0.2}
                 : d == Drizzle::scallop ? DripSet{6, 0.28, 0.16}
                 : d == Drizzle::dots    ? DripSet{4, 0.5, 0.17}
                 : d == Drizzle::beads   ? DripSet{4, 0.34, 0.12}
                 : d == Drizzle::loops   ? DripSet{5, 0.3, 0.14}
                                         : DripSet{5, 0.42, 0.13};
    // Filled in as a side effect by the coat lambda, one entry for each drip, and read by the
    // beads branch. A drip set with more than 6 drips would write past the end.
    double beadX[6], beadY[6], beadR[6];
    double edge = cy - r * 0.56; // where the coat's edge runs across the scoop, leaving most of its flavour in view
    // Builds only the path, on whichever context it is given, so the same outline can be painted
    // first and used as a clip afterwards. It also stores the drip positions, so it has to run
    // before the beads are drawn.
    auto coat = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        // the cap over the dome down to the edge line, where the drips hang from it
        const double R = r + 2.5 * u, rise = std::asin(std::min(1.0, (cy - edge) / R));
        // With y pointing down, this arc runs from the left end of the edge over the top to the
        // right end. For r = 33, R is 35.5 and rise about 31 degrees, so both ends lie exactly on
        // the edge line. The min keeps asin within its domain.
        cairo_arc(k, cx, cy, R, M_PI + rise, 2 * M_PI - rise);
        // x0 is the right end, where the arc stops, and x1 the left end. The drips are therefore
        // laid from right to left, carrying on from the arc without a jump.
        double x0 = cx + R * std::cos(rise), x1 = cx - R * std::cos(rise);
        for (int i = 0; i < ds.n; ++i) {
            // Each drip owns 1/n of the edge and uses the part from 0.2 to 0.8 of it. With three
            // drips the first lies between 6.7% and 26.7% of the way along.
            double xa = x0 + (x1 - x0) * (i + 0.2) / ds.n, xb = x0 + (x1 - x0) * (i + 0.8) / ds.n;
            // The point where the next drip begins. For the last drip the fraction is 1, so the
            // path ends on x1, where the arc started.
            double xe = x0 + (x1 - x0) * (i + 1.0) / ds.n;
            // The sine varies the length between 0.4 and 1 times the full value, so the drips look
            // uneven without random numbers. The slot shifts the pattern, and a given slot gives
            // the same drips on each run.
            double len = r * ds.len * 0.85 * (0.7 + 0.3 * std::sin(i * 2.3 + slot));
            double wdt = (xb - xa) * 0.5;
            double mid = (xa + xb) / 2;
            beadX[i] = mid, beadY[i] = edge + len + wdt * 0.9, beadR[i] = wdt * 1.5;
            cairo_curve_to(k, xa, edge, mid + wdt, edge + len * 0.4, mid + wdt * 0.8, edge + len);
            cairo_curve_to(k, mid + wdt * 0.6, edge + len + wdt * 1.4, mid - wdt * 0.6, edge + len + wdt * 1.4,
                           mid - wdt * 0.8, edge + len);
            cairo_curve_to(k, mid - wdt, edge + len * 0.4, xb, edge, xe, edge);
        }
        // Both ends already meet at the left end of the edge, so closing adds no visible line
        // across the coat.
        cairo_close_path(k);
    };
    blob(cr, coat, c, 2.0 * u, 3.5 * u);
    if (d == Drizzle::beads) // heavy round drops at the ends of the drips
        for (int i = 0; i < ds.n; ++i) {
            blob(
                cr, [&](cairo_t* k) { ellipse(k, beadX[i], beadY[i], beadR[i], beadR[i] * 1.05); }, c, 1.8 * u, 2 * u);
            gloss(cr, beadX[i] - beadR[i] * 0.35, beadY[i] - beadR[i] * 0.35, beadR[i] * 0.3, beadR[i] * 0.22, 0.8);
        }
    // Clears whatever path the painting above may have left, which would otherwise become part of
    // the clip.
    cairo_new_path(cr);
    // The same outline is built again so that the marks below stay on the sauce, drips included.
    // The clip uses up this path.
    coat(cr);
    cairo_clip(cr);
    // The seed depends only on the slot, so the dots fall in the same places in each picture of
    // that sauce.
    Rand rnd(slot * 31);
    // Only dots, loops and curls put marks on the coat. The smooth, scallop and beads sauces are
    // told apart by their drips, so they pass through this chain untouched.
    if (d == Drizzle::dots) {
        for (int i = 0; i < 7; ++i) {
            // The seven angles run from 207 to 333 degrees, across the upper side of the scoop.
            // The outermost dots can lie below the coat's edge, where the clip leaves only what
            // falls on a drip.
            double a = M_PI * (1.15 + 0.7 * i / 6.0), rr = r * rnd.range(0.65, 0.9);
            flat(
                cr, [&](cairo_t* k) { ellipse(k, cx + std::cos(a) * rr, cy + std::sin(a) * rr, 3.4 * u, 3.4 * u); },
                hex(0x3B2A8A), 1.0);
        }
    } else if (d == Drizzle::loops) { // a white cursive drizzle along the coat
        cairo_new_path(cr);
        // With the path empty, the first line_to acts as a move_to. The sine swings x back faster
        // than t carries it forward, so the line turns back on itself in four loops. Its lowest
        // point is 0.66 r above the centre, still clear of the edge at 0.56 r.
        for (int i = 0; i <= 80; ++i) {
            double t = i / 80.0;
            cairo_line_to(cr, cx - 0.62 * r + 1.24 * r * t - 0.1 * r * std::sin(2 * M_PI * 4 * t),
                          cy - 0.76 * r + 0.1 * r * std::cos(2 * M_PI * 4 * t) - 0.08 * r * std::sin(M_PI * t));
        }
        set(cr, pal::white, 0.95);
        cairo_set_line_width(cr, 2.4 * u);
        cairo_stroke(cr);
    } else if (d == Drizzle::curls) { // dark chocolate shavings on the white coat
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 6; ++i) {
            // Odd and even shavings sit at different distances from the centre, which makes two
            // staggered rows instead of one arc.
            double a = M_PI * (1.2 + 0.6 * i / 5.0), rr = r * (i % 2 ? 0.7 : 0.86);
            double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
            cairo_new_path(cr);
            // Each shaving is an open arc of 216 degrees. The start turns by 54 degrees from one
            // to the next and repeats after three, so neighbours do not face the same way.
            cairo_arc(cr, x, y, 3.6 * u, M_PI * (0.1 + 0.3 * (i % 3)), M_PI * (1.3 + 0.3 * (i % 3)));
            set(cr, hex(0x6A3A22));
            cairo_set_line_width(cr, 2.4 * u);
            cairo_stroke(cr);
        }
    }
    // Lifts the clip and resets line width, cap and colour, so the highlight below is not cut off
    // by the coat's outline.
    cairo_restore(cr);
    gloss(cr, cx - r * 0.35, cy - r * 0.72, r * 0.24, r * 0.1, 0.7);
}

// The bottle is drawn on a grid of 48 by 62 units that is stretched to w x h, so the numbers below
// are grid units. A size of other proportions stretches the bottle, its label and the little scoop
// with it.
void sauceBottle(cairo_t* cr, int slot, double w, double h) {
    Rgb c = kSauce[slot - 1];
    double s = w / 48.0;
    cairo_save(cr);
    cairo_scale(cr, s, h / 62.0);
    // The body covers 7 to 41 across and 19 to 60 down, leaving a margin in the grid for its
    // outline and shadow.
    auto body = [](cairo_t* k) { roundRect(k, 7, 19, 34, 41, 11); };
    dropShadow(cr, body, 1, 2, 0.25);
    blob(cr, body, c, 2.2, 5);
    // shoulder and nozzle cap
    blob(
        cr, [](cairo_t* k) { roundRect(k, 13, 12, 22, 10, 4); }, hex(0xF5F0E8), 2, 2);
    // The foot of the nozzle, at 13, lies one unit below the top of the shoulder at 12, so no gap
    // shows between them.
    blob(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 19, 13);
            cairo_line_to(k, 22.5, 2);
            cairo_line_to(k, 25.5, 2);
            cairo_line_to(k, 29, 13);
            cairo_close_path(k);
        },
        hex(0xF5F0E8), 2, 1.5);
    // the label shows a scoop with this very sauce on it
    blob(
        cr, [](cairo_t* k) { roundRect(k, 10, 29, 28, 24, 6); }, pal::white, 1.6, 2);
    // A second save limits the label's clip to the label, while the scaling set up above stays in
    // force.
    cairo_save(cr);
    cairo_new_path(cr);
    // Must match the label's rectangle above. The scoop reaches down to 56 but the label ends at
    // 53, so the clip trims the scoop's lowest 3 units.
    roundRect(cr, 10, 29, 28, 24, 6);
    cairo_clip(cr);
    flat(
        cr, [](cairo_t* k) { ellipse(k, 24, 46, 10, 10); }, hex(0xFFF1C9), 1.2);
    // Centre and radius repeat those of the plain scoop just drawn, so the coat sits on it. Its
    // clip is added to the label's, and its own restore brings the label's back.
    sauceOnScoop(cr, slot, 24, 46, 10);
    cairo_restore(cr);
    gloss(cr, 15, 26, 3, 6, 0.5);
    cairo_restore(cr);
}

// ---- fruit ----
void fruitPiece(cairo_t* cr, int slot, double cx, double cy, double s) {
    switch (slot) {
    case 1: { // cherry with stem and leaf
        cairo_save(cr);
        cairo_new_path(cr);
        // The stem goes first and starts at 6 s above the centre, while the cherry reaches up to
        // 7.5 s, so the fruit covers the foot of the stem.
        cairo_move_to(cr, cx, cy - 6 * s);
        cairo_curve_to(cr, cx + 1 * s, cy - 12 * s, cx + 5 * s, cy - 16 * s, cx + 8 * s, cy - 18 * s);
        set(cr, hex(0x4E7A2A));
        cairo_set_line_width(cr, 2.4 * s);
        cairo_stroke(cr);
        cairo_restore(cr);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, cx + 10 * s, cy - 17 * s, 5 * s, 2.6 * s); }, pal::green, 1.2 * s);
        blob(
            cr, [&](cairo_t* k) { ellipse(k, cx, cy + 2 * s, 10.5 * s, 9.5 * s); }, hex(0x7A0A22), 2 * s, 3 * s);
        gloss(cr, cx - 4 * s, cy - 2 * s, 3 * s, 2 * s, 0.8);
        break;
    }
    case 2: { // strawberry with seeds and leaves
        // Two mirrored curves that start and end at the pointed tip below and meet in the shallow
        // dip at the top.
        auto berry = [&](cairo_t* k) {
            cairo_move_to(k, cx, cy + 13 * s);
            cairo_curve_to(k, cx - 14 * s, cy + 2 * s, cx - 13 * s, cy - 10 * s, cx, cy - 9 * s);
            cairo_curve_to(k, cx + 13 * s, cy - 10 * s, cx + 14 * s, cy + 2 * s, cx, cy + 13 * s);
            cairo_close_path(k);
        };
        blob(cr, berry, hex(0x9C1024), 2 * s, 3 * s);
        set(cr, hex(0xFFE36B));
        // Steps of two pick the corners and the middle of a 3 by 3 grid: i = 4 gives column 0 and
        // row 1, which is then moved 2 s to the right.
        for (int i = 0; i < 9; i += 2) {
            double x = cx + ((i % 3) - 1) * 6 * s + (i / 3 % 2) * 2 * s, y = cy - 3 * s + (i / 3) * 5 * s;
            ellipse(cr, x, y, 1.1 * s, 1.5 * s);
            cairo_fill(cr);
        }
        // Drawn after the berry so that the leaves lie over its top edge.
        flat(
            cr, [&](cairo_t* k) { starPath(k, cx, cy - 9.5 * s, 8 * s, 3 * s, 5); }, pal::green, 1.2 * s);
        break;
    }
    case 3: { // banana slice
        blob(
            cr, [&](cairo_t* k) { ellipse(k, cx, cy, 11 * s, 10 * s); }, hex(0xFFF6C8), 2 * s, 2 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cr, cx, cy, 8 * s, 7.2 * s);
        set(cr, hex(0xF2DC90));
        cairo_set_line_width(cr, 1.2 * s);
        cairo_stroke(cr);
        set(cr, hex(0x8A6A3A));
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            ellipse(cr, cx + std::cos(a) * 3 * s, cy + std::sin(a) * 3 * s, 0.9 * s, 0.9 * s);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        break;
    }
    case 4: { // kiwi slice
        // Skin, flesh and core are full ellipses stacked from large to small, so their order
        // matters. The flesh leaves a rim of 1.4 s of skin showing.
        blob(
            cr, [&](cairo_t* k) { ellipse(k, cx, cy, 12 * s, 11 * s); }, hex(0xA88A58), 1.8 * s, 1.5 * s);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, cx, cy, 10.6 * s, 9.6 * s); }, hex(0xCCF484), 0);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, cx, cy, 4.6 * s, 4.2 * s); }, hex(0xFAFCE0), 0);
        set(cr, hex(0x1E1A14));
        for (int i = 0; i < 10; ++i) {
            // Ten seeds, 36 degrees apart, centred just outside the pale core, whose half-width is
            // 4.6 s against 6.4 s for the seed ring.
            double a = i * 2 * M_PI / 10;
            ellipse(cr, cx + std::cos(a) * 6.4 * s, cy + std::sin(a) * 5.9 * s, 1.2 * s, 1.7 * s);
            cairo_fill(cr);
        }
        break;
    }
    case 5: { // orange wedge
        auto wedge = [&](cairo_t* k) {
            cairo_new_sub_path(k);
            // From 0 to pi the arc passes through the bottom, since y points down, which puts the
            // flat cut side on top. Raising the centre by 5 s makes the wedge reach from 5 s above
            // the middle to 8 s below it.
            cairo_arc(k, cx, cy - 5 * s, 13 * s, 0, M_PI);
            cairo_close_path(k);
        };
        blob(cr, wedge, hex(0xD85006), 2 * s, 2 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - 5 * s, 10 * s, 0, M_PI);
        cairo_close_path(cr);
        set(cr, hex(0xF07418));
        cairo_fill(cr);
        set(cr, hex(0xFFF3D0));
        cairo_set_line_width(cr, 1.3 * s);
        // Three spokes at 45, 90 and 135 degrees divide the flesh into four segments, all drawn by
        // the one stroke after the loop.
        for (int i = 1; i < 4; ++i) {
            double a = i * M_PI / 4;
            cairo_move_to(cr, cx, cy - 5 * s);
            cairo_line_to(cr, cx + std::cos(a) * 10 * s, cy - 5 * s + std::sin(a) * 10 * s);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    default: { // a cluster of blueberries
        // The berries have radius 7 and their centres are 11 to 12 apart, so they overlap. The
        // upper one is drawn last and lies in front.
        const double off[3][2] = {{-6, 3}, {6, 3}, {0, -6}};
        for (auto& o : off) {
            double x = cx + o[0] * s, y = cy + o[1] * s;
            blob(
                cr, [&](cairo_t* k) { ellipse(k, x, y, 7 * s, 7 * s); }, hex(0x3E4FB0), 1.6 * s, 2 * s);
            flat(
                cr, [&](cairo_t* k) { starPath(k, x, y - 2 * s, 2.6 * s, 1.1 * s, 5); }, hex(0x1E2A6A), 0);
            gloss(cr, x - 3 * s, y - 3 * s, 1.8 * s, 1.2 * s, 0.6);
        }
    }
    }
}

// ---- jelly ----
namespace {
const Rgb kJelly[6] = {hex(0xF23A4A), hex(0xF26AA6), hex(0x3A6AE8), hex(0xFFC862), hex(0x49C7E8), hex(0x7A3AD0)};
} // namespace

void jellyPiece(cairo_t* cr, int slot, double cx, double cy, double s, int variant) {
    // Read before the switch, so the slot must be 1 to 6 even though the switch has a default.
    Rgb c = kJelly[slot - 1];
    if (slot == 2) { // jelly beans change colour with the variant
        const Rgb beans[3] = {hex(0xF26AA6), hex(0xFFE04A), hex(0x7AE0FF)};
        // Replaces the table's colour for slot 2 and wraps around: variant 4 gives entry 1, the
        // yellow. The variant must not be negative, because the remainder would be negative too.
        // Other slots ignore it.
        c = beans[variant % 3];
    }
    switch (slot) {
    case 1: // gummy bear
        // The body, head, ears, arms and legs go into one path, so the bear is handed over as a
        // single shape and not as eight separate blobs.
        blob(
            cr,
            [&](cairo_t* k) {
                ellipse(k, cx, cy + 4 * s, 7.5 * s, 8.5 * s);
                ellipse(k, cx, cy - 7 * s, 6 * s, 5.5 * s);
                ellipse(k, cx - 5 * s, cy - 11 * s, 2.4 * s, 2.4 * s);
                ellipse(k, cx + 5 * s, cy - 11 * s, 2.4 * s, 2.4 * s);
                ellipse(k, cx - 7.5 * s, cy + 1 * s, 2.8 * s, 3.5 * s);
                ellipse(k, cx + 7.5 * s, cy + 1 * s, 2.8 * s, 3.5 * s);
                ellipse(k, cx - 4.5 * s, cy + 11 * s, 3.4 * s, 2.8 * s);
                ellipse(k, cx + 4.5 * s, cy + 11 * s, 3.4 * s, 2.8 * s);
            },
            c, 1.6 * s, 2.5 * s);
        gloss(cr, cx - 2 * s, cy - 8 * s, 2 * s, 1.2 * s, 0.7);
        break;
    case 2: // jelly bean
        blob(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, cx - 9 * s, cy);
                // The two upper curves meet 4 s above the centre, lower than the humps on either
                // side, which makes the bean's dent. One wide curve closes the underside.
                cairo_curve_to(k, cx - 10 * s, cy - 8 * s, cx - 2 * s, cy - 8 * s, cx, cy - 4 * s);
                cairo_curve_to(k, cx + 2 * s, cy - 8 * s, cx + 10 * s, cy - 8 * s, cx + 9 * s, cy);
                cairo_curve_to(k, cx + 8 * s, cy + 7 * s, cx - 8 * s, cy + 7 * s, cx - 9 * s, cy);
                cairo_close_path(k);
            },
            c, 1.6 * s, 2.5 * s);
        gloss(cr, cx - 4 * s, cy - 3 * s, 3 * s, 1.2 * s, 0.7);
        break;
    case 3: { // gummy worm, two colours
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 11 * s, cy + 6 * s);
        cairo_curve_to(cr, cx - 6 * s, cy - 10 * s, cx + 4 * s, cy + 12 * s, cx + 11 * s, cy - 6 * s);
        set(cr, darker(c, 0.5));
        cairo_set_line_width(cr, 9 * s);
        // The worm is one line stroked twice, and the path is kept for the second pass. 9 s of
        // dark under 6.5 s of colour leaves a rim of 1.25 s on each side.
        cairo_stroke_preserve(cr);
        // Both ends have the same y, so the colour changes only from left to right, in step with
        // the worm's length.
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - 11 * s, 0, cx + 11 * s, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
        // This stop lies just 0.02 after the one before, so the colours change over about 0.44 s
        // and look like two halves instead of a long blend.
        cairo_pattern_add_color_stop_rgb(g, 0.52, 0.55, 0.9, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.9, 0.25);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 6.5 * s);
        cairo_stroke(cr);
        // The context keeps its own reference to the pattern, so this gives up only ours. Without
        // it each worm would leak one.
        cairo_pattern_destroy(g);
        cairo_restore(cr);
        break;
    }
    case 4: // peach ring
        blob(
            cr,
            [&](cairo_t* k) {
                ellipse(k, cx, cy, 10 * s, 9 * s);
                // Keeps cairo from drawing a line between the outer ellipse and the start of the
                // inner circle.
                cairo_new_sub_path(k);
                // Drawn backwards because cairo's default winding rule leaves a hole only where
                // the inner loop turns against the outer one.
                cairo_arc_negative(k, cx, cy, 4 * s, 2 * M_PI, 0);
            },
            c, 1.6 * s, 2.5 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        // A band from 18 to 162 degrees along the lower half. Its radius of 7 s is midway between
        // the hole at 4 s and the rim.
        cairo_arc(cr, cx, cy, 7 * s, M_PI * 0.1, M_PI * 0.9);
        set(cr, hex(0xFFE04A));
        cairo_set_line_width(cr, 3.5 * s);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    case 5: // sugared jelly cube
        blob(
            cr, [&](cairo_t* k) { roundRect(k, cx - 8.5 * s, cy - 8.5 * s, 17 * s, 17 * s, 4 * s); }, c, 1.6 * s,
            3 * s);
        set(cr, pal::white, 0.9);
        for (int i = 0; i < 9; ++i) {
            // A 3 by 3 grid of sugar grains, with each odd one moved right by s so that the rows
            // look less regular.
            ellipse(cr, cx + ((i % 3) - 1) * 5 * s + (i % 2) * s, cy + ((i / 3) - 1) * 5 * s, 0.9 * s, 0.9 * s);
            cairo_fill(cr);
        }
        break;
    default: // gummy star
        blob(
            cr, [&](cairo_t* k) { starPath(k, cx, cy, 11 * s, 5.5 * s, 5); }, c, 1.6 * s, 2.5 * s);
        gloss(cr, cx - 2 * s, cy - 4 * s, 2 * s, 1.2 * s, 0.7);
    }
}

// ---- sprinkles ----
void sprinkleMarks(cairo_t* cr, int slot, double x, double y, double w, double h, double s, double density,
                   std::uint32_t seed, const PathFn& clip) {
    // The same seed and arguments repeat the same scatter, so a picture comes out alike each time.
    Rand rnd(seed);
    const Rgb rainbow[6] = {hex(0xFF4A6A), hex(0xFFD23F), hex(0x4AD07A), hex(0x4A9FFF), hex(0xB36BFF), pal::white};
    cairo_save(cr);
    // whole sprinkles wherever their middle falls inside the area: none is cut in pieces at its edge
    auto inside = [&](double px, double py) {
        // The test uses the context's own current path, so it clears it before and after. It must
        // therefore run before a sprinkle's path is begun.
        cairo_new_path(cr);
        clip(cr);
        const bool in = cairo_in_fill(cr, px, py);
        cairo_new_path(cr);
        return in;
    };
    // Spacing of the grid, wider for the larger pearls. Doubling the density halves it and gives
    // about four times as many sprinkles. Both s and density must be above zero: a step of 0 would
    // never move the loops on.
    double step = (slot == 6 ? 7.5 : 6.5) * s / density;
    int i = 0;
    // Each row starts at a different offset taken from its height, so the columns do not line up.
    // The counter i advances for skipped cells too, so a sprinkle's colour depends on its cell and
    // not on how many were drawn before it.
    for (double gy = y + step * 0.4; gy < y + h; gy += step)
        for (double gx = x + step * 0.4 + std::fmod(gy * 0.61, step); gx < x + w; gx += step, ++i) {
            // A shift of at most 0.35 of a step each way leaves neighbours in a row at least 0.3
            // of a step apart across.
            double px = gx + rnd.range(-0.35, 0.35) * step, py = gy + rnd.range(-0.35, 0.35) * step;
            // Drawn before the test below, so each cell uses up the same three random numbers and
            // a different clip shape does not move the remaining sprinkles. Half a turn is enough
            // for strands, which look the same from both ends.
            double a = rnd.range(0, M_PI);
            if (!inside(px, py)) continue;
            switch (slot) {
            case 1: // rainbow strands, rimmed so they stand out on any scoop
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, px - std::cos(a) * 2.4 * s, py - std::sin(a) * 2.4 * s);
                cairo_line_to(cr, px + std::cos(a) * 2.4 * s, py + std::sin(a) * 2.4 * s);
                set(cr, pal::outline, 0.55);
                // The extra 1.4 does not scale with s, so a rim of 0.7 stays on each side of the
                // strand even when the sprinkles are small.
                cairo_set_line_width(cr, 2.0 * s + 1.4);
                cairo_stroke_preserve(cr);
                set(cr, rainbow[i % 5]);
                cairo_set_line_width(cr, 2.0 * s);
                cairo_stroke(cr);
                break;
            case 2: // chocolate curls
                cairo_new_sub_path(cr);
                // The arc covers 234 degrees from a random start, which leaves each curl open on a
                // different side.
                cairo_arc(cr, px, py, 2.2 * s, a, a + M_PI * 1.3);
                set(cr, hex(0x4A2614));
                cairo_set_line_width(cr, 1.6 * s);
                cairo_stroke(cr);
                break;
            case 3: // candy dots, blue and white
                set(cr, i % 3 ? hex(0x2F7BF0) : pal::white);
                ellipse(cr, px, py, 2.2 * s, 2.2 * s);
                cairo_fill_preserve(cr);
                set(cr, pal::outline, 0.55);
                cairo_set_line_width(cr, 0.7);
                cairo_stroke(cr);
                break;
            case 4: // stars
                starPath(cr, px, py, 3.0 * s, 1.3 * s, 5, a);
                set(cr, i % 2 ? hex(0xFFD23F) : pal::white);
                cairo_fill_preserve(cr);
                set(cr, hex(0x9A6418));
                cairo_set_line_width(cr, 0.6 * s);
                cairo_stroke(cr);
                break;
            case 5: // hearts
                // Hearts stay upright: the angle is drawn for them as well but not applied.
                heartPath(cr, px, py, 2.6 * s);
                set(cr, i % 3 ? hex(0xC8143A) : hex(0xFF6A8A));
                cairo_fill_preserve(cr);
                set(cr, hex(0xA0204A), 0.7);
                cairo_set_line_width(cr, 0.7);
                cairo_stroke(cr);
                break;
            default: // sugar pearls
                set(cr, hex(0xC8CCD8));
                ellipse(cr, px, py, 2.6 * s, 2.6 * s);
                cairo_fill_preserve(cr);
                set(cr, hex(0x7A7E90), 0.8);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
                set(cr, pal::white);
                // A small white spot up and to the left of the middle, over the grey ball, makes
                // the pearl look round.
                ellipse(cr, px - 0.8 * s, py - 0.8 * s, 1.0 * s, 1.0 * s);
                cairo_fill(cr);
            }
        }
    cairo_restore(cr);
}

Rgb sprinkleBase(int slot) {
    // a pale sugar heap under the marks, so the marks themselves carry the look
    const Rgb base[6] = {hex(0xFFF3E6), hex(0xF2DCC4), hex(0xFFF3E6), hex(0xFFF6DA), hex(0xFFEEF2), hex(0xEAF4FA)};
    // The slot must be 1 to 6, as for the other tables.
    return base[slot - 1];
}

// ---- wafers ----
void waferPiece(cairo_t* cr, int slot, double cx, double cy, double s, double angle) {
    const Rgb wafer = pal::waffle, dark = pal::waffleDark;
    cairo_save(cr);
    // Moving first and turning second makes the piece turn about its own centre. The shapes below
    // are therefore drawn around (0, 0), with a positive angle turning clockwise.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    switch (slot) {
    case 1: { // rolled wafer with a spiral
        auto roll = [&](cairo_t* k) { roundRect(k, -4.5 * s, -16 * s, 9 * s, 32 * s, 4 * s); };
        blob(cr, roll, wafer, 1.6 * s, 2 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        roll(cr);
        cairo_clip(cr);
        set(cr, hex(0x9A6438));
        cairo_set_line_width(cr, 1.3 * s);
        // The slanted lines start 2 s above the roll and overshoot both sides by half a unit, so
        // the clip trims them and no line ends short of the edge. Each falls 3.5 s on its way
        // across, which gives the wound look.
        for (double y = -18 * s; y < 18 * s; y += 5 * s) {
            cairo_move_to(cr, -5 * s, y);
            cairo_line_to(cr, 5 * s, y + 3.5 * s);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case 2: { // fan wafer
        auto fan = [&](cairo_t* k) {
            cairo_move_to(k, 0, 14 * s);
            // With a current point set, the arc first draws a line to its own start. That makes
            // one straight side of the fan, and closing the path makes the other.
            cairo_arc(k, 0, 14 * s, 26 * s, -M_PI * 0.68, -M_PI * 0.32);
            cairo_close_path(k);
        };
        blob(cr, fan, hex(0xFCE8B8), 1.6 * s, 2 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        fan(cr);
        cairo_clip(cr);
        set(cr, dark);
        cairo_set_line_width(cr, 1.2 * s);
        // Seven ribs, about 5 degrees apart, spread from the handle point. They are 30 s long
        // against a fan radius of 26 s, so the clip ends them at the rim.
        for (int i = -3; i <= 3; ++i) {
            double a = -M_PI / 2 + i * 0.09;
            cairo_move_to(cr, 0, 14 * s);
            cairo_line_to(cr, std::cos(a) * 30 * s, 14 * s + std::sin(a) * 30 * s);
        }
        for (double r = 6; r < 26; r += 5) {
            // Without this, each cross arc would be joined by a line to the end of the previous
            // one or of the last rib.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 14 * s, r * s, -M_PI * 0.7, -M_PI * 0.3);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case 3: { // biscuit stick dipped in chocolate
        blob(
            cr, [&](cairo_t* k) { roundRect(k, -2.6 * s, -17 * s, 5.2 * s, 34 * s, 2.6 * s); }, hex(0xF2C27A), 1.4 * s,
            1 * s);
        // Wider than the stick and drawn over it. It ends 4.5 s below the centre, leaving the
        // lowest 12.5 s of biscuit bare.
        blob(
            cr, [&](cairo_t* k) { roundRect(k, -3.4 * s, -17.5 * s, 6.8 * s, 22 * s, 3.4 * s); }, hex(0x5A2E1A),
            1.4 * s, 1.5 * s);
        gloss(cr, -1 * s, -10 * s, 0.8 * s, 4 * s, 0.5);
        break;
    }
    case 4: { // waffle triangle
        auto tri = [&](cairo_t* k) {
            cairo_move_to(k, 0, -16 * s);
            cairo_line_to(k, 13 * s, 12 * s);
            cairo_line_to(k, -13 * s, 12 * s);
            cairo_close_path(k);
        };
        blob(cr, tri, hex(0xA45A18), 1.8 * s, 2 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        tri(cr);
        cairo_clip(cr);
        set(cr, dark);
        cairo_set_line_width(cr, 1.3 * s);
        // Each k gives two lines leaning opposite ways, and together they form the diamond
        // lattice. They shift 20 s sideways on the way down, so they start well outside the
        // triangle and the clip trims them.
        for (double k = -30; k < 30; k += 5) {
            cairo_move_to(cr, k * s, -20 * s);
            cairo_line_to(cr, (k + 20) * s, 14 * s);
            cairo_move_to(cr, k * s, -20 * s);
            cairo_line_to(cr, (k - 20) * s, 14 * s);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case 5: { // round butter cookie
        auto cookie = [&](cairo_t* k) {
            cairo_new_sub_path(k);
            for (int i = 0; i < 24; ++i) {
                // Points 15 degrees apart alternate between radius 13.5 and 12.5, which gives the
                // edge twelve small bumps.
                double a = i * M_PI / 12, r = (i % 2 ? 12.5 : 13.5) * s;
                cairo_line_to(k, std::cos(a) * r, std::sin(a) * r);
            }
            cairo_close_path(k);
        };
        blob(cr, cookie, hex(0xFFE6A8), 1.6 * s, 2 * s);
        set(cr, dark);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            ellipse(cr, std::cos(a) * 8 * s, std::sin(a) * 8 * s, 1.1 * s, 1.1 * s);
            cairo_fill(cr);
        }
        ellipse(cr, 0, 0, 1.4 * s, 1.4 * s);
        cairo_fill(cr);
        break;
    }
    default: { // wafer sheet with its grid and cream layers
        auto sheet = [&](cairo_t* k) { roundRect(k, -8 * s, -15 * s, 16 * s, 30 * s, 2 * s); };
        blob(cr, sheet, hex(0xEC8AAE), 1.6 * s, 2 * s);
        cairo_save(cr);
        cairo_new_path(cr);
        sheet(cr);
        cairo_clip(cr);
        set(cr, hex(0xB8285E));
        // Two cream bands, from -8 to -2 and from 3 to 9, filled together. They come before the
        // grid so that its lines run over them.
        cairo_rectangle(cr, -8 * s, -8 * s, 16 * s, 6 * s);
        cairo_rectangle(cr, -8 * s, 3 * s, 16 * s, 6 * s);
        cairo_fill(cr);
        set(cr, dark);
        cairo_set_line_width(cr, 1.0 * s);
        // Five upright lines. The first and last lie on the sheet's own edges, so the clip takes
        // away their outer halves.
        for (double k = -8; k <= 8; k += 4) {
            cairo_move_to(cr, k * s, -15 * s);
            cairo_line_to(cr, k * s, 15 * s);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    }
    // Undoes the move and the turn along with colours and line widths, so the caller's coordinates
    // apply again.
    cairo_restore(cr);
}

} // namespace assetgen
