// The menu-like scenes: privacy notice, settings buttons, loading screens and the level result panels.
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "flavours.h"
#include "pack.h"
#include "titles.h"

namespace assetgen {

namespace {

// The gradient runs straight down from y 0 to y h, so the width plays no part in it and is only
// marked as used.
void softBackground(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h),
                  {{0, top.r, top.g, top.b}, {1, bottom.r, bottom.g, bottom.b}});
    (void)w;
}

// Little scoops, cones and stars scattered over a background.
void scatterTreats(cairo_t* cr, double w, double h, std::uint32_t seed, double alpha) {
    // Position, kind, flavour and star angle all come from this one seeded sequence, so an extra
    // draw anywhere in the loop changes every treat after it.
    Rand rnd(seed);
    // The treats are drawn opaque into a group, which is then painted once with alpha. Giving each
    // shape its own alpha would let fills and outlines show through one another.
    cairo_push_group(cr);
    // Rows are 90 apart and alternate rows shift by 45: y 30 starts at x 45, y 120 at x 90, and y
    // 210 at x 45 again. The jitter of up to 20 each way still leaves neighbours in a row at least
    // 80 apart.
    for (double y = 30; y < h; y += 90)
        for (double x = 30 + std::fmod(y, 180.0) / 2; x < w; x += 120) {
            double px = x + rnd.range(-20, 20), py = y + rnd.range(-20, 20);
            // Relies on next() staying at 0 or above and below 1, which gives kinds 0 to 2 here
            // and tubs 1 to 12 below.
            int kind = int(rnd.next() * 3);
            if (kind == 0) {
                scoopBall(cr, flavourOfTub(1 + int(rnd.next() * 12)), px, py, 14);
            } else if (kind == 1) {
                flat(
                    cr, [&](cairo_t* k) { starPath(k, px, py, 12, 5, 5, rnd.range(0, 1)); }, pal::white, 1.5);
            } else {
                flat(
                    cr, [&](cairo_t* k) { heartPath(k, px, py, 9); }, pal::white, 1.5);
            }
        }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// ---- privacy notice ----
void privacyNotice(cairo_t* cr, double w, double h) {
    softBackground(cr, w, h, hex(0xFFE3EC), hex(0xFFF6E8));
    scatterTreats(cr, w, h, 3, 0.35);
    // One path serves both the shadow and the card, so the two cannot drift apart. The card spans
    // y 50 to 520 and is 780 wide in the 960 picture.
    auto card = [&](cairo_t* k) { roundRect(k, 90, 50, w - 180, 470, 36); };
    dropShadow(cr, card, 0, 6, 0.25);
    blob(cr, card, pal::white, 3, 4);
    logo(cr, "Scoopalo", w / 2, 108, 52);
    text(cr, "Your privacy", w / 2, 178, typeSize::display, hex(0x35B3A8), pal::white, 0);
    const char* lines[] = {"Scoopalo keeps your progress, and only on this device:",
                           "your coins, the levels you have opened and what you buy.",
                           "It collects nothing about you and sends nothing anywhere.",
                           "Tap OK to play, or open the full privacy policy."};
    // The four rows fall at y 232, 268, 304 and 340. No width is passed to text() here, so each
    // string has to be short enough for the card.
    double y = 232;
    for (const char* l : lines) {
        text(cr, l, w / 2, y, typeSize::body, hex(0x4A2A24), pal::white, 0, false);
        y += 36;
    }
}

// The word may take up to w - 20, which is 130 on the 150 wide privacy button, before wrappedText
// has to break it.
void wordButton(cairo_t* cr, double w, double h, const std::string& word, Rgb c) {
    pillButton(cr, 3, 3, w - 6, h - 8, c, Face::normal);
    wrappedText(cr, word, w / 2, h / 2 - 2, w - 20, typeSize::label, pal::white, darker(c, 0.5), 2);
}

// Draws eight teeth from sixteen steps of 22.5 degrees that alternate between the full radius and
// 0.78 of it. Each step adds two points, 0.15 radians either side of its angle, which makes the
// tooth tops and the gaps flat.
void iconGear(cairo_t* cr, double cx, double cy, double r) {
    blob(
        cr,
        [&](cairo_t* k) {
            cairo_new_sub_path(k);
            for (int i = 0; i < 16; ++i) {
                double a0 = i * M_PI / 8, rr = (i % 2) ? r * 0.78 : r;
                cairo_line_to(k, cx + std::cos(a0 - 0.15) * rr, cy + std::sin(a0 - 0.15) * rr);
                cairo_line_to(k, cx + std::cos(a0 + 0.15) * rr, cy + std::sin(a0 + 0.15) * rr);
            }
            cairo_close_path(k);
            // A new subpath keeps cairo from joining the outline to the hole with a line. The hole
            // runs against the direction of the outline, so the default winding rule leaves it
            // empty.
            cairo_new_sub_path(k);
            cairo_arc_negative(k, cx, cy, r * 0.35, 2 * M_PI, 0);
        },
        pal::white, 2, 2);
}
// The two stems and the beam are one open stroke, and the heads are filled ellipses at their feet.
// The off state is the same note with a red slash over it, so both pictures line up when swapped.
void iconNote(cairo_t* cr, double cx, double cy, double s, bool on) {
    cairo_save(cr);
    set(cr, pal::white);
    cairo_set_line_width(cr, s * 0.14);
    cairo_move_to(cr, cx - s * 0.1, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.25);
    cairo_stroke(cr);
    ellipse(cr, cx - s * 0.25, cy + s * 0.38, s * 0.18, s * 0.14);
    ellipse(cr, cx + s * 0.25, cy + s * 0.28, s * 0.18, s * 0.14);
    cairo_fill(cr);
    cairo_restore(cr);
    if (!on) {
        cairo_save(cr);
        cairo_move_to(cr, cx - s * 0.5, cy - s * 0.5);
        cairo_line_to(cr, cx + s * 0.5, cy + s * 0.5);
        set(cr, pal::red);
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}
// The speaker's body ends at cx, which leaves the right half free for the waves or the red cross.
void iconSpeaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, cx - s * 0.45, cy - s * 0.15);
            cairo_line_to(k, cx - s * 0.25, cy - s * 0.15);
            cairo_line_to(k, cx, cy - s * 0.42);
            cairo_line_to(k, cx, cy + s * 0.42);
            cairo_line_to(k, cx - s * 0.25, cy + s * 0.15);
            cairo_line_to(k, cx - s * 0.45, cy + s * 0.15);
            cairo_close_path(k);
        },
        pal::white, 0);
    cairo_save(cr);
    cairo_set_line_width(cr, s * 0.09);
    if (on) {
        set(cr, pal::white);
        // The waves are arcs around the speaker's mouth with radii 0.25 s and 0.45 s, each opening
        // 0.8 radians up and down. A fresh path for each stops cairo from drawing a line from the
        // previous point to the arc's start.
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, s * 0.2 * i + s * 0.05, -0.8, 0.8);
            cairo_stroke(cr);
        }
    } else {
        set(cr, pal::red);
        cairo_set_line_width(cr, s * 0.12);
        cairo_move_to(cr, cx + s * 0.12, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.48, cy + s * 0.2);
        cairo_move_to(cr, cx + s * 0.48, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.12, cy + s * 0.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// kind must be 0 to 5, as it indexes the colour table directly. An off state takes the grey of its
// own on colour, and the default case draws both speaker states.
void settingButton(cairo_t* cr, double w, double h, int kind) {
    // 0 settings, 1 store page, 2 music on, 3 music off, 4 effects on, 5 effects off
    const Rgb colours[6] = {hex(0x9A5BE8),       pal::hotPink, hex(0x5CC45A),
                            grey(hex(0x5CC45A)), pal::blue,    grey(pal::blue)};
    double r = std::min(w, h) / 2 - 3;
    roundButton(cr, w / 2, h / 2, r, colours[kind], Face::normal);
    switch (kind) {
    case 0: iconGear(cr, w / 2, h / 2, r * 0.62); break;
    case 1:
        flat(
            cr, [&](cairo_t* k) { starPath(k, w / 2, h / 2 + 1, r * 0.6, r * 0.27, 5); }, pal::white, 0);
        break;
    case 2:
    case 3: iconNote(cr, w / 2, h / 2, r * 1.1, kind == 2); break;
    default: iconSpeaker(cr, w / 2 + 2, h / 2, r * 1.2, kind == 4); break;
    }
}

// ---- loading scene ----
void loadingBackground(cairo_t* cr, double w, double h, int n) {
    // n must be 1 to 6. It picks the colour through n - 1, the pattern through n % 3 and the
    // scatter's seed through n * 17, so backgrounds that share a pattern still differ in colour
    // and treats.
    const Rgb tops[6] = {hex(0xFFC2D6), hex(0xBDEFE0), hex(0xD9CCFF), hex(0xFFE8A8), hex(0xB8E4FF), hex(0xFFD2B8)};
    Rgb top = tops[n - 1], bottom = lighter(top, 0.55);
    softBackground(cr, w, h, top, bottom);
    // a different friendly pattern on each
    cairo_save(cr);
    set(cr, pal::white, 0.35);
    // Stripes go to 3 and 6, dots to 1 and 4, waves to 2 and 5.
    switch (n % 3) {
    case 0:
        // Each stripe leans right by h on its way up, so the first must start at -h for its top
        // edge to begin at x 0. Starting at 0 would leave the upper left corner bare.
        for (double x = -h; x < w; x += 60) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + 26, h);
            cairo_line_to(cr, x + 26 + h, 0);
            cairo_line_to(cr, x + h, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case 1:
        // Alternate rows shift by half the spacing: y 20 starts at x 30, y 60 at x 50.
        for (double y = 20; y < h; y += 40)
            for (double x = 20 + std::fmod(y, 80.0) / 2; x < w; x += 40) {
                ellipse(cr, x, y, 7, 7);
                cairo_fill(cr);
            }
        break;
    default:
        cairo_set_line_width(cr, 10);
        for (double y = 30; y < h; y += 60) {
            cairo_move_to(cr, 0, y);
            // The wave is sampled every 6 pixels and reaches the right edge exactly because 960 is
            // a multiple of 6; another width could stop a little short.
            for (double x = 0; x <= w; x += 6) cairo_line_to(cr, x, y + 10 * std::sin(x / 30));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    scatterTreats(cr, w, h, std::uint32_t(n * 17), 0.55);
    // Painted over the treats to fade them towards the middle: white at 0.75 out to radius 60,
    // thinning to nothing at 380.
    paintGradient(cr, cairo_pattern_create_radial(w / 2, h * 0.45, 60, w / 2, h * 0.45, 380),
                  {{0, 1, 1, 1, 0.75}, {1, 1, 1, 1, 0}});
    // a soft cloud behind the word, so no scattered treat shows through it
    cairo_save(cr);
    cairo_new_path(cr);
    // The cloud spans h - 94 to h - 46, so its middle is the h - 70 given to the word below; move
    // the two together.
    roundRect(cr, w / 2 - 96, h - 94, 192, 48, 24);
    set(cr, lighter(top, 0.8), 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    text(cr, "Loading...", w / 2, h - 70, typeSize::heading, darker(top, 0.5), pal::white, 3);
}

// The groove is 416 by 28 in the 440 by 48 picture, so a 412 by 26 fill centred in it keeps 2
// pixels free at each end and 1 above and below.
void barTrough(cairo_t* cr, double w, double h) {
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 2, 2, w - 4, h - 4, (h - 4) / 2); }, pal::cream, 3, 3);
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 12, h / 2 - 14, w - 24, 28, 14); }, hex(0xE8D8CC), 1.5);
}

// n must be 1 to 6; odd numbers get slanted stripes and even ones dots.
void barFill(cairo_t* cr, double w, double h, int n) {
    const Rgb c[6] = {pal::hotPink, pal::teal, hex(0x9A5BE8), hex(0xFFB020), pal::blue, pal::orange};
    auto bar = [&](cairo_t* k) { roundRect(k, 1, 1, w - 2, h - 2, (h - 2) / 2); };
    blob(cr, bar, c[n - 1], 1.6, 3);
    cairo_save(cr);
    // The bar's own shape becomes the clip, so the pattern cannot spill past the round ends. The
    // path is cleared first, since anything left in it would be added to the clip.
    cairo_new_path(cr);
    bar(cr);
    cairo_clip(cr);
    set(cr, pal::white, 0.4);
    if (n % 2) {
        for (double x = -h; x < w; x += 18) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + 9, h);
            cairo_line_to(cr, x + 9 + h, 0);
            cairo_line_to(cr, x + h, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    } else {
        for (double x = 10; x < w; x += 18) {
            ellipse(cr, x, h / 2, 4, 4);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    gloss(cr, w / 2, h * 0.28, w * 0.45, h * 0.1, 0.45);
}

// ---- results ----
void resultBackground(cairo_t* cr, double w, double h) {
    softBackground(cr, w, h, hex(0xFFD6E4), hex(0xFFF3D6));
    cairo_save(cr);
    // Twenty-four rays start 15 degrees apart and are 7.5 wide, so rays and gaps are equal. The
    // radius of 900 has to pass the corners, which lie about 577 from the centre at 960 by 640.
    for (int i = 0; i < 24; ++i) {
        double a0 = i * 2 * M_PI / 24;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_arc(cr, w / 2, h / 2, 900, a0, a0 + M_PI / 24);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fixed seed keeps the confetti the same from run to run. Each piece is drawn around the
    // origin after the move and turn, so it rotates about its own middle.
    Rand rnd(5);
    const Rgb c[] = {pal::hotPink, pal::butter, pal::mint, pal::lavender, pal::sky};
    for (int i = 0; i < 60; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), a = rnd.range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        flat(
            cr, [&](cairo_t* k) { roundRect(k, -6, -3, 12, 6, 2); }, c[i % 5], 1);
        cairo_restore(cr);
    }
}

// The ribbon is drawn after the card and spans y 10 to 94, so it overlaps the card's top edge at y
// 40. Both outcomes share the frame and the coin row, which keeps the game's total in one place.
void resultPanel(cairo_t* cr, double w, double h, bool won) {
    auto card = [&](cairo_t* k) { roundRect(k, 6, 40, w - 12, h - 46, 40); };
    dropShadow(cr, card, 0, 6, 0.25);
    blob(cr, card, pal::white, 3, 5);
    Rgb ribbon = won ? pal::hotPink : hex(0x7A8AC8);
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 70, 10, w - 140, 84, 36); }, ribbon, 3, 5);
    logo(cr, won ? "Level complete!" : "Time's up!", w / 2, 54, 46);
    // After a win the game's own star sprites pop in over this space (LastScene/star.png).
    if (!won) {
        // a melting cone: no shame, try again
        scoopBall(cr, flavourOfTub(12), w / 2, 140, 24);
        // The cone starts at y 156 while the scoop reaches down to 164, so drawing the cone second
        // hides the scoop's lower edge.
        flat(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, w / 2 - 22, 156);
                cairo_line_to(k, w / 2 + 22, 156);
                cairo_line_to(k, w / 2, 200);
                cairo_close_path(k);
            },
            pal::waffle, 2);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, w / 2 + 30, 196, 10, 4); }, flavourOfTub(12).base, 1.5);
    }
    // the coin row; the game writes the total at (360.9, 223.1) from the bottom
    double rowY = h - 223.14516;
    flat(
        cr, [&](cairo_t* k) { roundRect(k, w / 2 - 150, rowY - 24, 300, 48, 24); }, hex(0xFFF1D6), 2);
    text(cr, "Coins", w / 2 - 80, rowY, typeSize::heading, hex(0x8A5A2A), pal::white, 0);
    // The coin's x is a fixed number, unlike the row and the word, which follow w; it falls
    // between the word and the total only at the present width of 620.
    coinIcon(cr, 296, rowY, 16);
}

// One result star: gold when earned, a pale hollow when not.
void resultStar(cairo_t* cr, double w, double h, bool earned) {
    // Both states use the same path, with an outer radius of 32 and an inner one of about 15.8 at
    // 72 pixels, so an earned star covers an empty one exactly.
    auto star = [&](cairo_t* k) { starPath(k, w / 2, h / 2 + 1, w / 2 - 4, w / 2 * 0.44, 5); };
    if (earned) {
        dropShadow(cr, star, 0, 3, 0.25);
        blob(cr, star, pal::gold, 2.5, 4);
        gloss(cr, w * 0.42, h * 0.36, w * 0.14, h * 0.08, 0.6);
    } else {
        flat(cr, star, hex(0xF1E6DA), 2.5);
    }
}

// After a lost level: a quiet evening sky, soft hills and a few still stars; nothing that celebrates.
void calmBackground(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h),
                  {{0, 0.42, 0.48, 0.70}, {0.65, 0.72, 0.70, 0.86}, {1, 0.93, 0.84, 0.86}});
    cairo_restore(cr);
    // Stars stay in the top 35 percent of the picture, and the hills' curves never rise above 68
    // percent of the way down, so none lands on a hill.
    Rand rnd(11);
    for (int i = 0; i < 18; ++i) {
        double x = rnd.range(20, w - 20), y = rnd.range(15, h * 0.35), r = rnd.range(1.2, 2.6);
        set(cr, pal::white, 0.55);
        ellipse(cr, x, y, r, r);
        cairo_fill(cr);
    }
    const Rgb hill1 = hex(0x8C95C4), hill2 = hex(0x7581B4);
    flat(
        cr,
        [&](cairo_t* k) {
            // The control points either side of the join at (0.62 w, 0.80 h) have nearly the same
            // slope, which keeps a kink out of the ridge. The path then closes along the bottom
            // corners to fill the ground.
            cairo_move_to(k, 0, h * 0.78);
            cairo_curve_to(k, w * 0.25, h * 0.68, w * 0.45, h * 0.74, w * 0.62, h * 0.80);
            cairo_curve_to(k, w * 0.8, h * 0.86, w * 0.92, h * 0.74, w, h * 0.76);
            cairo_line_to(k, w, h);
            cairo_line_to(k, 0, h);
            cairo_close_path(k);
        },
        hill1, 0);
    // The nearer, darker hill comes second so that it covers the foot of the first.
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, 0, h * 0.9);
            cairo_curve_to(k, w * 0.3, h * 0.82, w * 0.6, h * 0.95, w, h * 0.86);
            cairo_line_to(k, w, h);
            cairo_line_to(k, 0, h);
            cairo_close_path(k);
        },
        hill2, 0);
}

// The face carries no symbol; replay, next and home are separate pictures. At 86 by 94 the radius
// is 39 and the centre sits 2 below the middle.
void roundIconButton(cairo_t* cr, double w, double h, Face face) {
    roundButton(cr, w / 2, h / 2 + 2, w / 2 - 4, pal::orange, face);
}

void iconReplay(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The arc runs clockwise on screen from 18 to 288 degrees and leaves a quarter turn open for
    // the arrowhead.
    cairo_arc(cr, w / 2, h / 2, w * 0.3, M_PI * 0.1, M_PI * 1.6);
    set(cr, darker(pal::orange, 0.5));
    cairo_set_line_width(cr, w * 0.2);
    // The path is kept for a second, narrower white stroke over the dark one, which leaves a dark
    // edge of 0.04 w, or 2 pixels at 50, on each side.
    cairo_stroke_preserve(cr);
    set(cr, pal::white);
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The end point of the arc, where the arrowhead is placed; its radius and angle must change
    // together with those of the arc above.
    double ax = w / 2 + w * 0.3 * std::cos(M_PI * 1.6), ay = h / 2 + w * 0.3 * std::sin(M_PI * 1.6);
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, ax - w * 0.16, ay - w * 0.12);
            cairo_line_to(k, ax + w * 0.16, ay - w * 0.02);
            cairo_line_to(k, ax - w * 0.04, ay + w * 0.2);
            cairo_close_path(k);
        },
        pal::white, 2);
}
// The arrow mirrors about h / 2: the shaft runs from 0.38 to 0.62 of the height and the head from
// 0.2 to 0.8.
void iconNext(cairo_t* cr, double w, double h) {
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, w * 0.2, h * 0.38);
            cairo_line_to(k, w * 0.52, h * 0.38);
            cairo_line_to(k, w * 0.52, h * 0.2);
            cairo_line_to(k, w * 0.86, h * 0.5);
            cairo_line_to(k, w * 0.52, h * 0.8);
            cairo_line_to(k, w * 0.52, h * 0.62);
            cairo_line_to(k, w * 0.2, h * 0.62);
            cairo_close_path(k);
        },
        pal::white, 2.5);
}
void iconHome(cairo_t* cr, double w, double h) {
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, w * 0.5, h * 0.14);
            cairo_line_to(k, w * 0.88, h * 0.5);
            cairo_line_to(k, w * 0.76, h * 0.5);
            cairo_line_to(k, w * 0.76, h * 0.84);
            cairo_line_to(k, w * 0.24, h * 0.84);
            cairo_line_to(k, w * 0.24, h * 0.5);
            cairo_line_to(k, w * 0.12, h * 0.5);
            cairo_close_path(k);
        },
        pal::white, 2.5);
    // The door has the orange of roundIconButton, so on that button it looks like an opening. Its
    // foot at 0.84 h meets the bottom of the walls.
    flat(
        cr, [&](cairo_t* k) { roundRect(k, w * 0.42, h * 0.6, w * 0.16, h * 0.24, 3); }, pal::orange, 1.5);
}

} // namespace

// The drawing functions run later, when the jobs are rendered on worker threads, so the lambdas
// copy i and n; references to the loop variables would be dangling by then.
void addMenuArt(Pack& pack) {
    pack.picture("Privacy_Policy/privacy.png", 960, 640, privacyNotice);
    pack.picture("Privacy_Policy/ok_button.png", 120, 44,
                 [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "OK", hex(0x5CC45A)); });
    pack.picture("Privacy_Policy/privacy_button.png", 150, 44,
                 [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "Privacy Policy", pal::blue); });
    // The position in this list is the kind passed to settingButton, so reordering the names would
    // put the wrong symbol in a file.
    const char* settings[6] = {"menue/1.png", "1.png", "sound/1.png", "sound/2.png", "volume/1.png", "volume/2.png"};
    for (int i = 0; i < 6; ++i)
        pack.picture(std::string("setting btns/") + settings[i], 52, 52,
                     [i](cairo_t* cr, double w, double h) { settingButton(cr, w, h, i); });
    for (int n = 1; n <= 6; ++n) {
        pack.picture("loading scene/bg/" + std::to_string(n) + ".png", 960, 640,
                     [n](cairo_t* cr, double w, double h) { loadingBackground(cr, w, h, n); });
        pack.picture("loading scene/bar/" + std::to_string(n) + ".png", 412, 26,
                     [n](cairo_t* cr, double w, double h) { barFill(cr, w, h, n); });
    }
    pack.picture("loading scene/bar/bgBar.png", 440, 48, barTrough);
    pack.picture("LastScene/bg.png", 960, 640, resultBackground);
    pack.picture("LastScene/gameover.png", 620, 460,
                 [](cairo_t* cr, double w, double h) { resultPanel(cr, w, h, false); });
    pack.picture("LastScene/level-completed.png", 620, 460,
                 [](cairo_t* cr, double w, double h) { resultPanel(cr, w, h, true); });
    pack.picture("LastScene/calm.png", 960, 640, calmBackground);
    pack.picture("LastScene/star.png", 72, 72, [](cairo_t* cr, double w, double h) { resultStar(cr, w, h, true); });
    pack.picture("LastScene/star-empty.png", 72, 72,
                 [](cairo_t* cr, double w, double h) { resultStar(cr, w, h, false); });
    pack.picture("LastScene/1.png", 86, 94,
                 [](cairo_t* cr, double w, double h) { roundIconButton(cr, w, h, Face::normal); });
    pack.picture("LastScene/2.png", 86, 94,
                 [](cairo_t* cr, double w, double h) { roundIconButton(cr, w, h, Face::pressed); });
    pack.picture("LastScene/replay.png", 50, 50, iconReplay);
    pack.picture("LastScene/next.png", 50, 50, iconNext);
    pack.picture("LastScene/home.png", 50, 50, iconHome);
}

} // namespace assetgen
