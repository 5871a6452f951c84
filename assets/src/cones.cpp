// The three cone shapes, the sleeve of shape 3, and the cone buttons on the counter front.
#include <cmath>
#include <string>

#include "cones.h"
#include "draw.h"
#include "layout.h"
#include "pack.h"

namespace assetgen {

namespace {

// These functions draw the ice-cream cones with cairo in layers: a body path is filled, its
// texture is clipped to the same path, the outline goes over the texture's cut ends, and the rim
// comes last. drawCone() picks the body by shape and can lay the sleeve over it; coneButton()
// reuses it at a smaller scale, and addConeArt() registers the pictures with drawing callbacks.
// Clips, colours and transforms are kept between cairo_save and cairo_restore so that they do not
// leak into the next layer. waffleGrid() relies on its caller's clip, since its lines run well
// past the box.
void waffleGrid(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double step) {
    cairo_save(cr);
    set(cr, c);
    cairo_set_line_width(cr, 1.6);
    double span = (y1 - y0) + (x1 - x0);
    // Starting a full span outside the box makes the slanted lines reach its corners too. For the
    // 80 by 102 box of the pointed cone, k runs from -182 to 182, and each line drifts 61.2
    // sideways on its way down.
    for (double k = -span; k < span; k += step) {
        cairo_move_to(cr, x0 + k, y0);
        cairo_line_to(cr, x0 + k + (y1 - y0) * 0.6, y1);
        cairo_move_to(cr, x1 - k, y0);
        cairo_line_to(cr, x1 - k - (y1 - y0) * 0.6, y1);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A pointed waffle cone (shape 1 plain; shape 3 a toasted sugar cone with a wavy baked lip).
void pointedCone(cairo_t* cr, double w, bool dipped) {
    const double cx = w / 2, rimY = 19, tipY = 121;
    // Only adds to the current path, so callers that use it directly clear the path first. The
    // same lambda serves shadow, fill, clip and outline, which keeps the four in register.
    auto body = [&](cairo_t* k) {
        cairo_move_to(k, cx - 36, rimY);
        cairo_line_to(k, cx + 36, rimY);
        cairo_curve_to(k, cx + 20, 80, cx + 6, 112, cx + 2, tipY - 1);
        cairo_curve_to(k, cx + 1, tipY + 1, cx - 1, tipY + 1, cx - 2, tipY - 1);
        cairo_curve_to(k, cx - 6, 112, cx - 20, 80, cx - 36, rimY);
        cairo_close_path(k);
    };
    dropShadow(cr, body, 2, 2, 0.2);
    const Rgb baked = dipped ? hex(0xE2A35A) : pal::waffle;
    blob(cr, body, baked, 0, 6);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    waffleGrid(cr, cx - 40, rimY, cx + 40, tipY, dipped ? darker(baked, 0.3) : pal::waffleDark, dipped ? 7 : 9);
    // Lifts the clip, which would otherwise cut away the outer half of the outline.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    set(cr, darker(baked, 0.6));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the opening and the rolled rim
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, rimY, 36, 8); }, darker(baked, 0.35), 2.2);
    if (dipped) {
        // a sugar cone: a wavy baked lip curling outwards, the same toasted colour as the cone
        auto lip = [&](cairo_t* k) {
            // 112 steps over 16 waves give 7 segments per wave, enough to look round. The path is
            // empty at first, so cairo takes the first line_to as a move_to.
            for (int i = 0; i <= 112; ++i) {
                double a = 2 * M_PI * i / 112, wave = std::cos(16 * a);
                // The lip's half-width swings between 36.8 and 41.2, so even its troughs cover the
                // edge of the 36-wide opening.
                cairo_line_to(k, cx + (39 + 2.2 * wave) * std::cos(a), rimY + 1 + (9.5 + 1.6 * wave) * std::sin(a));
            }
            cairo_close_path(k);
        };
        blob(cr, lip, lighter(baked, 0.2), 2.2, 2.5);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, cx, rimY, 31, 5.5); }, darker(baked, 0.15), 1.6);
        gloss(cr, cx - 26, rimY + 4, 6, 1.6, 0.5);
    } else {
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cr, cx, rimY + 1, 37, 9);
        set(cr, lighter(pal::waffle, 0.3));
        // The light band reaches from 35 to 39 either side of the centre, and the thin dark
        // ellipse drawn next follows its outer edge.
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        ellipse(cr, cx, rimY + 1, 39, 10.5);
        set(cr, darker(pal::waffle, 0.6));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A flat-bottomed cake cup with ridges (shape 2).
void cakeCup(cairo_t* cr, double w) {
    const double cx = w / 2, rimY = 19, bottom = 114;
    const Rgb cake = hex(0xF7DDA0);
    auto body = [&](cairo_t* k) {
        cairo_move_to(k, cx - 37, rimY);
        cairo_line_to(k, cx + 37, rimY);
        cairo_line_to(k, cx + 22, bottom - 4);
        cairo_curve_to(k, cx + 21, bottom, cx + 19, bottom, cx + 16, bottom);
        cairo_line_to(k, cx - 16, bottom);
        cairo_curve_to(k, cx - 19, bottom, cx - 21, bottom, cx - 22, bottom - 4);
        cairo_close_path(k);
    };
    dropShadow(cr, body, 2, 2, 0.2);
    blob(cr, body, cake, 0, 6);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // upright ridges and two rings
    for (int i = -4; i <= 4; ++i) {
        // Ridges stand closer at the bottom than at the top, so they lean with the walls: the
        // outer ones go from 32.8 to 18.4 off centre, inside walls going from 37 to 22.
        double xt = cx + i * 8.2, xb = cx + i * 4.6;
        cairo_move_to(cr, xt, rimY);
        cairo_line_to(cr, xb, bottom);
    }
    set(cr, darker(cake, 0.3));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    set(cr, hex(0xE9B86A));
    // The rings span the whole picture and the clip trims them to the cup. They come after the
    // ridges so as to lie on top of them.
    cairo_rectangle(cr, 0, 48, w, 5);
    cairo_rectangle(cr, 0, 84, w, 5);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    set(cr, darker(cake, 0.6));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // scalloped rim
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, rimY, 37, 8); }, darker(cake, 0.3), 2.2);
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // The arc centres run from 0.095 to 0.905 of a half turn. Since y grows downwards in
        // cairo, that is the front edge of the rim, and each arc from 0 to pi hangs below it.
        double a0 = M_PI * (0.05 + i * 0.09);
        // Without a new sub-path, cairo would join each scallop to the next with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 37 * std::cos(a0 + 0.045 * M_PI), rimY + 8 * std::sin(a0 + 0.045 * M_PI), 4.4, 0, M_PI);
    }
    set(cr, lighter(cake, 0.3));
    // Keeps the path so that the same scallops can be outlined.
    cairo_fill_preserve(cr);
    set(cr, darker(cake, 0.55));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The paper sleeve of shape 3, drawn over the cone's middle.
void sleeve(cairo_t* cr, double w, double h) {
    // the cone's half-width at a height of the sleeve picture (the picture is centred on the cone's middle)
    auto half = [&](double y) {
        double coneY = 64 - h / 2 + y; // in the cone picture's cairo coordinates
        double t = (coneY - 19) / (121 - 19.0);
        // Tapers from 36 at the rim to 3 at the tip, plus 2 so that the paper stands out from the
        // cone. At a height of 50 the band's top edge, y = 8, lands on cone height 47 with a
        // half-width of about 29; its bottom edge gets about 18.
        return 36 * (1 - t) + 3 * t + 2;
    };
    double cx = w / 2, y0 = 8, y1 = h - 8;
    auto band = [&](cairo_t* k) {
        cairo_move_to(k, cx - half(y0), y0);
        // The control points lie below the end points, so both edges sag and the band looks
        // wrapped round the cone.
        cairo_curve_to(k, cx - half(y0) * 0.4, y0 + 5, cx + half(y0) * 0.4, y0 + 5, cx + half(y0), y0);
        cairo_line_to(k, cx + half(y1), y1);
        cairo_curve_to(k, cx + half(y1) * 0.4, y1 + 4, cx - half(y1) * 0.4, y1 + 4, cx - half(y1), y1);
        cairo_close_path(k);
    };
    blob(cr, band, hex(0xFF7AAA), 2, 3);
    cairo_save(cr);
    cairo_new_path(cr);
    band(cr);
    cairo_clip(cr);
    set(cr, pal::white, 0.9);
    cairo_set_line_width(cr, 3.5);
    // The stripes lean right by 0.7 h as they rise, so they start at -h to fill the upper left
    // corner as well.
    for (double k = -h; k < w + h; k += 10) {
        cairo_move_to(cr, k, h);
        cairo_line_to(cr, k + h * 0.7, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // a little heart seal
    flat(
        cr, [&](cairo_t* k) { heartPath(k, cx, (y0 + y1) / 2 + 2, 5.5); }, hex(0xE8304A), 1.2);
}

} // namespace

// The pointed cone is used for any shape other than 2, and toasted only for 3. The bodies have
// fixed heights, so h matters only for placing the sleeve.
void drawCone(cairo_t* cr, int shape, double w, double h, bool withSleeve) {
    if (shape == 2)
        cakeCup(cr, w);
    else
        pointedCone(cr, w, shape == 3);
    if (withSleeve) {
        cairo_save(cr);
        double sw = 70, sh = 50;
        // The overlay position counts y from the bottom, while cairo counts from the top. The 70
        // by 50 box equals the separate sleeve picture, so both show the same band.
        cairo_translate(cr, layout::cone3Overlay.x - sw / 2, h - layout::cone3Overlay.y - sh / 2);
        sleeve(cr, sw, sh);
        cairo_restore(cr);
    }
}

namespace {

void coneButton(cairo_t* cr, int shape, double w, double h, Face face) {
    // shape must be 1 to 3, as it indexes this table.
    const Rgb colours[3] = {hex(0xFF8FB3), hex(0x7FD6E8), hex(0xC6A3F0)};
    roundButton(cr, w / 2, h / 2 - 1, std::min(w, h) / 2 - 4, colours[shape - 1], face);
    cairo_save(cr);
    double s = 0.46;
    // The translation comes before the scaling, so its offsets are in button units and centre the
    // reduced cone, with a nudge of 1 right and 2 up.
    cairo_translate(cr, w / 2 - layout::coneW * s / 2 + 1, h / 2 - layout::coneH * s / 2 - 2);
    cairo_scale(cr, s, s);
    drawCone(cr, shape, layout::coneW, layout::coneH, shape == 3);
    cairo_restore(cr);
    if (face == Face::locked) {
        // not offered yet: the same button with its colour drained and a small lock at its corner
        drainColour(cr);
        // Drawn after the colour is drained, so the lock keeps its own colours.
        cornerLock(cr, w / 2 + 22, h / 2 + 16, 18);
    } else {
        // a small plus: tapping adds a cone
        flat(
            cr, [&](cairo_t* k) { ellipse(k, w / 2 + 22, h / 2 + 16, 9, 9); }, pal::green, 1.8);
        text(cr, "+", w / 2 + 22, h / 2 + 15.5, typeSize::label, pal::white, pal::white, 0);
    }
}

} // namespace

// Adds 13 pictures: a bare cone and three button faces for each shape, and the sleeve by itself.
// names and faces are matched by index, so they must be changed together. The callbacks capture by
// value and so keep their own shape and face when the loop moves on.
void addConeArt(Pack& pack) {
    for (int shape = 1; shape <= 3; ++shape) {
        std::string dir = "PlayingScene/scene1/cone/" + std::to_string(shape) + "/";
        pack.picture(dir + "1.png", layout::coneW, layout::coneH,
                     [shape](cairo_t* cr, double w, double h) { drawCone(cr, shape, w, h, false); });
        const char* names[3] = {"button.png", "selector.png", "lock.png"};
        const Face faces[3] = {Face::normal, Face::pressed, Face::locked};
        for (int i = 0; i < 3; ++i)
            pack.picture(dir + names[i], 78, 72,
                         [shape, f = faces[i]](cairo_t* cr, double w, double h) { coneButton(cr, shape, w, h, f); });
    }
    pack.picture("PlayingScene/scene1/cone/3/2.png", 70, 50, [](cairo_t* cr, double w, double h) { sleeve(cr, w, h); });
}

} // namespace assetgen
