// The shop floor: parlour backgrounds, the counter's three table layers, the cone stand, top bar and small signs.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw.h"
#include "layout.h"
#include "pack.h"
#include "toppings.h"

namespace assetgen {

namespace {

using layout::screenH;

// Screen y (origin lower left) to cairo y in a full-screen picture.
double sy(double y) { return screenH - y; }

// The street outside, seen through the parlour windows.
void streetBack(cairo_t* cr, double w, double h) {
    paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h),
                  {{0, 0.55, 0.82, 0.97}, {0.6, 0.82, 0.93, 0.99}, {1, 0.95, 0.97, 0.92}});
    flat(
        cr, [](cairo_t* k) { ellipse(k, 820, 130, 46, 46); }, hex(0xFFE27A), 0);
    for (auto [cx, cy, cs] : {std::tuple{140.0, 110.0, 1.0}, {520.0, 80.0, 0.8}, {700.0, 170.0, 0.7}}) {
        flat(
            cr,
            // a lambda captures variables, not bindings
            [&, x = cx, y = cy, s = cs](cairo_t* k) {
                ellipse(k, x, y, 46 * s, 18 * s);
                ellipse(k, x - 26 * s, y + 4 * s, 26 * s, 14 * s);
                ellipse(k, x + 22 * s, y - 8 * s, 28 * s, 18 * s);
            },
            pal::white, 0);
    }
    // a row of pastel houses across the street
    Rand rnd(7);
    const Rgb houses[] = {hex(0xFFC2D4), hex(0xBDE6D8), hex(0xFFE2A8), hex(0xC9D4FF), hex(0xFFD0B0)};
    double x = -20;
    int i = 0;
    while (x < w) {
        double hw = rnd.range(90, 140), hh = rnd.range(120, 200), base = sy(300);
        Rgb c = houses[i++ % 5];
        blob(
            cr, [&](cairo_t* k) { cairo_rectangle(k, x, base - hh, hw, hh); }, c, 2, 4);
        flat(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x - 8, base - hh);
                cairo_line_to(k, x + hw / 2, base - hh - 40);
                cairo_line_to(k, x + hw + 8, base - hh);
                cairo_close_path(k);
            },
            darker(c, 0.25), 2);
        for (double wy = base - hh + 20; wy < base - 40; wy += 44)
            for (double wx = x + 16; wx < x + hw - 30; wx += 38)
                flat(
                    cr, [&](cairo_t* k) { roundRect(k, wx, wy, 22, 26, 5); }, hex(0xE8F6FF), 1.6);
        x += hw + rnd.range(8, 30);
    }
    // trees and the pavement
    for (double tx = 60; tx < w; tx += 230)
        blob(
            cr,
            [&](cairo_t* k) {
                ellipse(k, tx, sy(340), 40, 36);
                ellipse(k, tx - 26, sy(320), 28, 24);
                ellipse(k, tx + 26, sy(322), 28, 24);
            },
            hex(0x7ACB6A), 2, 5);
    flat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, sy(300), w, h); }, hex(0xE8DCCB), 0);
}

// The parlour wall with its big windows (left transparent, the street shows through).
void parlourWall(cairo_t* cr, double w, double h) {
    // striped wallpaper
    set(cr, hex(0xFFF1E0));
    cairo_paint(cr);
    set(cr, hex(0xFFDDE6));
    for (double x = 0; x < w; x += 40) cairo_rectangle(cr, x, 0, 20, h);
    cairo_fill(cr);
    // wainscot below the windows
    flat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, sy(330), w, h); }, hex(0xE9B98A), 0);
    set(cr, darker(hex(0xE9B98A), 0.2));
    for (double x = 20; x < w; x += 60) {
        roundRect(cr, x, sy(322), 40, 30, 4);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // windows: frames with glass cut out
    const double wins[3][2] = {{22, 300}, {336, 624}, {660, 938}};
    const double top = sy(548), bottom = sy(336);
    for (auto& wx : wins) {
        auto frame = [&](cairo_t* k) { roundRect(k, wx[0] - 10, top - 10, wx[1] - wx[0] + 20, bottom - top + 20, 26); };
        dropShadow(cr, frame, 3, 4, 0.18);
        blob(cr, frame, pal::white, 2.4, 4);
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (auto& wx : wins) {
        double mid = (wx[0] + wx[1]) / 2;
        roundRect(cr, wx[0], top, mid - wx[0] - 4, bottom - top, 18);
        roundRect(cr, mid + 4, top, wx[1] - mid - 4, bottom - top, 18);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // a light sheen on the glass, and a little shop sign on the middle window
    cairo_save(cr);
    for (auto& wx : wins) {
        cairo_move_to(cr, wx[0] + 30, top + 10);
        cairo_line_to(cr, wx[0] + 60, top + 10);
        cairo_line_to(cr, wx[0] + 10, bottom - 30);
        cairo_line_to(cr, wx[0] + 4, bottom - 60);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    // bunting along the top of the wall
    const Rgb flags[] = {pal::pink, pal::mint, pal::butter, pal::lavender, pal::sky};
    cairo_save(cr);
    set(cr, pal::outline);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, sy(566));
    for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, sy(566) + 4 * std::sin(x / w * M_PI * 6) + 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    int i = 0;
    for (double x = 12; x < w; x += 32, ++i) {
        double y = sy(566) + 4 * std::sin(x / w * M_PI * 6) + 4;
        flat(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x - 11, y);
                cairo_line_to(k, x + 11, y);
                cairo_line_to(k, x, y + 20);
                cairo_close_path(k);
            },
            flags[i % 5], 1.6);
    }
}

// Table 3: the kick strip along the floor, under the lower row of topping buttons.
void kickStrip(cairo_t* cr, double w, double h) {
    blob(
        cr, [&](cairo_t* k) { cairo_rectangle(k, -4, 0, w + 8, h + 4); }, hex(0xD9577E), 0, 5);
    set(cr, lighter(hex(0xD9577E), 0.25));
    for (double x = 10; x < w; x += 26)
        for (double y = 12; y < h; y += 18) {
            ellipse(cr, x + std::fmod(y, 36.0) / 3, y, 3, 3);
            cairo_fill(cr);
        }
    set(cr, darker(hex(0xD9577E), 0.3));
    cairo_rectangle(cr, 0, 0, w, 3);
    cairo_fill(cr);
}

// Table 2: the counter's front panel (its lowest strip is left open for the kick strip of table 3).
void counterFront(cairo_t* cr, double w, double h) {
    const double top = 0, bottom = h - 46;
    auto panel = [&](cairo_t* k) { cairo_rectangle(k, -4, top, w + 8, bottom - top); };
    blob(cr, panel, hex(0xFFB8CB), 0, 6);
    // recessed panels: shaded along their top edge and lit along their lower edge, as moulding is
    const Rgb front = hex(0xFFB8CB);
    for (double x = 8; x < w; x += 120) {
        double y0 = top + 12, ph = bottom - top - 20;
        flat(
            cr, [&](cairo_t* k) { roundRect(k, x, y0, 104, ph, 8); }, darker(front, 0.1), 0);
        cairo_save(cr);
        cairo_new_path(cr);
        roundRect(cr, x, y0, 104, ph, 8);
        cairo_clip(cr);
        cairo_new_path(cr);
        roundRect(cr, x + 1.5, y0 + 3, 101, ph, 7);
        set(cr, darker(front, 0.35), 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x + 6, y0 + ph + 1);
        cairo_line_to(cr, x + 98, y0 + ph + 1);
        set(cr, lighter(front, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // the shop's name on a cream sign at the left of the cone buttons
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 112, top + 9, 116, bottom - top - 16, 12); }, hex(0xFFF1E6), 2, 3);
    text(cr, "Scoopalo", 170, (top + bottom) / 2 + 3, typeSize::heading, hex(0xF0588C), pal::white, 3);
    set(cr, darker(hex(0xFFB8CB), 0.35));
    cairo_rectangle(cr, 0, bottom - 3, w, 3);
    cairo_fill(cr);
}

// A stepped display of three shelves, one under each row of items.
void steppedShelves(cairo_t* cr, double x0, double x1, const double (&rowBase)[3], Rgb riser, Rgb shelf) {
    // back wall of the display, stepping back and up
    for (int r = 2; r >= 0; --r) {
        double top = sy(rowBase[r] + 62), base = sy(rowBase[r]);
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x0, top, x1 - x0, base - top + 4, 6); }, darker(riser, 0.06 * r), 2, 6);
    }
    for (int r = 0; r < 3; ++r) {
        double y = sy(rowBase[r]);
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x0 - 4, y - 8, x1 - x0 + 8, 10, 5); }, shelf, 2, 3);
    }
}

// Table 1: the counter's worktop with the tub display, the cone stand's top and the topping shelves.
void worktop(cairo_t* cr, double w, double) {
    const double front = sy(90), back = sy(306);
    // the worktop surface
    auto top = [&](cairo_t* k) { cairo_rectangle(k, -4, back, w + 8, front - back - 2); };
    cairo_save(cr);
    cairo_new_path(cr);
    top(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, back, 0, front);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.9, 0.84);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.97, 0.93);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // the back rail where the customers' side begins
    blob(
        cr, [&](cairo_t* k) { roundRect(k, -6, back - 4, w + 12, 14, 6); }, hex(0xF0588C), 2, 3);
    // scoop tub display (left) and topping shelves (right)
    const double tubRows[3] = {90, 156, 226};
    steppedShelves(cr, 4, 358, tubRows, hex(0x6FC9C0), hex(0xE6F4F8));
    const double topRows[3] = {90, 153, 222};
    steppedShelves(cr, 770, 956, topRows, hex(0xE2B483), hex(0xFFF1DC));
    // the cone stand's top face with its four holes
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 366, sy(162), 400, 18, 8); }, hex(0xBDE9DE), 2, 3);
    for (const auto& p : layout::places)
        flat(
            cr, [&](cairo_t* k) { ellipse(k, p.x, sy(153), 25, 6); }, hex(0x4A6E66), 1.6);
    // the rounded front edge of the worktop
    blob(
        cr, [&](cairo_t* k) { roundRect(k, -6, front - 14, w + 12, 14, 7); }, pal::caramel, 2.2, 4);
}

// The cone stand's front plate, drawn over the cones' lower ends.
void trayFront(cairo_t* cr, double, double h) {
    auto y = [&](double screen) { return h - (screen - (layout::trayY - h / 2)); };
    auto plate = [&](cairo_t* k) {
        cairo_move_to(k, 370, y(152));
        for (const auto& p : layout::places) {
            cairo_line_to(k, p.x - 27, y(152));
            cairo_curve_to(k, p.x - 24, y(144), p.x + 24, y(144), p.x + 27, y(152));
        }
        cairo_line_to(k, 762, y(152));
        cairo_line_to(k, 762, y(110));
        cairo_curve_to(k, 762, y(104), 756, y(104), 754, y(104));
        cairo_line_to(k, 378, y(104));
        cairo_curve_to(k, 372, y(104), 370, y(106), 370, y(110));
        cairo_close_path(k);
    };
    dropShadow(cr, plate, 0, 3, 0.25);
    blob(cr, plate, hex(0x8FE3CF), 2.4, 5);
    cairo_save(cr);
    cairo_new_path(cr);
    plate(cr);
    cairo_clip(cr);
    set(cr, pal::white, 0.55);
    for (double x = 360; x < 780; x += 22) cairo_rectangle(cr, x, y(152), 9, 60);
    cairo_fill(cr);
    cairo_restore(cr);
    // numbered plaques under the places
    for (int i = 0; i < 4; ++i) {
        double px = layout::places[i].x;
        flat(
            cr, [&](cairo_t* k) { ellipse(k, px, y(122), 11, 11); }, pal::white, 2);
        text(cr, std::to_string(i + 1), px, y(122), typeSize::caption, hex(0x35B3A8), pal::white, 0);
    }
}

// Over a cone place the level does not offer yet: a pale dashed ring where a cone would stand, as on a
// place that is still being set up, with a small lock at its corner.
void placeLock(cairo_t* cr, double w, double h) {
    const double cx = w / 2 - 7, cy = h / 2 + 8, rx = w / 2 - 10, ry = h / 2 - 12;
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 0.95, 0.94, 0.96, 0.5);
    cairo_fill_preserve(cr);
    const double dash[2] = {5, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2);
    set(cr, hex(0x9A8FA6), 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
    cornerLock(cr, w - 11, 13, 18);
}

// The top bar: an awning with the clock's trough, the served counter and the coin counter.
void topBar(cairo_t* cr, double w, double h) {
    // awning stripes with a scalloped edge
    auto awning = [&](cairo_t* k) {
        cairo_move_to(k, 0, 0);
        cairo_line_to(k, w, 0);
        cairo_line_to(k, w, h - 10);
        for (double x = w; x > 0; x -= 40) cairo_curve_to(k, x - 4, h + 2, x - 36, h + 2, x - 40, h - 10);
        cairo_close_path(k);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    awning(cr);
    cairo_clip(cr);
    for (double x = 0; x < w; x += 40) {
        set(cr, (int(x / 40) % 2) ? pal::white : hex(0xFF8FB3));
        cairo_rectangle(cr, x, 0, 40, h);
        cairo_fill(cr);
    }
    paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 1, 1, 1, 0.25}, {1, 0.4, 0.1, 0.2, 0.18}});
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    awning(cr);
    set(cr, hex(0xD9577E));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double cy = h - 30.46;
    auto panel = [&](double x0, double x1) {
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x0, cy - 19, x1 - x0, 38, 19); }, pal::cream, 2.2, 3);
    };
    // the clock's trough shows the time left, warming from green to red towards its right end; the time
    // bar covers it from the left (its left end hides under the clock), so what is left reads ever hotter
    panel(212, 524);
    auto trough = [&](cairo_t* k) { roundRect(k, 250, cy - 11, 270, 22, 6); };
    flat(cr, trough, hex(0xE6D6C8), 1.8);
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, 251, cy - 10, 268, 20, 5);
    cairo_pattern_t* warm = cairo_pattern_create_linear(261, 0, 513, 0);
    const Rgb stops[4] = {hex(0x4CC25A), hex(0xC8D83A), hex(0xFFB02E), hex(0xF0443A)};
    for (int i = 0; i < 4; ++i) cairo_pattern_add_color_stop_rgb(warm, i / 3.0, stops[i].r, stops[i].g, stops[i].b);
    cairo_set_source(cr, warm);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(warm);
    cairo_clip(cr);
    paintGradient(cr, cairo_pattern_create_linear(0, cy - 10, 0, cy + 10),
                  {{0, 1, 1, 1, 0.45}, {0.45, 1, 1, 1, 0.0}, {1, 0.3, 0.1, 0.05, 0.25}});
    cairo_restore(cr);
    // the served counter: served / quota
    panel(532, 616);
    // a slim slash between the two numbers the game writes on either side, clear of both
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    set(cr, hex(0x8A6A5A));
    cairo_move_to(cr, 573.5, cy - 6.5);
    cairo_line_to(cr, 569.5, cy + 6.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // a little person icon ahead of it
    flat(
        cr, [&](cairo_t* k) { ellipse(k, 518, cy - 6, 6, 6); }, hex(0xF0588C), 1.5);
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 509, cy + 1, 18, 12, 6); }, hex(0xF0588C), 1.5);
    // the coin counter; flying coins land on the coin at its left, small enough to keep clear of a
    // four-digit total
    panel(636, 752);
    coinIcon(cr, 657, cy, 12);
    // the shop's name at the left end
    text(cr, "Scoopalo", 100, cy - 1, typeSize::heading, hex(0xF0588C), pal::white, 3.5);
}

// The time bar: the time used up, a pale drained tube over the warm trough. The game stretches it from its
// left end, so it is drawn the same in every column and looks alike at any length.
void timeBarFill(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const double rows[][4] = {{0.0, 0.55, 0.47, 0.44}, {0.08, 0.74, 0.68, 0.64}, {0.2, 0.97, 0.95, 0.92},
                              {0.38, 0.93, 0.9, 0.86}, {0.8, 0.84, 0.79, 0.75},  {0.92, 0.72, 0.66, 0.62},
                              {1.0, 0.55, 0.47, 0.44}};
    for (const auto& r : rows) cairo_pattern_add_color_stop_rgb(g, r[0], r[1], r[2], r[3]);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The extra-time button on the top bar: a clock with a plus.
void timeButton(cairo_t* cr, double w, double h) {
    pillButton(cr, 3, 3, w - 6, h - 8, hex(0x5CC45A), Face::normal);
    clockIcon(cr, 25, h / 2 - 2, 13);
    // the label starts a clear gap after the clock's rim
    const double left = 25 + 13 + 2.5 + 6;
    text(cr, "+Time", left + textWidth(cr, "+Time", typeSize::label) / 2, h / 2 - 2, typeSize::label, pal::white,
         darker(hex(0x5CC45A), 0.5), 2);
}

void dustBinBody(cairo_t* cr, double w, double h) {
    auto body = [&](cairo_t* k) {
        cairo_move_to(k, 8, 10);
        cairo_line_to(k, w - 8, 10);
        cairo_line_to(k, w - 14, h);
        cairo_line_to(k, 14, h);
        cairo_close_path(k);
    };
    dropShadow(cr, body, 2, 2, 0.25);
    blob(cr, body, hex(0x7FC7E8), 2.4, 6);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    set(cr, darker(hex(0x7FC7E8), 0.2));
    cairo_set_line_width(cr, 3);
    for (double x = 24; x < w - 10; x += 14) {
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x + (x - w / 2) * -0.06, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // rim under the lid
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 4, 4, w - 8, 12, 6); }, hex(0xB8E2F2), 2.2, 2);
    // a friendly sign: a cone dropping in
    flat(
        cr, [&](cairo_t* k) { ellipse(k, w / 2, 40, 15, 15); }, pal::white, 2);
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, w / 2 - 6, 30);
            cairo_line_to(k, w / 2 + 6, 30);
            cairo_line_to(k, w / 2, 44);
            cairo_close_path(k);
        },
        pal::waffle, 1.4);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, w / 2, 29, 6, 5); }, pal::pink, 1.4);
    cairo_save(cr);
    set(cr, hex(0x35B3A8));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, w / 2 - 6, 48);
    cairo_line_to(cr, w / 2, 53);
    cairo_line_to(cr, w / 2 + 6, 48);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A topping family button: the family's colour, a small picture of one of its toppings and its name.
void familyButton(cairo_t* cr, Family f, double w, double h, Face face) {
    pillButton(cr, 2, 2, w - 4, h - 6, familyColour(f), face);
    int tw, th;
    toppingTableSize(f, 2, tw, th);
    double s = std::min((h - 12) / th, 28.0 / tw);
    cairo_save(cr);
    cairo_translate(cr, 19 - tw * s / 2, (h - 4 - th * s) / 2);
    cairo_scale(cr, s, s);
    drawToppingTable(cr, f, f == Family::bottles ? 4 : 2, tw, th);
    cairo_restore(cr);
    text(cr, familyLabel(f), (w + 32) / 2 - 1, h / 2 - 2, typeSize::label, pal::white,
         darker(faceColour(familyColour(f), face), 0.5), 2);
    // a family the level does not offer yet: the button drained of colour, a small lock on its corner
    if (face == Face::locked) {
        drainColour(cr);
        cornerLock(cr, 11, 11, 16);
    }
}

// The small sign beside the topping buttons.
// The sign stands centred on its spot, but the jelly button covers the right of it: the picture runs on,
// empty, to the right, and the plate sits in its left part, clear of the button.
void toppingsSign(cairo_t* cr, double w, double h) {
    const double x0 = 30, x1 = w / 2 + 28;
    blob(
        cr, [&](cairo_t* k) { roundRect(k, x0, 2, x1 - x0, h - 4, 8); }, pal::cream, 2, 2);
    text(cr, "Toppings", (x0 + x1) / 2, h / 2, typeSize::label, hex(0xD9577E), pal::white, 0);
}

} // namespace

void addFloorArt(Pack& pack) {
    const int W = int(layout::screenW), H = int(layout::screenH);
    pack.picture("PlayingScene/scene1/bg/bg5/bgBack.png", W, H, streetBack);
    pack.picture("PlayingScene/scene1/bg/bg5/bg.png", W, H, parlourWall);
    pack.picture("PlayingScene/scene1/table/3.png", W, 50, kickStrip);
    pack.picture("PlayingScene/scene1/table/2.png", W, 100, counterFront);
    pack.picture("PlayingScene/scene1/table/1.png", W, H, worktop);
    pack.picture("PlayingScene/scene1/table/trayTop.png", W, 116, trayFront);
    pack.picture("PlayingScene/scene1/table/lock.png", 54, 60, placeLock);
    pack.picture("PlayingScene/top/topBar.png", W, layout::topBarH, topBar);
    pack.picture("PlayingScene/top/clock.png", 48, 48,
                 [](cairo_t* cr, double w, double h) { clockIcon(cr, w / 2, h / 2 + 3, 19); });
    pack.picture("PlayingScene/top/timeBar.png", 252, 20, timeBarFill);
    pack.picture("PlayingScene/time/button.png", 112, 52, timeButton);
    pack.picture("PlayingScene/dustBin/dustBin.png", 100, 96, dustBinBody);
    for (int fi = 0; fi < 5; ++fi) {
        Family f = Family(fi);
        std::string dir = std::string("PlayingScene/scene1/") + familyFolder(f) + "/";
        pack.picture(dir + "button.png", 122, 40,
                     [f](cairo_t* cr, double w, double h) { familyButton(cr, f, w, h, Face::normal); });
        pack.picture(dir + "selector.png", 122, 40,
                     [f](cairo_t* cr, double w, double h) { familyButton(cr, f, w, h, Face::pressed); });
        pack.picture(dir + "lock.png", 122, 40,
                     [f](cairo_t* cr, double w, double h) { familyButton(cr, f, w, h, Face::locked); });
    }
    pack.picture("PlayingScene/scene1/icon.png", 176, 28, toppingsSign);
}

} // namespace assetgen
