// The ten customer looks (body with eye holes, eye whites, pupils, eyelids, sad face) and the order bubble.
#include <cmath>
#include <string>

#include "draw.h"
#include "layout.h"
#include "pack.h"

namespace assetgen {

namespace {

// Draws, with cairo, the layered pictures of ten customers and the speech bubble they share.
// addCustomerArt gives the pack a drawing callback per picture; each callback takes its look's
// colours and styles from kLooks, and the body also takes its positions from geometry. The body is
// painted from back to front and its eye holes are cleared last, so that the separate eye pictures
// can show through from behind. Eyes, lids and sad mouth are drawn around the centre of their own
// small boxes, and they match the body only because they share the same eye spacing and hole
// sizes.
enum class Hair { pigtails, shortCut, afro, cap, bun, bob, spiky, curlsGrey, ponytail, cropped };
// Picks the branch in drawPattern and the collar, bow or beads in torso. The two hoodies share one
// drawing, as do the shirt stripes of polo and bowTie, apart from their colour.
enum class Top { stripes, polo, hoodie, starTee, dotsDress, overalls, hoodie2, cardigan, dress, bowTie };

// What sets one customer apart in colour and shape; positions come from the layout instead. headR
// is the head's radius, and hair and collar sizes or positions scale with it or start from it.
struct LookArt {
    // Hair colour also tints the eyebrows, so it matters even for the cap look, which shows no
    // hair. Stripes, dots, overalls, star and hoodie strings take clothAccent, while the other
    // tops use shades of the cloth or fixed colours.
    Rgb skin, hair, cloth, clothAccent;
    Hair hairStyle{};
    Top top{};
    double headR = 0;
    bool freckles = false;
};

// Row look - 1 belongs to customer look, the same index geometry uses in layout::looks, so the two
// tables must stay in the same order.
const LookArt kLooks[10] = {
    {hex(0xFFD9C0), hex(0x8A4A24), hex(0xFF8FB3), pal::white, Hair::pigtails, Top::stripes, 39, false},
    {hex(0xB97A50), hex(0x2E1E16), hex(0x5CC45A), pal::white, Hair::shortCut, Top::polo, 43, false},
    {hex(0x7A4A30), hex(0x1E1412), hex(0xFFC83A), hex(0xE39A3C), Hair::afro, Top::hoodie, 41, false},
    {hex(0xE8B48A), hex(0x5A3420), hex(0x4A9FE8), pal::butter, Hair::cap, Top::starTee, 39, false},
    {hex(0xF2C6A0), hex(0x6A3A2A), hex(0x9A5BE8), pal::white, Hair::bun, Top::dotsDress, 43, false},
    {hex(0xF7DCC0), hex(0x1A1A22), hex(0xFF9A3C), hex(0x4A9FE8), Hair::bob, Top::overalls, 39, false},
    {hex(0xFFE2CC), hex(0xF2C84A), hex(0x35B3A8), pal::white, Hair::spiky, Top::hoodie2, 38, false},
    {hex(0xF7D2BA), hex(0xD8D8E0), hex(0xB9A3E8), hex(0xFFFFFF), Hair::curlsGrey, Top::cardigan, 43, false},
    {hex(0xFFDCC4), hex(0xD8602A), hex(0x8FE3CF), pal::white, Hair::ponytail, Top::dress, 41, true},
    {hex(0x5A3424), hex(0x140E0C), hex(0xFFFFFF), hex(0xE8474C), Hair::cropped, Top::bowTie, 43, false},
};

// kEyeGap runs from the middle of the face to each eye, so the eyes are 26 apart and 9 units of
// face remain between the holes. The rim, eye whites and lids are all sized as the hole radii plus
// a margin, so changing a radius here moves them together.
constexpr double kEyeGap = 13, kHoleRx = 8.5, kHoleRy = 10;

struct Geo {
    double w = 0, h = 0;   // picture size
    double ex = 0, ey = 0; // eyes rest in cairo coordinates
    double hx = 0, hy = 0; // head centre
    double mx = 0, my = 0; // mouth (sad face position)
    double lx = 0, ly = 0; // eyelids
};

// Turns the layout's anchors, measured up from the picture's bottom edge, into cairo's downward y.
// The width is twice the eye position, which centres the eyes, and the height leaves about 78
// units above them. With the eyes at (70, 150) the picture is 140 by 228, ey is 78 and the head's
// centre lies at y = 84.
Geo geometry(int look) {
    const auto& L = layout::looks[look - 1];
    Geo g;
    g.w = std::round(2 * L.eyes.x);
    g.h = std::round(L.eyes.y + 78);
    g.ex = L.eyes.x;
    g.ey = g.h - L.eyes.y;
    g.hx = g.w / 2;
    g.hy = g.ey + 6;
    g.mx = L.sad.x;
    g.my = g.h - L.sad.y;
    g.lx = L.lids.x;
    g.ly = g.h - L.lids.y;
    return g;
}

// Paints the hair that belongs behind the head, so it must run before torso and head, which cover
// its inner parts. Styles with nothing at the back fall through to the default.
void hairBack(cairo_t* cr, const LookArt& a, const Geo& g) {
    double R = a.headR, x = g.hx, y = g.hy;
    switch (a.hairStyle) {
    case Hair::pigtails:
        // The bunch's inner edge reaches 4 units under the head, so no gap shows once the head is
        // painted.
        blob(
            cr, [&](cairo_t* k) { ellipse(k, x - R - 8, y + 10, 12, 20); }, a.hair, 2.2, 4);
        blob(
            cr, [&](cairo_t* k) { ellipse(k, x + R + 8, y + 10, 12, 20); }, a.hair, 2.2, 4);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x - R - 2, y - 8, 6, 6); }, pal::hotPink, 1.8);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x + R + 2, y - 8, 6, 6); }, pal::hotPink, 1.8);
        break;
    case Hair::afro:
        blob(
            cr,
            [&](cairo_t* k) {
                // Angles run from 0.85 to 2.15 pi. As y grows downwards, pi to 2 pi is the upper
                // half, so the eleven puffs arch over the head and end a little below its middle
                // on both sides.
                for (int i = 0; i < 11; ++i) {
                    double t = M_PI * (0.85 + i * 0.13);
                    ellipse(k, x + std::cos(t) * R * 1.05, y - 12 + std::sin(t) * R * 1.1, R * 0.48, R * 0.48);
                }
                // Fills the middle that the ring of puffs leaves open.
                ellipse(k, x, y - 22, R * 1.1, R * 0.95);
            },
            a.hair, 2.2, 6);
        break;
    case Hair::bun:
        // The bun reaches 13 units below the top of the hair drawn next, which hides the join.
        blob(
            cr, [&](cairo_t* k) { ellipse(k, x, y - R - 14, 22, 19); }, a.hair, 2.2, 4);
        blob(
            cr, [&](cairo_t* k) { ellipse(k, x, y - 4, R + 6, R + 4); }, a.hair, 2.2, 4);
        break;
    case Hair::bob:
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - R - 7, y - R - 6, 2 * R + 14, 2 * R + 2, R * 0.9); }, a.hair, 2.2,
            4);
        break;
    case Hair::curlsGrey:
        blob(
            cr,
            [&](cairo_t* k) {
                // Nine curls from 0.9 to 2.1 pi, a slightly shorter arch than the afro's.
                for (int i = 0; i < 9; ++i) {
                    double t = M_PI * (0.9 + i * 0.15);
                    ellipse(k, x + std::cos(t) * R * 0.95, y - 4 + std::sin(t) * R * 0.95, R * 0.36, R * 0.36);
                }
            },
            a.hair, 2.2, 4);
        break;
    case Hair::ponytail:
        blob(
            cr,
            [&](cairo_t* k) {
                // The root starts inside the head's outline and is hidden by it later; only the
                // tail swinging out to the right stays visible.
                cairo_move_to(k, x + R * 0.6, y - R * 0.7);
                cairo_curve_to(k, x + R * 1.9, y - R * 0.9, x + R * 1.7, y + R * 0.9, x + R * 1.2, y + R * 1.4);
                cairo_curve_to(k, x + R * 1.3, y + R * 0.5, x + R * 1.0, y, x + R * 0.6, y - R * 0.7);
                cairo_close_path(k);
            },
            a.hair, 2.2, 4);
        break;
    default: break;
    }
}

// Paints the fringe and crown over the finished head, so it has to follow head.
void hairFront(cairo_t* cr, const LookArt& a, const Geo& g) {
    double R = a.headR, x = g.hx, y = g.hy;
    auto cap = [&](double lift, double side) {
        // The returned function copies its values because lift and side are gone by the time blob
        // calls it.
        return [=](cairo_t* k) {
            cairo_move_to(k, x - R - side, y - lift);
            // A curve only reaches part of the way to its control points: with lift = 0.15 R the
            // crown peaks at about 1.16 R, just above the head's top at 1.02 R. The second curve
            // comes back lower down as the hairline.
            cairo_curve_to(k, x - R - side, y - R * 1.5, x + R + side, y - R * 1.5, x + R + side, y - lift);
            cairo_curve_to(k, x + R * 0.5, y - R * 0.75, x - R * 0.2, y - R * 0.95, x - R - side, y - lift);
            cairo_close_path(k);
        };
    };
    switch (a.hairStyle) {
    case Hair::pigtails:
    case Hair::ponytail:
    case Hair::bun: blob(cr, cap(R * 0.15, 2), a.hair, 2.2, 4); break;
    case Hair::shortCut:
    // The larger lift ends the hair higher at the sides, which makes it look short.
    case Hair::cropped: blob(cr, cap(R * 0.3, 1), a.hair, 2.2, 3); break;
    // hairBack has already drawn all of this style.
    case Hair::afro: break;
    case Hair::bob:
        blob(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x - R - 4, y);
                cairo_curve_to(k, x - R - 4, y - R * 1.45, x + R + 4, y - R * 1.45, x + R + 4, y);
                cairo_line_to(k, x + R * 0.8, y - R * 0.45);
                cairo_line_to(k, x - R * 0.8, y - R * 0.45);
                cairo_close_path(k);
            },
            a.hair, 2.2, 3);
        break;
    case Hair::spiky:
        blob(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x - R - 2, y - R * 0.2);
                // Seven points at 1.05 R alternate with six tips at 1.45 R, each tip half a step
                // further round, from the left side over the top to the right.
                for (int i = 0; i <= 6; ++i) {
                    double t = M_PI * (1.0 + i / 6.0);
                    double xi = x + std::cos(t) * R * 1.05, yi = y - R * 0.1 + std::sin(t) * R * 1.05;
                    double tp = M_PI * (1.0 + (i + 0.5) / 6.0);
                    cairo_line_to(k, xi, yi);
                    // The last point gets no tip, since that one would stick out below the right
                    // side.
                    if (i < 6) cairo_line_to(k, x + std::cos(tp) * R * 1.45, y - R * 0.1 + std::sin(tp) * R * 1.45);
                }
                cairo_curve_to(k, x + R * 0.5, y - R * 0.6, x - R * 0.5, y - R * 0.6, x - R - 2, y - R * 0.2);
                cairo_close_path(k);
            },
            a.hair, 2.2, 3);
        break;
    case Hair::cap:
        blob(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x - R - 2, y - R * 0.35);
                cairo_curve_to(k, x - R - 2, y - R * 1.5, x + R + 2, y - R * 1.5, x + R + 2, y - R * 0.35);
                cairo_close_path(k);
            },
            pal::red, 2.2, 4);
        // The brim sits off centre to the right, so the cap looks turned a little. It comes after
        // the dome so that it lies on top of it.
        blob(
            cr, [&](cairo_t* k) { ellipse(k, x + R * 0.55, y - R * 0.38, R * 0.75, R * 0.16); }, darker(pal::red, 0.15),
            2, 2);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y - R * 1.17, 4, 3); }, pal::white, 1.5);
        break;
    case Hair::curlsGrey:
        blob(
            cr,
            [&](cairo_t* k) {
                // The curls are 0.3 R apart with a half-width of 0.3 R, so neighbours overlap and
                // no forehead shows between them.
                for (int i = 0; i < 5; ++i) ellipse(k, x - R * 0.6 + i * R * 0.3, y - R * 0.85, R * 0.3, R * 0.26);
            },
            a.hair, 2.2, 3);
        break;
    }
}

// The cloth's print or cut: stripes, dots, overalls, a star, a hoodie pocket and so on.
void drawPattern(cairo_t* cr, const LookArt& a, const Geo& g, double top) {
    // Many of the shapes run across the full width or past the bottom edge. They depend on torso
    // having clipped to the body's outline first; without that they would paint over the
    // background.
    double x = g.hx, w = g.w;
    switch (a.top) {
    case Top::stripes:
        set(cr, a.clothAccent);
        // Bands 7 high every 16 units leave 9 units of plain cloth between them.
        for (double y = top + 14; y < g.h; y += 16) cairo_rectangle(cr, 0, y, w, 7);
        cairo_fill(cr);
        break;
    case Top::dotsDress:
        set(cr, a.clothAccent);
        for (double y = top + 14; y < g.h; y += 15)
            for (double xx = std::fmod(y * 0.5, 15.0); xx < w; xx += 15) {
                ellipse(cr, xx, y, 3, 3);
                cairo_fill(cr);
            }
        break;
    case Top::overalls:
        // The bib comes first so the straps can overlap its top by 6 units, with the buttons over
        // both. Its height is far more than needed; the clip trims it.
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - w * 0.3, top + 34, w * 0.6, g.h, 8); }, a.clothAccent, 2.2, 3);
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - w * 0.3, top, 10, 40, 4); }, a.clothAccent, 2, 2);
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x + w * 0.3 - 10, top, 10, 40, 4); }, a.clothAccent, 2, 2);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x - w * 0.3 + 5, top + 36, 3.5, 3.5); }, pal::butter, 1.2);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x + w * 0.3 - 5, top + 36, 3.5, 3.5); }, pal::butter, 1.2);
        break;
    case Top::starTee:
        flat(
            cr, [&](cairo_t* k) { starPath(k, x, top + 46, 17, 7.5, 5); }, a.clothAccent, 2);
        break;
    case Top::hoodie:
    case Top::hoodie2:
        blob(
            cr, [&](cairo_t* k) { roundRect(k, x - w * 0.25, top + 52, w * 0.5, 40, 10); }, darker(a.cloth, 0.12), 2,
            2);
        set(cr, a.clothAccent);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, x - 8, top + 6);
        cairo_line_to(cr, x - 10, top + 34);
        cairo_move_to(cr, x + 8, top + 6);
        cairo_line_to(cr, x + 10, top + 34);
        cairo_stroke(cr);
        break;
    case Top::cardigan:
        set(cr, darker(a.cloth, 0.25));
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, x, top + 14);
        cairo_line_to(cr, x, g.h);
        cairo_stroke(cr);
        // Buttons sit 6 units beside the opening, every 22 units down to the hem.
        for (double y = top + 30; y < g.h; y += 22) {
            flat(
                cr, [&](cairo_t* k) { ellipse(k, x + 6, y, 3.4, 3.4); }, pal::butter, 1.2);
        }
        break;
    case Top::dress:
        set(cr, lighter(a.cloth, 0.5));
        for (double y = top + 40; y < g.h; y += 22) {
            cairo_move_to(cr, 0, y);
            // The path runs right along a sine wave and back left along the same wave 6 units
            // lower, so each band keeps an even thickness.
            for (double xx = 0; xx <= w; xx += 3) cairo_line_to(cr, xx, y + std::sin(xx / 6) * 3);
            cairo_line_to(cr, w, y + 6);
            for (double xx = w; xx >= 0; xx -= 3) cairo_line_to(cr, xx, y + 6 + std::sin(xx / 6) * 3);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case Top::bowTie:
    case Top::polo:
        set(cr, a.top == Top::bowTie ? hex(0xE8474C) : darker(a.cloth, 0.2), 0.9);
        for (double xx = 6; xx < w; xx += 18) cairo_rectangle(cr, xx, top, 6, g.h);
        cairo_fill(cr);
        break;
    }
}

void torso(cairo_t* cr, const LookArt& a, const Geo& g) {
    // The torso starts at 0.8 R below the head's centre while the head reaches 1.02 R, so the head
    // painted later overlaps it and hides the join. For R = 40 that overlap is nearly 9 units.
    double top = g.hy + a.headR * 0.8, x = g.hx, w = g.w;
    // neck
    blob(
        cr, [&](cairo_t* k) { roundRect(k, x - 11, g.hy + a.headR * 0.5, 22, 30, 8); }, darker(a.skin, 0.12), 2, 2);
    // One outline serves both for filling and for clipping, so the print ends exactly where the
    // cloth does. It has to be passed before drawPattern runs.
    auto body = [&](cairo_t* k) {
        cairo_move_to(k, x - w * 0.28, top + 4);
        cairo_curve_to(k, x - w * 0.46, top + 6, x - w * 0.49, top + 26, x - w * 0.49, top + 50);
        cairo_line_to(k, x - w * 0.49, g.h);
        cairo_line_to(k, x + w * 0.49, g.h);
        cairo_line_to(k, x + w * 0.49, top + 50);
        cairo_curve_to(k, x + w * 0.49, top + 26, x + w * 0.46, top + 6, x + w * 0.28, top + 4);
        cairo_close_path(k);
    };
    blob(cr, body, a.cloth, 2.4, 6);
    // A cairo clip can only be narrowed until the state is restored. Without this pair the arms,
    // collar and bow below would be cut to the body as well.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    drawPattern(cr, a, g, top);
    cairo_restore(cr);
    // the arms hang at the sides, their sleeves a shade darker
    for (int s = -1; s <= 1; s += 2) {
        // The outer edge of each arm lies at 0.37 + 0.12 = 0.49 of the width, flush with the
        // body's side. Being drawn after the print, the sleeves stay plain.
        double ax = x + s * w * 0.37;
        blob(
            cr, [&](cairo_t* k) { roundRect(k, ax - w * 0.12, top + 16, w * 0.24, g.h, w * 0.12); },
            darker(a.cloth, 0.1), 2.2, 3);
    }
    // collar
    if (a.top == Top::polo || a.top == Top::bowTie || a.top == Top::dress || a.top == Top::dotsDress) {
        Rgb c = a.top == Top::polo ? lighter(a.cloth, 0.2) : pal::white;
        flat(
            cr,
            [&](cairo_t* k) {
                // Two mirrored flaps meet at (x, top + 14), the point where the bow is tied
                // further down.
                cairo_move_to(k, x - 14, top + 2);
                cairo_line_to(k, x, top + 14);
                cairo_line_to(k, x - 4, top + 22);
                cairo_line_to(k, x - 20, top + 10);
                cairo_close_path(k);
                cairo_move_to(k, x + 14, top + 2);
                cairo_line_to(k, x, top + 14);
                cairo_line_to(k, x + 4, top + 22);
                cairo_line_to(k, x + 20, top + 10);
                cairo_close_path(k);
            },
            c, 2);
    }
    if (a.top == Top::bowTie) {
        flat(
            cr,
            [&](cairo_t* k) {
                // Two triangles touch at the collar's meeting point, and the small knot drawn next
                // covers where they join.
                cairo_move_to(k, x, top + 14);
                cairo_line_to(k, x - 13, top + 7);
                cairo_line_to(k, x - 13, top + 21);
                cairo_close_path(k);
                cairo_move_to(k, x, top + 14);
                cairo_line_to(k, x + 13, top + 7);
                cairo_line_to(k, x + 13, top + 21);
                cairo_close_path(k);
            },
            hex(0x3A6FD8), 2);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, top + 14, 3.5, 3.5); }, hex(0x2A4FA8), 1.5);
    }
    if (a.top == Top::cardigan) {
        cairo_save(cr);
        for (int i = -4; i <= 4; ++i) {
            // The nine beads follow a parabola: the end ones at t = -1 and 1 hang at top + 8, the
            // middle one at top + 17. They are 4 units apart across and 5.2 wide, so they overlap
            // into a string.
            double t = i / 4.0;
            flat(
                cr, [&](cairo_t* k) { ellipse(k, x + t * 16, top + 8 + (1 - t * t) * 9, 2.6, 2.6); }, pal::white, 1);
        }
        cairo_restore(cr);
    }
}

// The face: head, ears, cheeks, nose, smile, brows; the eye holes are punched out afterwards.
void head(cairo_t* cr, const LookArt& a, const Geo& g) {
    double R = a.headR, x = g.hx, y = g.hy;
    // The ears come before the head, which covers their inner halves and leaves about 6 units
    // sticking out on each side.
    blob(
        cr, [&](cairo_t* k) { ellipse(k, x - R + 1, y + 4, 7, 10); }, a.skin, 2.2, 2);
    blob(
        cr, [&](cairo_t* k) { ellipse(k, x + R - 1, y + 4, 7, 10); }, a.skin, 2.2, 2);
    blob(
        cr, [&](cairo_t* k) { ellipse(k, x, y, R, R * 1.02); }, a.skin, 2.4, 3);
    // cheeks
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.5, 0.28);
    ellipse(cr, x - R * 0.62, g.ey + 18, 7, 4.5);
    ellipse(cr, x + R * 0.62, g.ey + 18, 7, 4.5);
    cairo_fill(cr);
    if (a.freckles) {
        set(cr, hex(0xC0704A), 0.7);
        for (int i = 0; i < 3; ++i) {
            // Three freckles per cheek, 3 units apart, the middle one 2 lower than its neighbours.
            ellipse(cr, x - R * 0.62 - 3 + i * 3, g.ey + 14 + (i % 2) * 2, 1.1, 1.1);
            ellipse(cr, x + R * 0.62 - 3 + i * 3, g.ey + 14 + (i % 2) * 2, 1.1, 1.1);
        }
        cairo_fill(cr);
    }
    // nose
    set(cr, darker(a.skin, 0.25));
    cairo_set_line_width(cr, 2);
    // cairo_arc draws a line from the current point if there is one, so the path must be empty
    // first.
    cairo_new_path(cr);
    // With y pointing down, 0.1 to 0.9 pi is the lower part of the circle, a small upward-opening
    // curve just under halfway from eyes to mouth.
    cairo_arc(cr, (g.ex + g.mx) / 2, g.ey + (g.my - g.ey) * 0.45, 3.5, M_PI * 0.1, M_PI * 0.9);
    cairo_stroke(cr);
    // a happy open smile at the mouth
    cairo_new_path(cr);
    // The smile is centred on the sad face's anchor and fits inside that picture's skin-coloured
    // oval: it reaches 9 units sideways and about 5.5 down, against 13 and 9. A wider smile would
    // show around the sad mouth.
    cairo_move_to(cr, g.mx - 9, g.my - 2);
    cairo_curve_to(cr, g.mx - 6, g.my + 8, g.mx + 6, g.my + 8, g.mx + 9, g.my - 2);
    cairo_close_path(cr);
    set(cr, hex(0x8A2A2A));
    // Keeps the path so that the outline below can use it again.
    cairo_fill_preserve(cr);
    set(cr, darker(a.skin, 0.6));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, g.mx, g.my + 3.5, 4, 2); }, hex(0xFF7A8A), 0);
    // eyebrows
    set(cr, darker(a.hair, 0.2));
    cairo_set_line_width(cr, 2.6);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        // The top quarter of a circle around a point 4 above the eye peaks 14 above the eye's
        // centre, clear of the hole's rim at 11.2.
        cairo_arc(cr, g.ex + s * kEyeGap, g.ey - 4, 10, M_PI * 1.25, M_PI * 1.75);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The two sizes are ignored because geometry works out the same picture size again. The four
// painting calls must keep this order, since each one covers the edges of those before it.
void body(cairo_t* cr, int look, double, double) {
    const LookArt& a = kLooks[look - 1];
    Geo g = geometry(look);
    hairBack(cr, a, g);
    torso(cr, a, g);
    head(cr, a, g);
    hairFront(cr, a, g);
    // eye holes: the eye whites and pupils behind the body show through them
    cairo_save(cr);
    cairo_new_path(cr);
    // A dark ellipse 1.2 units larger than the hole goes first; clearing the hole out of it leaves
    // a thin rim.
    for (int s = -1; s <= 1; s += 2) ellipse(cr, g.ex + s * kEyeGap, g.ey, kHoleRx + 1.2, kHoleRy + 1.2);
    set(cr, darker(a.skin, 0.6));
    cairo_fill(cr);
    // CLEAR wipes to transparent whatever the source colour is. It has to be the last step, as
    // anything painted afterwards would close the holes, and the restore brings the normal
    // operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    for (int s = -1; s <= 1; s += 2) ellipse(cr, g.ex + s * kEyeGap, g.ey, kHoleRx, kHoleRy);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Half the box is 26 by 15, and the whites reach 13 + 11 = 24 sideways and 12.5 up and down, so
// they fit with a little to spare.
constexpr int kEyeW = 52, kEyeH = 30;

// The whites are 2.5 units larger than the holes all round, so their edges stay hidden behind the
// body.
void eyeWhites(cairo_t* cr, double w, double h) {
    for (int s = -1; s <= 1; s += 2)
        flat(
            cr, [&](cairo_t* k) { ellipse(k, w / 2 + s * kEyeGap, h / 2, kHoleRx + 2.5, kHoleRy + 2.5); }, pal::white,
            0);
}

void pupils(cairo_t* cr, double w, double h) {
    for (int s = -1; s <= 1; s += 2) {
        // Pupils rest one unit below the middle of the eye. They have a picture of their own, so
        // they can be placed separately from the whites.
        double x = w / 2 + s * kEyeGap, y = h / 2 + 1;
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, 5.4, 6.2); }, hex(0x3A2418), 0);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, 3.2, 3.8); }, hex(0x120A08), 0);
        // The highlight goes last, over both dark ovals, and is up and to the left in both eyes so
        // the light seems to come from one side.
        gloss(cr, x - 1.8, y - 2.4, 1.6, 1.6, 0.95);
    }
}

void eyelids(cairo_t* cr, int look, double w, double h) {
    const LookArt& a = kLooks[look - 1];
    for (int s = -1; s <= 1; s += 2) {
        double x = w / 2 + s * kEyeGap, y = h / 2;
        // The lid reaches 3.2 units beyond the hole, further than the 1.2 rim, so it hides the
        // whole open eye when laid over the body.
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, kHoleRx + 3.2, kHoleRy + 3.2); }, a.skin, 0);
        cairo_save(cr);
        cairo_new_path(cr);
        // The lower part of a circle, drawn as the line of a closed eye.
        cairo_arc(cr, x, y - 3, 8, M_PI * 0.15, M_PI * 0.85);
        set(cr, darker(a.skin, 0.65));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            // Three lashes at a quarter, a half and three quarters of pi, the middle one pointing
            // straight down. Each starts on the lid line at radius 8 and ends at 11.
            double t = M_PI * (0.5 + i * 0.25);
            cairo_move_to(cr, x + std::cos(t) * 8, y - 3 + std::sin(t) * 8);
            cairo_line_to(cr, x + std::cos(t) * 11, y - 3 + std::sin(t) * 11);
        }
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void sadFace(cairo_t* cr, int look, double w, double h) {
    const LookArt& a = kLooks[look - 1];
    // A patch of skin hides the smile painted on the body; the sad mouth is then drawn on top of
    // it.
    flat(
        cr, [&](cairo_t* k) { ellipse(k, w / 2, h / 2, 13, 9); }, a.skin, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - 8, h / 2 + 4);
    // The corners lie 4 units below the centre while the middle rises to 1.25 above it, which
    // turns the mouth down.
    cairo_curve_to(cr, w / 2 - 4, h / 2 - 3, w / 2 + 4, h / 2 - 3, w / 2 + 8, h / 2 + 4);
    set(cr, darker(a.skin, 0.65));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // a worried drop of sweat on the cheek
    flat(
        cr,
        [&](cairo_t* k) {
            double x = w - 7, y = 7;
            cairo_move_to(k, x, y - 5);
            cairo_curve_to(k, x + 4, y, x + 3, y + 4, x, y + 4);
            cairo_curve_to(k, x - 3, y + 4, x - 4, y, x, y - 5);
            cairo_close_path(k);
        },
        hex(0x8FD0FF), 1.2);
}

// The order bubble: a round speech bubble with its tail towards the customer's face.
void bubble(cairo_t* cr, double w, double h) {
    // Body and tail are a single shape here, so the shadow and the white base have no seam between
    // them.
    auto shape = [&](cairo_t* k) {
        roundRect(k, 11, 3, w - 14, h - 6, 40);
        cairo_new_sub_path(k);
        // The tail uses fixed coordinates while the body follows w and h, so a bubble height much
        // below the present one would leave the tail detached.
        cairo_move_to(k, 14, 118);
        cairo_curve_to(k, 8, 128, 4, 136, 1, 144);
        cairo_curve_to(k, 8, 142, 14, 140, 18, 136);
        cairo_close_path(k);
    };
    dropShadow(cr, shape, 2, 3, 0.18);
    flat(cr, shape, pal::white, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, 11, 3, w - 14, h - 6, 40);
    // Keeps the gradient inside the rounded body; the restore then lifts the clip so the outline
    // can be drawn at full width.
    cairo_clip(cr);
    paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 1.0, 0.93, 0.96, 1}, {1, 1.0, 1.0, 1.0, 1}});
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, 11, 3, w - 14, h - 6, 40);
    set(cr, hex(0xF0588C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // the tail, joined to the bubble
    cairo_new_path(cr);
    // The tail starts at x = 12.5, the inner edge of the 3-unit border centred on x = 11, so its
    // white fill wipes out the border between them.
    cairo_move_to(cr, 12.5, 116);
    cairo_curve_to(cr, 8, 128, 4, 136, 1.5, 144);
    // The path is left open on purpose: filling closes it, but the stroke does not, so no line
    // separates the tail from the bubble.
    cairo_curve_to(cr, 8, 142, 14, 140, 12.5, 138);
    set(cr, pal::white);
    cairo_fill_preserve(cr);
    set(cr, hex(0xF0588C));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, 38, 20, 14, 5, 0.9);
}

} // namespace

// Looks are numbered from 1, and the number appears in both folder and file name: look 3 goes to
// PlayingScene/characters/3/character3.png. The bubble doesn't depend on the look, so it is added
// once after the loop.
void addCustomerArt(Pack& pack) {
    for (int look = 1; look <= 10; ++look) {
        Geo g = geometry(look);
        std::string dir = "PlayingScene/characters/" + std::to_string(look) + "/";
        pack.picture(dir + "character" + std::to_string(look) + ".png", int(g.w), int(g.h),
                     [look](cairo_t* cr, double w, double h) { body(cr, look, w, h); });
        pack.picture(dir + "eyeBall.png", kEyeW, kEyeH, [](cairo_t* cr, double w, double h) { eyeWhites(cr, w, h); });
        pack.picture(dir + "lense.png", kEyeW, kEyeH, [](cairo_t* cr, double w, double h) { pupils(cr, w, h); });
        // The lids reach further than the whites, 24.7 by 13.2 from the centre, so their picture
        // is 8 units larger in each direction. It remains centred on the same point.
        pack.picture(dir + "closeEyes.png", kEyeW + 8, kEyeH + 8,
                     [look](cairo_t* cr, double w, double h) { eyelids(cr, look, w, h); });
        pack.picture(dir + "sad.png", 40, 24, [look](cairo_t* cr, double w, double h) { sadFace(cr, look, w, h); });
    }
    pack.picture("PlayingScene/characters/grid.png", layout::bubbleW, layout::bubbleH,
                 [](cairo_t* cr, double w, double h) { bubble(cr, w, h); });
}

} // namespace assetgen
