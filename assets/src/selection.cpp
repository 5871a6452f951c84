// The level strip: sky, title, four landscape pictures making one winding road, and the 45 level buttons.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw.h"
#include "flavours.h"
#include "pack.h"
#include "titles.h"

namespace assetgen {

namespace {

// World x runs from 0 to 7680 across the whole strip, and a picture is a 1920 wide window on it,
// so 4 times 1920 must equal kWorldW. Shapes are placed by world x, never by picture x, which is
// what lets two neighbouring pictures meet.
constexpr double kWorldW = 7680, kH = 640, kSliceW = 1920;

// The road's centre line (cairo y) along the whole strip; the level buttons stand on it (y 142..161 from below).
double roadY(double x) { return kH - (151 + 6 * std::sin(x / 240.0) + 3 * std::sin(x / 83.0)); }

// The four lands, one to a picture, blend into each other across the picture seams, so that no seam shows.
constexpr double kBlend = 260;
// Finds the nearest inner seam first; clamping k to 1..3 keeps the strip's two ends from blending
// with a land that does not exist. Within 260 of the seam, t runs from 0 to 1 and is eased so that
// the change starts and stops gently. At x = 1790, d is -130, t is 0.25 and the eased weight about
// 0.16; on the seam itself it is 0.5.
Rgb zoneColour(double x, const Rgb (&c)[4]) {
    int k = std::clamp(int(std::lround(x / kSliceW)), 1, 3);
    double d = x - k * kSliceW;
    if (std::abs(d) < kBlend) {
        double t = (d + kBlend) / (2 * kBlend);
        return mix(c[k - 1], c[k], t * t * (3 - 2 * t));
    }
    // The road's gradient starts at x = -20 in the first picture, where the floor is -1, so
    // without the clamp this would read outside the array.
    return c[std::clamp(int(std::floor(x / kSliceW)), 0, 3)];
}

// Fills one layer of ground from a wavy top down to the picture's foot. The wave depends on world
// x alone, so the next picture carries it on at the same height.
void band(cairo_t* cr, double yTop, double amp, double period, double phase, const Rgb (&c)[4], double x0, double x1) {
    // Each strip takes a single colour, sampled at its middle, which turns the blend between lands
    // into fine steps. Its foot reaches one unit past the 16 wide step, so neighbours overlap
    // there instead of leaving a hairline of background between their softened edges.
    for (double x = x0; x < x1; x += 16) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, kH);
        for (double u = x; u <= x + 17; u += 4) cairo_line_to(cr, u, yTop + amp * std::sin(u / period + phase));
        cairo_line_to(cr, x + 17, kH);
        cairo_close_path(cr);
        set(cr, zoneColour(x + 8, c));
        cairo_fill(cr);
    }
    // a soft rim along the band's top
    cairo_new_path(cr);
    // The rim is one separate line over the finished strips; stroking each strip's own path would
    // also draw its upright sides.
    cairo_move_to(cr, x0, yTop + amp * std::sin(x0 / period + phase));
    for (double u = x0; u <= x1; u += 4) cairo_line_to(cr, u, yTop + amp * std::sin(u / period + phase));
    set(cr, pal::outline, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The point (x, y) is where the trunk meets the ground and s scales the whole tree about it.
// Everything grows towards smaller y, and the trunks reach a little below y. Any zone other than
// 0, 1 or 2 gives the pine.
void tree(cairo_t* cr, double x, double y, int zone, double s) {
    if (zone == 0) { // round meadow tree
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - 6 * s, y - 30 * s, 12 * s, 34 * s, 4 * s); }, hex(0xA0683A), 2, 2);
        blob(
            cr,
            [&](cairo_t* k) {
                ellipse(k, x, y - 52 * s, 30 * s, 26 * s);
                ellipse(k, x - 18 * s, y - 38 * s, 18 * s, 15 * s);
                ellipse(k, x + 18 * s, y - 40 * s, 18 * s, 15 * s);
            },
            hex(0x6CC45E), 2.2, 5);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x + 8 * s, y - 56 * s, 4 * s, 4 * s); }, pal::red, 1.2);
    } else if (zone == 1) { // palm by the sea
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4 * s, y - 30 * s, x + 12 * s, y - 50 * s, x + 14 * s, y - 70 * s);
        set(cr, hex(0xA0683A));
        cairo_set_line_width(cr, 8 * s);
        cairo_stroke(cr);
        cairo_restore(cr);
        for (int i = 0; i < 5; ++i) {
            // The five leaves fan out over the top half circle: i = 0 points 18 degrees above the
            // right, i = 2 straight up, i = 4 just above the left. The angle is negative because y
            // runs downwards, and the 12 * s added to each tip makes it droop.
            double a = -M_PI * (0.1 + i * 0.2);
            flat(
                cr,
                [&](cairo_t* k) {
                    double tx = x + 14 * s, ty = y - 70 * s;
                    cairo_move_to(k, tx, ty);
                    cairo_curve_to(k, tx + std::cos(a) * 20 * s, ty + std::sin(a) * 20 * s - 10 * s,
                                   tx + std::cos(a) * 36 * s, ty + std::sin(a) * 36 * s, tx + std::cos(a) * 40 * s,
                                   ty + std::sin(a) * 40 * s + 12 * s);
                    cairo_curve_to(k, tx + std::cos(a) * 26 * s, ty + std::sin(a) * 20 * s + 6 * s, tx, ty + 6 * s, tx,
                                   ty);
                    cairo_close_path(k);
                },
                hex(0x4CB85A), 1.8);
        }
    } else if (zone == 2) { // lollipop tree in candy land
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - 3 * s, y - 50 * s, 6 * s, 52 * s, 3 * s); }, pal::white, 1.8, 1);
        blob(
            cr, [&](cairo_t* k) { ellipse(k, x, y - 62 * s, 22 * s, 22 * s); }, hex(0xFF7AB0), 2.2, 4);
        cairo_save(cr);
        cairo_new_path(cr);
        // The radius grows with the angle, so two turns end at about 20 * s, just inside the 22 *
        // s sweet. The first cairo_line_to acts as a move, because the path was just cleared.
        for (double t = 0; t < 4 * M_PI; t += 0.1)
            cairo_line_to(cr, x + std::cos(t) * t * 1.6 * s, y - 62 * s + std::sin(t) * t * 1.6 * s);
        set(cr, pal::white);
        cairo_set_line_width(cr, 3 * s);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else { // snowy pine
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - 5 * s, y - 14 * s, 10 * s, 16 * s, 3 * s); }, hex(0x8A5A3A), 2, 1);
        for (int i = 0; i < 3; ++i) {
            // Tiers go from the bottom up, each 20 * s higher and 7 * s narrower per side. As a
            // tier is 34 * s tall, the next one overlaps it by 14 * s and is painted over its tip.
            double by = y - 12 * s - i * 20 * s, hw = (30 - i * 7) * s;
            blob(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x - hw, by);
                    cairo_line_to(k, x + hw, by);
                    cairo_line_to(k, x, by - 34 * s);
                    cairo_close_path(k);
                },
                hex(0x3E9A6E), 2, 3);
            flat(
                cr,
                [&](cairo_t* k) {
                    // At 22 of 34 parts up, the tier's half width has shrunk to 12/34 of hw, about
                    // 0.35, so the snow's corners lie on the tier's slopes.
                    cairo_move_to(k, x - hw * 0.35, by - 22 * s);
                    cairo_line_to(k, x + hw * 0.35, by - 22 * s);
                    cairo_line_to(k, x, by - 34 * s);
                    cairo_close_path(k);
                },
                pal::white, 0);
        }
    }
}

// The index i, not a random draw, picks the variant: odd and even for flowers and shells, i % 3
// for gumdrops, every fourth for a snowman. The caller must therefore pass the same i for the same
// thing in both pictures at a seam.
void smallThing(cairo_t* cr, double x, double y, int zone, int i) {
    switch (zone) {
    case 0: // flowers
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * M_PI / 5;
            flat(
                cr, [&](cairo_t* k) { ellipse(k, x + std::cos(a) * 5, y + std::sin(a) * 5, 3.8, 3.8); },
                i % 2 ? pal::white : pal::pink, 0.8);
        }
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, 2.8, 2.8); }, pal::gold, 0.8);
        break;
    case 1: // shells and starfish
        if (i % 2)
            flat(
                cr, [&](cairo_t* k) { starPath(k, x, y, 9, 4, 5, 0.3); }, hex(0xFF8A5A), 1.4);
        else
            flat(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x - 8, y + 4);
                    cairo_curve_to(k, x - 8, y - 10, x + 8, y - 10, x + 8, y + 4);
                    cairo_close_path(k);
                },
                hex(0xFFE0D0), 1.4);
        break;
    case 2: // gumdrops
        blob(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x - 9, y + 5);
                cairo_curve_to(k, x - 9, y - 12, x + 9, y - 12, x + 9, y + 5);
                cairo_close_path(k);
            },
            i % 3 == 0   ? pal::mint
            : i % 3 == 1 ? pal::butter
                         : pal::lavender,
            1.6, 2);
        break;
    default: // snowballs, and now and then a little snowman with a carrot nose
        if (i % 4 == 1) {
            blob(
                cr, [&](cairo_t* k) { ellipse(k, x, y, 11, 10); }, hex(0xF4FAFF), 1.6, 2.5);
            blob(
                cr, [&](cairo_t* k) { ellipse(k, x, y - 15, 8, 7.5); }, hex(0xF4FAFF), 1.6, 2);
            flat(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x + 1, y - 16.5);
                    cairo_line_to(k, x + 8, y - 15);
                    cairo_line_to(k, x + 1, y - 13.5);
                    cairo_close_path(k);
                },
                pal::orange, 0.8);
            flat(
                cr, [&](cairo_t* k) { roundRect(k, x - 7, y - 9.5, 14, 3.5, 1.5); }, pal::red, 0.8);
            for (int e = -1; e <= 1; e += 2)
                flat(
                    cr, [&](cairo_t* k) { ellipse(k, x + e * 3 - 1, y - 18, 1.2, 1.2); }, pal::outline, 0);
        } else {
            blob(
                cr, [&](cairo_t* k) { ellipse(k, x, y, 7, 6); }, hex(0xF4FAFF), 1.5, 2);
        }
    }
}

// Paints the part of the strip between x0 and x1 from back to front: peaks, three bands, road,
// trees, small things. The order matters, since each layer hides the feet of the one before.
// Nothing is painted above the hills, so that area stays transparent. Whatever crosses a seam is
// drawn in both pictures, and each keeps its own half.
void world(cairo_t* cr, double x0, double x1) {
    // far hills / sea / candy hills / mountains
    const Rgb far[4] = {hex(0xA8DCC0), hex(0x5EB8E8), hex(0xF7B8D8), hex(0xD8E8F8)};
    const Rgb mid[4] = {hex(0x8ED47A), hex(0xF2DDA4), hex(0xE8A0D0), hex(0xF4F8FF)};
    const Rgb near[4] = {hex(0x76C864), hex(0xF7E6B8), hex(0xF2B8E0), hex(0xFFFFFF)};
    // mountain peaks in the snowy land, their feet behind the far hills
    for (double mx = 6150; mx < kWorldW; mx += 420)
        if (mx > x0 - 300 && mx < x1 + 300) {
            // Peaks vary between 158 and 206. The feet at 330 are hidden because the far band's
            // top never sinks below 318.
            double peak = 182 + 24 * std::sin(mx);
            blob(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, mx - 220, 330);
                    cairo_line_to(k, mx, peak);
                    cairo_line_to(k, mx + 220, 330);
                    cairo_close_path(k);
                },
                hex(0xB8CCE8), 2, 6);
            // a snowcap with a wavy lower edge
            double t = 0.32, cy = peak + (330 - peak) * t, half = 220 * t;
            // The cap starts 32 percent of the way down, where the mountain's half width is the
            // same share of 220, about 70, so its corners sit on the slopes.
            flat(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, mx, peak);
                    cairo_line_to(k, mx + half, cy);
                    cairo_curve_to(k, mx + half * 0.6, cy + 12, mx + half * 0.3, cy - 6, mx, cy + 8);
                    cairo_curve_to(k, mx - half * 0.3, cy - 6, mx - half * 0.6, cy + 12, mx - half, cy);
                    cairo_close_path(k);
                },
                pal::white, 2);
        }
    // Nearer bands come later and cover the lower part of those behind. The last top stays at 430
    // or above, while the road's upper edge is at 448 or below, so the road lies wholly on the
    // near band.
    band(cr, 300, 18, 150, 0.0, far, x0, x1);
    band(cr, 370, 14, 120, 1.3, mid, x0, x1);
    band(cr, 420, 10, 90, 2.1, near, x0, x1);
    // the road, with stepping stones along its edges
    auto road = [&](cairo_t* k) {
        // The outline runs right along the upper edge and back along the lower one. It goes about
        // 20 past both sides so that the stroked ends fall outside the picture and no line crosses
        // the road at a seam.
        cairo_move_to(k, x0 - 20, roadY(x0 - 20) - 32);
        for (double x = x0 - 20; x <= x1 + 20; x += 6) cairo_line_to(k, x, roadY(x) - 32);
        for (double x = x1 + 20; x >= x0 - 20; x -= 6) cairo_line_to(k, x, roadY(x) + 32);
        cairo_close_path(k);
    };
    // the road changes with the land: a sandy lane, a boardwalk, a candy path, an icy trail
    const Rgb roads[4] = {hex(0xF7D9A8), hex(0xD9A066), hex(0xFFD0E4), hex(0xCFE6F7)};
    cairo_save(cr);
    cairo_new_path(cr);
    road(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0 - 20, 0, x1 + 20, 0);
    // Stops need offsets from 0 to 1, so world x is measured from the gradient's start and divided
    // by its length of 1960; x0 + 40 gives 60 / 1960, about 0.03.
    for (double x = x0 - 20; x <= x1 + 20; x += 60) {
        Rgb c = zoneColour(x, roads);
        cairo_pattern_add_color_stop_rgb(g, (x - x0 + 20) / (x1 - x0 + 40), c.r, c.g, c.b);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, pal::outline, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // Starting from a multiple of 44 in world x, not from x0, gives both pictures the same stones:
    // the second one starts at 1892. The lower row is shifted by half a step.
    for (double x = std::floor(x0 / 44) * 44; x < x1 + 44; x += 44) {
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, roadY(x) - 30, 9, 4); }, hex(0xE8C08A), 1.2);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x + 22, roadY(x + 22) + 30, 9, 4); }, hex(0xE8C08A), 1.2);
    }
    cairo_restore(cr);
    // trees behind the road and small things in front of it
    // every draw is made for every tree, so the pictures on both sides of a seam place the same trees
    Rand rnd(1234);
    for (double x = 40; x < kWorldW; x += 110) {
        // The four draws happen in this written order, so adding, removing or swapping one moves
        // every later tree in all four pictures.
        double jitter = rnd.range(-30, 30), s = rnd.range(0.8, 1.15), keep = rnd.next(), lift = rnd.range(0, 40);
        double tx = x + jitter;
        int zone = std::clamp(int(tx / kSliceW), 0, 3);
        // The margin of 120 is wider than any crown, so a tree centred in the next picture still
        // shows its overhang here. A keep of 0.75 or more leaves a gap in the row. The foot stands
        // 28 to 68 above the road's upper edge.
        if (tx > x0 - 120 && tx < x1 + 120 && keep < 0.75) tree(cr, tx, roadY(tx) - 60 - lift, zone, s);
    }
    Rand rnd2(99);
    int i = 0;
    // The index i counts skipped things too, which keeps each one's variant equal in both
    // pictures. The separate generator means that changing the trees leaves these where they are.
    for (double x = 20; x < kWorldW; x += 38, ++i) {
        double tx = x + rnd2.range(-12, 12), ty = roadY(tx) + 60 + rnd2.range(0, 80);
        int zone = std::clamp(int(tx / kSliceW), 0, 3);
        if (tx > x0 - 20 && tx < x1 + 20) smallThing(cr, tx, ty, zone, i);
    }
}

void landscape(cairo_t* cr, int slice) {
    cairo_save(cr);
    // Shifts the world left so that this slice's first x lands on the picture's left edge; slice 2
    // shows 3840 to 5760.
    cairo_translate(cr, -slice * kSliceW, 0);
    world(cr, slice * kSliceW, (slice + 1) * kSliceW);
    cairo_restore(cr);
}

void levelButton(cairo_t* cr, int n, double w, double h, bool pressed) {
    // Since 5 and 12 share no factor, twelve levels in a row get twelve different tubs: levels 1,
    // 2 and 3 take 6, 11 and 4, and level 13 is back at 6.
    const Flavour& f = flavourOfTub(1 + (n * 5) % 12);
    Rgb c = pressed ? lighter(f.base, 0.35) : f.base;
    double cx = w / 2, cy = h / 2 - 2, r = w / 2 - 8;
    dropShadow(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy + 6, r, r * 0.95); }, 0, 0, 0.3);
    if (pressed) {
        cairo_save(cr);
        // At 96 wide, r is 40, so the glow fades to nothing at 48, exactly the picture's side
        // edges.
        paintGradient(cr, cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r + 8),
                      {{0, 1, 1, 0.7, 0.9}, {1, 1, 1, 0.7, 0}});
        cairo_restore(cr);
    }
    // a scoop-shaped badge in a flavour's colour and pattern, ringed in white
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy, r + 2, r + 2); }, pal::white, 2.5);
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r - 4, r - 4);
    set(cr, c);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The pattern is drawn into a group and laid on at 45 percent as a whole, so overlapping marks
    // do not add up to darker spots. The clip keeps it on the disc.
    cairo_push_group(cr);
    flavourPattern(cr, f, cx - r, cy - r, 2 * r, 2 * r, 1.0, std::uint32_t(n));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    cairo_restore(cr);
    cairo_save(cr);
    // Clipping used up the path, so the circle is built again. The restore before it lifted the
    // clip, which would otherwise cut off the outer half of this ring.
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r - 4, r - 4);
    set(cr, darker(c, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, cx - r * 0.4, cy - r * 0.5, r * 0.28, r * 0.14, 0.7);
    std::string label = std::to_string(n);
    text(cr, label, cx, cy + 1, typeSize::display, pal::white, hex(0x5A3326), 4);
}

// The stars won on a level, shown under its button on the map: `won` gold ones of three.
void levelStars(cairo_t* cr, double w, double h, int won) {
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 2, 2, w - 4, h - 4, (h - 4) / 2); }, hex(0xFFF6E8), 1.5);
    for (int i = 0; i < 3; ++i) {
        // Centres lie 0.3 of the width apart: 16.8, 42 and 67.2 at 84 wide. The outer radius of
        // 11.4 leaves a small gap between stars, and gold fills from the left.
        auto star = [&](cairo_t* k) { starPath(k, w / 2 + (i - 1) * (w * 0.3), h / 2 + 0.5, h * 0.38, h * 0.17, 5); };
        if (i < won)
            blob(cr, star, pal::gold, 1.5, 2);
        else
            flat(cr, star, hex(0xE4D6C6), 1.2);
    }
}

} // namespace

// The drawing functions are stored in jobs that outlive these loops, so they must capture i and n
// by value.
void addSelectionArt(Pack& pack) {
    pack.picture("selection/bg/sky.png", 960, 640, [](cairo_t* cr, double, double h) {
        paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 0.53, 0.8, 0.97}, {1, 1.0, 0.92, 0.95}});
    });
    pack.picture("selection/text.png", 560, 110,
                 [](cairo_t* cr, double w, double h) { logo(cr, "Pick a level", w / 2, h / 2, 70); });
    // File names count from 1 but slices from 0, so picture 4 shows the last land.
    for (int i = 0; i < 4; ++i)
        pack.picture("selection/bg/" + std::to_string(i + 1) + ".png", int(kSliceW), int(kH),
                     [i](cairo_t* cr, double, double) { landscape(cr, i); });
    for (int n = 1; n <= 45; ++n) {
        pack.picture("selection/" + std::to_string(n) + ".png", 96, 96,
                     [n](cairo_t* cr, double w, double h) { levelButton(cr, n, w, h, false); });
        pack.picture("selection/selector/" + std::to_string(n) + ".1.png", 96, 96,
                     [n](cairo_t* cr, double w, double h) { levelButton(cr, n, w, h, true); });
    }
    // Starts at 1, so no picture is made here for a level without stars.
    for (int n = 1; n <= 3; ++n)
        pack.picture("selection/stars/" + std::to_string(n) + ".png", 84, 30,
                     [n](cairo_t* cr, double w, double h) { levelStars(cr, w, h, n); });
}

} // namespace assetgen
