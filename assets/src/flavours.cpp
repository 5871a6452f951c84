// The twelve flavours, their patterns, the scoop on a cone and the tub on the counter.
#include "flavours.h"

#include <cmath>
#include <string>

#include "layout.h"
#include "pack.h"

namespace assetgen {

// A row's place is its tub number, which names the picture files, so moving a row changes which
// flavour a numbered picture shows. The first colour covers the ground; the second draws the
// marks, except in confetti, which ignores it.
static const Flavour kFlavours[12] = {
    {"Mint Chip", hex(0xB0F6EA), hex(0x2A160C), Pattern::chips},        // tub 1
    {"Blueberry", hex(0x5A54BC), hex(0x1C1450), Pattern::berries},      // tub 2
    {"Lemon", hex(0xFFEC40), hex(0xFFFDE6), Pattern::stripes},          // tub 3
    {"Chocolate", hex(0x7A4426), hex(0x4A2412), Pattern::waves},        // tub 4
    {"Pistachio", hex(0xE2F2B4), hex(0x6A8E2E), Pattern::lattice},      // tub 5
    {"Cotton Candy", hex(0xFFC4E2), hex(0x72B0FF), Pattern::split},     // tub 6
    {"Caramel", hex(0xC8741E), hex(0x6A320A), Pattern::zigzag},         // tub 7
    {"Vanilla", hex(0xFFF6DC), hex(0x8A6A4A), Pattern::speckles},       // tub 8
    {"Cookies & Cream", hex(0xCCD2E0), hex(0x1A1A28), Pattern::chunks}, // tub 9
    {"Raspberry Ripple", hex(0xFFF2F4), hex(0xA8123E), Pattern::swirl}, // tub 10
    {"Bubblegum", hex(0x2A98DC), hex(0xFF5AA8), Pattern::confetti},     // tub 11
    {"Strawberry", hex(0xF25E6E), hex(0xA8142C), Pattern::seeds},       // tub 12
};

// Tubs count from 1, and numbers past 12 wrap: 13 gives the first row again. The reference points
// into the static table, so it stays valid for the whole run.
const Flavour& flavourOfTub(int tub) { return kFlavours[(tub - 1) % 12]; }

// Draws marks over the box without filling or clipping it: marks can run past its edges, so
// callers paint the base colour and set a clip first. u scales the marks and their spacing, 1
// being a scoop of radius 33.
void flavourPattern(cairo_t* cr, const Flavour& f, double x, double y, double w, double h, double u,
                    std::uint32_t seed) {
    // Equal seeds and arguments repeat the same marks. Drawing one extra number in a case shifts
    // the marks that follow in it.
    Rand rnd(seed);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Rows start at staggered offsets so columns don't line up: with y = 0 and spacing 8, the rows
    // at 2.4 and 10.4 start 0.89 and 3.85 further right. Marks then stray by up to 0.3 of the
    // spacing.
    auto scatter = [&](double spacing, auto&& mark) {
        // a jittered grid keeps marks evenly spread but natural
        for (double gy = y + spacing * 0.3; gy < y + h; gy += spacing)
            for (double gx = x + spacing * 0.3 + std::fmod(gy * 0.37, spacing * 0.5); gx < x + w; gx += spacing)
                mark(gx + rnd.range(-0.3, 0.3) * spacing, gy + rnd.range(-0.3, 0.3) * spacing);
    };
    switch (f.pattern) {
    case Pattern::speckles: // vanilla bean flecks
        set(cr, f.accent, 0.8);
        cairo_set_line_width(cr, 1.2 * u);
        scatter(8 * u, [&](double px, double py) {
            double a = rnd.range(0, M_PI);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px + std::cos(a) * 2.2 * u, py + std::sin(a) * 2.2 * u);
            cairo_stroke(cr);
        });
        break;
    case Pattern::waves: // glossy chocolate ripples
        set(cr, f.accent, 0.9);
        cairo_set_line_width(cr, 2.6 * u);
        for (double py = y + 6 * u; py < y + h; py += 9 * u) {
            cairo_move_to(cr, x, py);
            for (double px = x; px <= x + w; px += 2)
                cairo_line_to(cr, px, py + std::sin((px - x) / (4.5 * u)) * 2.4 * u);
            cairo_stroke(cr);
        }
        set(cr, lighter(f.base, 0.35), 0.8);
        cairo_set_line_width(cr, 1.2 * u);
        // These lines share the dark waves' phase and sit 3.5 u above them, so the highlights
        // follow the ripples without crossing them.
        for (double py = y + 2.5 * u; py < y + h; py += 9 * u) {
            cairo_move_to(cr, x, py);
            for (double px = x; px <= x + w; px += 2)
                cairo_line_to(cr, px, py + std::sin((px - x) / (4.5 * u)) * 2.4 * u);
            cairo_stroke(cr);
        }
        break;
    case Pattern::seeds: // strawberry seeds and berry bits
        scatter(9 * u, [&](double px, double py) {
            if (rnd.next() < 0.5) {
                set(cr, f.accent, 0.9);
                ellipse(cr, px, py, 3.2 * u, 2.5 * u);
                cairo_fill(cr);
            } else {
                set(cr, hex(0xFFE36B));
                cairo_move_to(cr, px, py - 1.8 * u);
                cairo_curve_to(cr, px + 1.6 * u, py, px + 1 * u, py + 1.8 * u, px, py + 1.8 * u);
                cairo_curve_to(cr, px - 1 * u, py + 1.8 * u, px - 1.6 * u, py, px, py - 1.8 * u);
                cairo_fill(cr);
            }
        });
        break;
    case Pattern::chips: // dark chocolate shards
        scatter(9.5 * u, [&](double px, double py) {
            // The corner angles rise from a to a + 4.9, less than a full turn, so the four sides
            // don't cross.
            double s = rnd.range(2.4, 3.4) * u, a = rnd.range(0, M_PI);
            cairo_move_to(cr, px + std::cos(a) * s, py + std::sin(a) * s);
            cairo_line_to(cr, px + std::cos(a + 2.1) * s, py + std::sin(a + 2.1) * s);
            cairo_line_to(cr, px + std::cos(a + 3.6) * s * 0.9, py + std::sin(a + 3.6) * s * 0.9);
            cairo_line_to(cr, px + std::cos(a + 4.9) * s, py + std::sin(a + 4.9) * s);
            cairo_close_path(cr);
            set(cr, f.accent);
            cairo_fill(cr);
        });
        break;
    case Pattern::berries: // round berries with a light point
        scatter(11 * u, [&](double px, double py) {
            set(cr, f.accent);
            ellipse(cr, px, py, 3.6 * u, 3.6 * u);
            cairo_fill(cr);
            set(cr, lighter(f.accent, 0.6));
            ellipse(cr, px - 1.1 * u, py - 1.1 * u, 1.1 * u, 1.1 * u);
            cairo_fill(cr);
        });
        break;
    case Pattern::stripes: // diagonal zest stripes
        set(cr, darker(f.base, 0.14));
        cairo_set_line_width(cr, 4.4 * u);
        // Starting at -h lets the slanted lines reach the upper left corner, as each one runs h to
        // the right while it climbs h.
        for (double k = -h; k < w + h; k += 11 * u) {
            cairo_move_to(cr, x + k, y + h);
            cairo_line_to(cr, x + k + h, y);
        }
        cairo_stroke(cr);
        set(cr, f.accent, 0.9);
        cairo_set_line_width(cr, 1.6 * u);
        // Offset by 5 u of the 11 u step, the thin lines fall in the gaps between the broad ones.
        for (double k = -h + 5 * u; k < w + h; k += 11 * u) {
            cairo_move_to(cr, x + k, y + h);
            cairo_line_to(cr, x + k + h, y);
        }
        cairo_stroke(cr);
        break;
    case Pattern::lattice: // a nutty crosshatch
        set(cr, f.accent, 0.85);
        cairo_set_line_width(cr, 2.2 * u);
        for (double k = -h; k < w + h; k += 8 * u) {
            cairo_move_to(cr, x + k, y + h);
            cairo_line_to(cr, x + k + h, y);
            cairo_move_to(cr, x + k, y);
            cairo_line_to(cr, x + k + h, y + h);
        }
        // One stroke for the whole lattice keeps the crossings even; stroking the translucent
        // lines one by one would darken them where they overlap.
        cairo_stroke(cr);
        break;
    case Pattern::chunks: // big cookie pieces
        scatter(9 * u, [&](double px, double py) {
            double s = rnd.range(4.4, 5.8) * u;
            cairo_new_sub_path(cr);
            for (int i = 0; i < 7; ++i) {
                double a = i * 2 * M_PI / 7, r = s * rnd.range(0.7, 1.05);
                cairo_line_to(cr, px + std::cos(a) * r, py + std::sin(a) * r);
            }
            cairo_close_path(cr);
            set(cr, f.accent);
            cairo_fill(cr);
        });
        break;
    case Pattern::swirl: { // one rippling ribbon spiralling round
        double cx = x + w / 2, cy = y + h * 0.45;
        cairo_set_line_width(cr, 11 * u);
        set(cr, f.accent);
        cairo_move_to(cr, cx, cy);
        for (double t = 0; t < 3.4 * M_PI; t += 0.1) {
            // The radius grows by about 18 u per turn, so an 11 u ribbon leaves a gap between its
            // 1.7 turns; the last point is some 31 u out.
            double r = 2.9 * u * t;
            cairo_line_to(cr, cx + std::cos(t) * r, cy + std::sin(t) * r * 0.85);
        }
        cairo_stroke(cr);
        break;
    }
    case Pattern::confetti: { // many-coloured candy dots
        const Rgb colours[] = {hex(0xE8307A), hex(0xFFD23F), hex(0x6A3CE8), hex(0xFFFFFF), hex(0x2FA85A)};
        // Colours go round in order rather than at random, so neighbours along a row differ.
        int i = 0;
        scatter(8.5 * u, [&](double px, double py) {
            set(cr, colours[i++ % 5]);
            ellipse(cr, px, py, 2.8 * u, 2.8 * u);
            cairo_fill(cr);
        });
        break;
    }
    case Pattern::zigzag: // caramel ribbons in zigzags
        cairo_set_line_width(cr, 2.8 * u);
        set(cr, f.accent);
        for (double py = y + 7 * u; py < y + h; py += 13 * u) {
            cairo_move_to(cr, x, py);
            bool up = true;
            // Peaks alternate 3 u above and below the row. The 6 u overrun carries the last leg
            // past the right edge, where the caller's clip trims it.
            for (double px = x; px <= x + w + 6 * u; px += 5 * u, up = !up)
                cairo_line_to(cr, px, py + (up ? -3 : 3) * u);
            cairo_stroke(cr);
        }
        break;
    case Pattern::split: { // two colours folded together with a wavy seam
        set(cr, f.accent);
        cairo_move_to(cr, x, y + h * 0.42);
        for (double px = x; px <= x + w; px += 2)
            cairo_line_to(cr, px, y + h * 0.42 + std::sin((px - x) / (5 * u)) * 4 * u);
        cairo_line_to(cr, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
        cairo_fill(cr);
        set(cr, pal::white, 0.7);
        cairo_set_line_width(cr, 1.4 * u);
        cairo_move_to(cr, x, y + h * 0.42);
        // The formula must match the one for the fill above, or the white line leaves the seam.
        for (double px = x; px <= x + w; px += 2)
            cairo_line_to(cr, px, y + h * 0.42 + std::sin((px - x) / (5 * u)) * 4 * u);
        cairo_stroke(cr);
        break;
    }
    }
    cairo_restore(cr);
}

// The scoop outline: a dome with a frilled edge where it was pressed out of the scoop.
static void scoopPath(cairo_t* cr, double cx, double cy, double r) {
    // Angles grow clockwise on the picture, so the arc runs from lower left over the top to lower
    // right. The new sub-path keeps cairo from joining an earlier point to it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI * 0.86, M_PI * 2.14);
    double xr = cx + r * std::cos(M_PI * 0.14), yb = cy + r * std::sin(M_PI * 0.14);
    const int bumps = 5;
    double x0 = xr, span = 2 * (xr - cx);
    for (int i = 0; i < bumps; ++i) {
        double xa = x0 - span * i / bumps, xb = x0 - span * (i + 1) / bumps;
        // The frill goes back from right to left. A curve with both handles at drop dips three
        // quarters of the way: 0.3 * 33 = 9.9 gives 7.4 pixels. The end bumps are shallower.
        double drop = r * (i == 0 || i == bumps - 1 ? 0.22 : 0.3);
        cairo_curve_to(cr, xa, yb + drop, xb, yb + drop, xb, yb);
    }
    cairo_close_path(cr);
}

void scoopBall(cairo_t* cr, const Flavour& f, double cx, double cy, double r) {
    auto path = [&](cairo_t* c) { scoopPath(c, cx, cy, r); };
    dropShadow(cr, path, 0, 2, 0.18);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    set(cr, f.base);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Seeding from the pattern gives each flavour its own layout; r / 33 keeps the marks in
    // proportion at other sizes.
    flavourPattern(cr, f, cx - r, cy - r, 2 * r, 2 * r, r / 33.0, static_cast<std::uint32_t>(f.pattern) * 97 + 5);
    // shade on the lower right, light on the upper left
    paintGradient(cr, cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.2, cx, cy, r * 1.25),
                  {{0, 1, 1, 1, 0.35}, {0.55, 1, 1, 1, 0.0}, {1, 0.25, 0.1, 0.05, 0.35}});
    // Dropping the clip first lets the outer half of the outline show; cairo_clip also used up the
    // path, so it is built again below.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    set(cr, darker(f.base, 0.55));
    cairo_set_line_width(cr, 2.4 * r / 33.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, cx - r * 0.38, cy - r * 0.55, r * 0.26, r * 0.13, 0.6);
}

void scoopTub(cairo_t* cr, const Flavour& f, double w, double h) {
    const Rgb tub = hex(0xE6EEF2);
    // Heights hang from the rim. With h = 68 it lies at about 30, and the heap's crest, some 24
    // higher, stays 6 pixels below the picture's top; a much smaller h would cut it off.
    double top = h * 0.44; // the tub's rim
    // tub body
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, 5, top);
        cairo_line_to(c, w - 5, top);
        cairo_line_to(c, w - 9, h - 6);
        cairo_curve_to(c, w - 10, h - 2, w - 12, h - 2, w - 14, h - 2);
        cairo_line_to(c, 14, h - 2);
        cairo_curve_to(c, 12, h - 2, 10, h - 2, 9, h - 6);
        cairo_close_path(c);
    };
    dropShadow(cr, body, 1, 2, 0.25);
    blob(cr, body, tub, 2.2, 4);
    // the flavour label band on the tub shows the same colour and pattern
    auto band = [&](cairo_t* c) { roundRect(c, 11, top + 7, w - 22, h - top - 15, 4); };
    cairo_save(cr);
    cairo_new_path(cr);
    band(cr);
    set(cr, f.base);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The box repeats the one band draws, so the two must change together. The scale and seed
    // differ from the heap's, so the marks aren't a copy.
    flavourPattern(cr, f, 11, top + 7, w - 22, h - top - 15, 0.75, 11);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    band(cr);
    set(cr, darker(f.base, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the heaped ice cream above the rim
    auto heap = [&](cairo_t* c) {
        // The heap starts and ends 3 pixels below the rim, where the lip drawn last hides its flat
        // base. The inner points are fixed pixels, so only the right end follows w.
        cairo_move_to(c, 4, top + 3);
        cairo_curve_to(c, 2, top - 12, 14, top - 16, 20, top - 14);
        cairo_curve_to(c, 24, top - 26, 44, top - 27, 50, top - 17);
        cairo_curve_to(c, 60, top - 22, w - 2, top - 10, w - 4, top + 3);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    heap(cr);
    set(cr, f.base);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    flavourPattern(cr, f, 0, 0, w, top + 4, 0.85, 23);
    paintGradient(cr, cairo_pattern_create_linear(0, top - 26, 0, top + 4),
                  {{0, 1, 1, 1, 0.3}, {1, 0.2, 0.1, 0.05, 0.25}});
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    heap(cr);
    set(cr, darker(f.base, 0.55));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, 24, top - 17, 7, 3, 0.55);
    // the rim lip in front of the heap
    blob(
        cr, [&](cairo_t* c) { roundRect(c, 2, top, w - 4, 7, 3.5); }, lighter(tub, 0.3), 1.8, 2);
}

// Laid over a tub or topping that is not sold yet, centred on it: a pale haze that fades its colours
// towards the counter's cream, and a small lock at its lower right corner.
static void notYetVeil(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Maps a unit circle onto the picture, so one round gradient becomes an ellipse, with
    // half-axes 40 and 34 at 80 x 68.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* haze = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(haze, 0, 0.93, 0.92, 0.94, 0.62);
    cairo_pattern_add_color_stop_rgba(haze, 0.7, 0.93, 0.92, 0.94, 0.55);
    cairo_pattern_add_color_stop_rgba(haze, 1, 0.93, 0.92, 0.94, 0.0);
    cairo_set_source(cr, haze);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    cairo_restore(cr);
    // Drawn after the restore, or the lock would be stretched by the scale. At 80 x 68 it is
    // centred on (62, 50).
    cornerLock(cr, w / 2 + 22, h / 2 + 16, 18);
}

void addFlavourArt(Pack& pack) {
    for (int i = 1; i <= 12; ++i) {
        // f refers to the static table, so the callbacks below can keep it past this turn of the
        // loop.
        const Flavour& f = flavourOfTub(i);
        pack.picture("PlayingScene/scene1/scoop/table/" + std::to_string(i) + ".png", layout::tubW, layout::tubH,
                     [&f](cairo_t* cr, double w, double h) { scoopTub(cr, f, w, h); });
        // Centre 37 and radius 33 leave 4 pixels above the dome for the outline; the frill ends
        // near 58.
        pack.picture("PlayingScene/scene1/scoop/cone/" + std::to_string(i) + ".png", layout::scoopW, layout::scoopH,
                     [&f](cairo_t* cr, double w, double) { scoopBall(cr, f, w / 2, 37, 33); });
    }
    pack.picture("PlayingScene/scene1/scoop/lockButton.png", 80, 68,
                 [](cairo_t* cr, double w, double h) { notYetVeil(cr, w, h); });
}

} // namespace assetgen
