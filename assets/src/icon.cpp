// The game's icon: a sugar cone with two scoops and a cherry on a sky-blue badge, in the house style.
#include "icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "cones.h"
#include "draw.h"
#include "flavours.h"
#include "layout.h"
#include "pack.h"

namespace assetgen {

namespace {
// The icon is composed on a 256-point square and scaled to each size.
constexpr double kDesign = 256;
// Tub numbers as flavourOfTub counts them, from 1 to 12, not zero-based indexes.
constexpr int kStrawberry = 12, kMintChip = 1;

// The disc spans 12 to 244 across and 14 to 246 down, which leaves 10 points of the 256 square
// below it for the shadow, dropped by 4.
void badge(cairo_t* cr) {
    auto disc = [](cairo_t* k) { ellipse(k, 128, 130, 116, 116); };
    dropShadow(cr, disc, 0, 4, 0.25);
    blob(cr, disc, pal::sky, 5, 10);
    // a ring of cream just inside the rim, like the parlour's round signs
    cairo_save(cr);
    // cairo_save does not cover the current path, so leftovers must be cleared or the stroke below
    // would draw them too.
    cairo_new_path(cr);
    ellipse(cr, 128, 130, 104, 104);
    set(cr, pal::cream, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The stalk goes first so that the fruit hides its lower end: it starts 0.7 r above the centre,
// inside the fruit's 0.95 r half-height. Offsets and line widths are all multiples of r.
void cherry(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    set(cr, darker(pal::green, 0.35));
    cairo_set_line_width(cr, r * 0.28);
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.6, cx + r * 0.8, cy - r * 2.0, cx + r * 1.3, cy - r * 2.1);
    cairo_stroke(cr);
    cairo_restore(cr);
    blob(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy, r, r * 0.95); }, pal::red, r * 0.18, r * 0.3);
    gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, 0.7);
}

// A fixed seed scatters the sprinkles alike on each call, so the icon sizes match. Each pass draws
// the distance before the turn; swapping or adding draws changes the whole pattern.
void sprinkles(cairo_t* cr, double cx, double cy, double r) {
    const Rgb colours[] = {pal::butter, pal::lavender, pal::white, pal::orange, pal::teal};
    Rand rand(7);
    for (int i = 0; i < 9; ++i) {
        // Angles run evenly from 1.05 pi to 1.95 pi, the upper half since y points down; i = 4
        // gives 1.5 pi, straight up. With r = 38 the distance lies between 17.1 and 30.4, inside
        // the scoop.
        double a = M_PI * (1.05 + 0.9 * i / 8.0), d = r * rand.range(0.45, 0.8);
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a) * 0.8, turn = rand.range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        flat(
            cr, [&](cairo_t* k) { roundRect(k, -5, -1.8, 10, 3.6, 1.8); }, colours[i % 5], 0.9);
        cairo_restore(cr);
    }
}
} // namespace

void drawIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    // Everything after this is in design points, line widths included: at size 64 the factor is
    // 0.25.
    cairo_scale(cr, size / kDesign, size / kDesign);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    badge(cr);
    // the cone, its rim across the badge's middle
    const double s = 1.12;
    cairo_save(cr);
    // Centres the cone on x = 128 (86 * 1.12 / 2 = 48.16, so it starts at 79.84) and puts the cone
    // picture's y = 19 at 132. The lower scoop, reaching down to 156, is drawn later and overlaps
    // it.
    cairo_translate(cr, 128 - layout::coneW * s / 2, 132 - 19 * s);
    cairo_scale(cr, s, s);
    drawCone(cr, 3, layout::coneW, layout::coneH, false);
    cairo_restore(cr);
    scoopBall(cr, flavourOfTub(kMintChip), 128, 112, 44);
    scoopBall(cr, flavourOfTub(kStrawberry), 128, 66, 38);
    sprinkles(cr, 128, 66, 38);
    cherry(cr, 134, 28, 13);
    cairo_restore(cr);
}

int writeIcons(const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    int written = 0;
    for (int size : kIconSizes) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        drawIcon(cr, size);
        cairo_destroy(cr);
        // Pending drawing must reach the pixel buffer before the surface is read from outside
        // cairo's drawing calls.
        cairo_surface_flush(s);
        writePng(s, out / ("scoopalo-" + std::to_string(size) + ".png"));
        cairo_surface_destroy(s);
        ++written;
    }
#if CAIRO_HAS_SVG_SURFACE
    const std::filesystem::path svg = out / "scoopalo.svg";
    cairo_surface_t* s = cairo_svg_surface_create(svg.c_str(), kDesign, kDesign);
    cairo_svg_surface_restrict_to_version(s, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(s);
    drawIcon(cr, kDesign);
    cairo_destroy(cr);
    // Finishing completes the SVG output, so write errors may show up only now. The status is read
    // after this and before the destroy, which drops the surface.
    cairo_surface_finish(s);
    const cairo_status_t status = cairo_surface_status(s);
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + svg.string());
    ++written;
#endif
    return written;
}

} // namespace assetgen
