// The title screen's pictures: hills, sky, clouds, kite, turning rays, bubbles, the girl with her moving eyes,
// the title lettering and the Play / Rate us / More games buttons.
#include <cmath>
#include <string>

#include "draw.h"
#include "flavours.h"
#include "pack.h"
#include "titles.h"

namespace assetgen {

namespace {

// ---- title screen ----
void titleGround(cairo_t* cr, double w, double h) {
    // rolling hills in front of the sky (the sky itself is another picture, behind)
    auto hill = [&](double y0, double amp, double phase, Rgb c) {
        blob(
            cr,
            [&](cairo_t* k) {
                // The outline runs 10 past both sides and down to the bottom edge, so the hill's
                // side edges fall outside the picture. The crest is a sine sampled every 8 units,
                // fine enough to look smooth.
                cairo_move_to(k, -10, h);
                for (double x = -10; x <= w + 10; x += 8) cairo_line_to(k, x, y0 + amp * std::sin(x / 170 + phase));
                cairo_line_to(k, w + 10, h);
                cairo_close_path(k);
            },
            c, 2.5, 6);
    };
    // Painted from back to front, each hill covering the foot of the one before. At height 640 the
    // mean crests lie at 390, 470 and 545, and the differing phases keep the waves from lining up.
    hill(h - 250, 22, 0.5, hex(0xA8E08A));
    hill(h - 170, 18, 2.0, hex(0x84D070));
    hill(h - 95, 14, 4.0, hex(0x6CC45E));
    // The fixed seed keeps the flowers in the same places from run to run. Each flower takes x and
    // then y from the sequence, so an extra draw in the loop would move all the later ones.
    Rand rnd(11);
    const Rgb petals[] = {pal::white, pal::butter, pal::pink, pal::lavender};
    for (int i = 0; i < 34; ++i) {
        // The second hill's crest never dips below h - 152, so centres from h - 150 down always
        // land on grass and not in the sky.
        double x = rnd.range(10, w - 10), y = rnd.range(h - 150, h - 10);
        Rgb c = petals[i % 4];
        for (int p = 0; p < 5; ++p) {
            // Five petals 72 degrees apart, each 5 from the centre; the gold middle is painted
            // after them to cover where they meet.
            double a = p * 2 * M_PI / 5;
            flat(
                cr, [&](cairo_t* k) { ellipse(k, x + std::cos(a) * 5, y + std::sin(a) * 5, 3.6, 3.6); }, c, 0.8);
        }
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, 2.6, 2.6); }, pal::gold, 0.8);
    }
}

void titleSky(cairo_t* cr, double, double h) {
    paintGradient(cr, cairo_pattern_create_linear(0, 0, 0, h),
                  {{0, 0x8F / 255.0, 0xD3 / 255.0, 0xF7 / 255.0}, {1, 0xFF / 255.0, 0xE6 / 255.0, 0xF0 / 255.0}});
}

void cloud(cairo_t* cr, double w, double h) {
    blob(
        cr,
        [&](cairo_t* k) {
            // The puffs go into one path, so they are painted as a single cloud and not as
            // separate balls. They stay within 0.1 to 0.94 of the width and 0.1 to 0.88 of the
            // height, which leaves room at the edges.
            ellipse(k, w * 0.5, h * 0.58, w * 0.36, h * 0.3);
            ellipse(k, w * 0.3, h * 0.62, w * 0.2, h * 0.24);
            ellipse(k, w * 0.72, h * 0.62, w * 0.22, h * 0.26);
            ellipse(k, w * 0.45, h * 0.4, w * 0.2, h * 0.3);
            ellipse(k, w * 0.62, h * 0.36, w * 0.15, h * 0.22);
        },
        pal::white, 0, 5);
}

void kite(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    set(cr, pal::outline);
    cairo_set_line_width(cr, 1.6);
    // The string starts at 64, just above the diamond's lower tip at 66, so the kite painted later
    // hides the joint.
    cairo_move_to(cr, w / 2, 64);
    cairo_curve_to(cr, w / 2 + 14, 80, w / 2 - 12, 96, w / 2 + 4, h - 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        // The bows sit at heights 76, 87 and 98 and swing right, left, right to follow the curve
        // of the string. Each is two triangles that touch at (x, y).
        double y = 76 + i * 11, x = w / 2 + (i % 2 ? -4 : 6);
        flat(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x, y);
                cairo_line_to(k, x - 7, y - 4);
                cairo_line_to(k, x - 7, y + 4);
                cairo_close_path(k);
                cairo_move_to(k, x, y);
                cairo_line_to(k, x + 7, y - 4);
                cairo_line_to(k, x + 7, y + 4);
                cairo_close_path(k);
            },
            i % 2 ? pal::butter : pal::hotPink, 1.2);
    }
    // Kept as a path function because it is used twice: once to paint the kite, once to clip its
    // coloured panels.
    auto diamond = [&](cairo_t* k) {
        cairo_move_to(k, w / 2, 4);
        cairo_line_to(k, w - 8, 26);
        cairo_line_to(k, w / 2, 66);
        cairo_line_to(k, 8, 26);
        cairo_close_path(k);
    };
    blob(cr, diamond, pal::hotPink, 2.2, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    diamond(cr);
    cairo_clip(cr);
    set(cr, pal::butter);
    // These two triangles reach out to the picture's edges and rely on the clip to trim them to
    // the diamond. They colour the upper right and lower left quarters, leaving the other two
    // pink.
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w, 26);
    cairo_line_to(cr, w / 2, 26);
    cairo_close_path(cr);
    cairo_move_to(cr, w / 2, 66);
    cairo_line_to(cr, 0, 26);
    cairo_line_to(cr, w / 2, 26);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void rays(cairo_t* cr, double w, double h) {
    // Inside radius 40 the gradient holds its first colour at alpha 0.5; from there it fades to
    // nothing at the rim, so the rays have no hard end.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 40, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0.0);
    for (int i = 0; i < 18; ++i) {
        // Each ray fills 10 degrees of a 20 degree step, so light and gap are equally wide. All 18
        // wedges gather in one path and are filled together.
        double a0 = i * 2 * M_PI / 18, a1 = a0 + M_PI / 18;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_arc(cr, w / 2, h / 2, w / 2, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this only gives up ours;
    // without it the pattern would leak.
    cairo_pattern_destroy(g);
}

void soapBubble(cairo_t* cr, double w, double h) {
    // The margin of 2 leaves room for the rim line, which reaches 0.75 beyond the radius.
    double r = w / 2 - 2;
    // The inner circle sits up and to the left of the outer one, which makes the ball look lit
    // from there. Alpha grows from 0.1 inside to 0.6 at the rim, so the background shows through
    // the middle.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.35, r * 0.1, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.75, 0.9, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.95, 0.6);
    ellipse(cr, w / 2, h / 2, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    ellipse(cr, w / 2, h / 2, r, r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    gloss(cr, w * 0.36, h * 0.32, r * 0.3, r * 0.16, 0.85);
}

// The girl on the title screen, holding up a double cone; her eyes are holes for the moving pupils.
constexpr double kGirlEyeX = 259.01065, kGirlEyeUp = 365.4152, kGirlEyeGap = 28, kGirlHoleRx = 15, kGirlHoleRy = 18;
// The eyes are placed by their distance from the left and from the bottom edge: at height 520
// their centre is at y = 154.6. kGirlEyeGap is half the distance between them, so they stand 56
// apart. The whites, pupils and lids are separate pictures built from the same gap and hole sizes,
// so a change here alters all of them.
constexpr int kGirlW = 430, kGirlH = 520;

void girl(cairo_t* cr, double w, double h) {
    const Rgb skin = hex(0xFFD9C0), hair = hex(0x9A4A24), dress = hex(0xFF8FB3);
    // Everything hangs off the eye point: the head's centre lies 10 below it, and hair, dress, arm
    // and cone are offsets from that centre. The parts are painted from back to front, so moving a
    // block changes what covers what.
    double ex = kGirlEyeX, ey = h - kGirlEyeUp, hx = ex, hy = ey + 10, R = 84;
    // long hair behind
    blob(
        cr, [&](cairo_t* k) { roundRect(k, hx - R - 18, hy - R - 14, 2 * R + 36, 2 * R + 120, 90); }, hair, 3, 8);
    // dress
    auto body = [&](cairo_t* k) {
        // The hem runs 4 below the picture, which keeps its outline out of sight.
        cairo_move_to(k, hx - 60, hy + R - 6);
        cairo_curve_to(k, hx - 120, hy + R + 10, hx - 150, h - 40, hx - 160, h + 4);
        cairo_line_to(k, hx + 160, h + 4);
        cairo_curve_to(k, hx + 150, h - 40, hx + 120, hy + R + 10, hx + 60, hy + R - 6);
        cairo_close_path(k);
    };
    blob(cr, body, dress, 3, 8);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    set(cr, pal::white, 0.85);
    for (double y = hy + R + 30; y < h; y += 34)
        for (double x = std::fmod(y, 68.0) / 2; x < w; x += 34) {
            ellipse(cr, x, y, 5, 5);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    blob(
        cr, [&](cairo_t* k) { roundRect(k, hx - 16, hy + R - 24, 32, 34, 12); }, darker(skin, 0.1), 2.5, 2);
    // the raised arm with a double scoop cone
    blob(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, hx - 90, hy + R + 30);
            cairo_curve_to(k, hx - 150, hy + R, hx - 150, hy + 20, hx - 140, hy - 20);
            cairo_line_to(k, hx - 116, hy - 14);
            cairo_curve_to(k, hx - 124, hy + 30, hx - 110, hy + R - 10, hx - 64, hy + R + 8);
            cairo_close_path(k);
        },
        skin, 2.5, 4);
    // a puffed sleeve where the arm leaves the dress
    blob(
        cr,
        [&](cairo_t* k) {
            // Cairo's save and restore cover the transformation but not the path, so the ellipse
            // stays in the path tilted while later drawing is level again.
            cairo_save(k);
            cairo_translate(k, hx - 88, hy + R + 8);
            cairo_rotate(k, -1.0);
            ellipse(k, 0, 0, 27, 22);
            cairo_restore(k);
        },
        dress, 3, 5);
    cairo_save(cr);
    set(cr, pal::white, 0.85);
    // The sleeve was painted over the dress and its dots, so it gets three of its own, running
    // along its tilted length.
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, hx - 96 + i * 8, hy + R + 22 - i * 15, 3.5, 3.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The cone, both scoops, the cherry and the hand are all placed from this point. The cherry's
    // top lies at cy - 93, about 11.6 from the picture's upper edge, so there is little room to
    // raise it.
    double cx = hx - 128, cy = hy - 60;
    blob(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, cx - 30, cy);
            cairo_line_to(k, cx + 30, cy);
            cairo_line_to(k, cx + 2, cy + 84);
            cairo_line_to(k, cx - 2, cy + 84);
            cairo_close_path(k);
        },
        pal::waffle, 2.5, 5);
    scoopBall(cr, flavourOfTub(12), cx, cy - 10, 32);
    scoopBall(cr, flavourOfTub(11), cx + 2, cy - 52, 28);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx + 2, cy - 84, 9, 9); }, hex(0xD8203A), 2);
    // The hand comes after both arm and cone, so it covers the end of the arm and appears to grip
    // the cone.
    blob(
        cr, [&](cairo_t* k) { ellipse(k, cx - 2, cy + 44, 15, 13); }, skin, 2.5, 3);
    // head, ears, fringe and bow
    blob(
        cr, [&](cairo_t* k) { ellipse(k, hx - R + 2, hy + 8, 14, 20); }, skin, 2.5, 2);
    blob(
        cr, [&](cairo_t* k) { ellipse(k, hx + R - 2, hy + 8, 14, 20); }, skin, 2.5, 2);
    // Painted after the ears, so the face hides their inner halves.
    blob(
        cr, [&](cairo_t* k) { ellipse(k, hx, hy, R, R * 0.98); }, skin, 3, 4);
    blob(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, hx - R - 6, hy - 6);
            cairo_curve_to(k, hx - R - 10, hy - R * 1.5, hx + R + 10, hy - R * 1.5, hx + R + 6, hy - 6);
            cairo_curve_to(k, hx + R * 0.6, hy - R * 0.62, hx - R * 0.2, hy - R * 0.8, hx - R - 6, hy - 6);
            cairo_close_path(k);
        },
        hair, 3, 5);
    blob(
        cr,
        [&](cairo_t* k) {
            // The bow's two loops meet at this point, and the knot painted next repeats the same
            // offsets from the head, so they must be moved together.
            double bx = hx + R * 0.62, by = hy - R * 0.82;
            cairo_move_to(k, bx, by);
            cairo_line_to(k, bx - 26, by - 18);
            cairo_line_to(k, bx - 26, by + 14);
            cairo_close_path(k);
            cairo_move_to(k, bx, by);
            cairo_line_to(k, bx + 26, by - 18);
            cairo_line_to(k, bx + 26, by + 14);
            cairo_close_path(k);
        },
        pal::hotPink, 2.5, 3);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, hx + R * 0.62, hy - R * 0.82, 7, 7); }, pal::hotPink, 2.5);
    // cheeks, nose, big smile, brows
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 0.45, 0.5, 0.3);
    ellipse(cr, hx - 52, ey + 36, 14, 8);
    ellipse(cr, hx + 52, ey + 36, 14, 8);
    cairo_fill(cr);
    set(cr, darker(skin, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down: 0.1 to 0.9 of pi is a lower arc for
    // the nose, while 1.25 to 1.75 of pi further down arches the brows.
    cairo_arc(cr, hx, ey + 30, 5, M_PI * 0.1, M_PI * 0.9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 20, ey + 46);
    cairo_curve_to(cr, hx - 12, ey + 66, hx + 12, ey + 66, hx + 20, ey + 46);
    cairo_close_path(cr);
    set(cr, hex(0x8A2A2A));
    // Preserving the path lets the same mouth shape be outlined after it is filled.
    cairo_fill_preserve(cr);
    set(cr, darker(skin, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    set(cr, darker(hair, 0.2));
    cairo_set_line_width(cr, 4);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, ex + s * kGirlEyeGap, ey - 8, 18, M_PI * 1.25, M_PI * 1.75);
        cairo_stroke(cr);
    }
    // the eye holes
    cairo_new_path(cr);
    // These dark ellipses are 2 larger than the holes cut next, so a thin rim is left around each
    // eye.
    for (int s = -1; s <= 1; s += 2) ellipse(cr, ex + s * kGirlEyeGap, ey, kGirlHoleRx + 2, kGirlHoleRy + 2);
    set(cr, darker(skin, 0.6));
    cairo_fill(cr);
    // Clearing erases what is painted, down to full transparency, whatever the source colour. It
    // has to come last, or later paint would close the holes, and the restore afterwards returns
    // the normal operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int s = -1; s <= 1; s += 2) ellipse(cr, ex + s * kGirlEyeGap, ey, kGirlHoleRx, kGirlHoleRy);
    cairo_fill(cr);
    cairo_restore(cr);
}

void girlEyeWhites(cairo_t* cr, double w, double h) {
    // The whites are 4 larger than the holes on every side, so their edges stay hidden when they
    // lie behind the face. At 100 by 50 they span 3 to 97 and 3 to 47, which nearly fills the
    // picture.
    for (int s = -1; s <= 1; s += 2)
        flat(
            cr, [&](cairo_t* k) { ellipse(k, w / 2 + s * kGirlEyeGap, h / 2, kGirlHoleRx + 4, kGirlHoleRy + 4); },
            pal::white, 0);
}

void girlPupils(cairo_t* cr, double w, double h) {
    for (int s = -1; s <= 1; s += 2) {
        // The iris is 10 by 11.5 against a hole of 15 by 18, so a centred pupil has 5 to spare on
        // either side before the face cuts into it.
        double x = w / 2 + s * kGirlEyeGap, y = h / 2 + 1;
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, 10, 11.5); }, hex(0x5A3418), 0);
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, 6, 7); }, hex(0x140A06), 0);
        gloss(cr, x - 3.5, y - 4.5, 3, 3, 0.95);
    }
}

void girlEyelids(cairo_t* cr, double w, double h) {
    // the picture stands 8 points above the eyes, so the lids sit 8 below its centre
    const Rgb skin = hex(0xFFD9C0);
    for (int s = -1; s <= 1; s += 2) {
        double x = w / 2 + s * kGirlEyeGap, y = h / 2 + 8;
        // At 20 by 23 a lid covers both the hole and its dark rim of 17 by 20. Its colour must
        // match the girl's skin or the closed eye shows as a patch.
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, kGirlHoleRx + 5, kGirlHoleRy + 5); }, skin, 0);
        cairo_save(cr);
        cairo_new_path(cr);
        // The lower part of a circle, drawn as the lash line of a closed eye.
        cairo_arc(cr, x, y - 5, 14, M_PI * 0.15, M_PI * 0.85);
        set(cr, darker(skin, 0.65));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void iconPlay(cairo_t* cr, double w, double h) {
    flat(
        cr,
        [&](cairo_t* k) {
            // The triangle spans 0.3 to 0.84 of the width, right of the middle, because its weight
            // lies towards the flat side: its centroid is at 0.48.
            cairo_move_to(k, w * 0.3, h * 0.18);
            cairo_line_to(k, w * 0.84, h * 0.5);
            cairo_line_to(k, w * 0.3, h * 0.82);
            cairo_close_path(k);
        },
        pal::white, 3);
}
void iconStar(cairo_t* cr, double w, double h) {
    blob(
        cr, [&](cairo_t* k) { starPath(k, w / 2, h / 2 + 2, w * 0.46, w * 0.2, 5); }, pal::gold, 2.5, 3);
}
void iconGames(cairo_t* cr, double w, double h) {
    const Rgb c[4] = {pal::hotPink, pal::butter, pal::mint, pal::lavender};
    for (int i = 0; i < 4; ++i)
        blob(
            cr,
            [&](cairo_t* k) {
                // The remainder picks the column and the whole-number division the row, so tile 2
                // is at the lower left. At 44 by 44 the tiles are 14 wide and start at 6 and 24,
                // with a gap of 4 and an equal margin of 6.
                roundRect(k, 6 + (i % 2) * (w / 2 - 4), 6 + (i / 2) * (h / 2 - 4), w / 2 - 8, h / 2 - 8, 5);
            },
            c[i], 2, 2);
}
} // namespace

void addTitleArt(Pack& pack) {
    pack.picture("main Scene/bg.png", 960, 640, titleGround);
    pack.picture("main Scene/sky.png", 960, 640, titleSky);
    pack.picture("main Scene/cloud.png", 186, 84, cloud);
    pack.picture("main Scene/kite.png", 90, 112, kite);
    pack.picture("main Scene/raise.png", 1500, 1500, rays);
    // The girl's size comes from the shared constants, since her eye height is measured up from
    // the bottom of this picture.
    pack.picture("main Scene/girl.png", kGirlW, kGirlH, girl);
    pack.picture("main Scene/eyeBall.png", 100, 50, girlEyeWhites);
    pack.picture("main Scene/lense.png", 100, 50, girlPupils);
    pack.picture("main Scene/closeEyes.png", 106, 70, girlEyelids);
    pack.picture("main Scene/text.png", 520, 190, [](cairo_t* cr, double w, double h) {
        logo(cr, "Scoopalo", w / 2, h / 2 - 8, 96); // the rounded face runs wide: the word keeps inside
        text(cr, "ice cream shop", w / 2, h - 22, typeSize::heading, hex(0xF0588C), pal::white, 4);
    });
    pack.picture("main Scene/bubble1.png", 48, 48, soapBubble);
    pack.picture("main Scene/bubble2.png", 36, 36, soapBubble);
    pack.picture("main Scene/bubble3.png", 28, 28, soapBubble);
    // The two pictures of a button share size, centre, radius and colour and differ only in the
    // face, so the button keeps its place when pressed. The symbol on it is a picture of its own.
    pack.picture("main Scene/play/1.png", 96, 86, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, h / 2 - 3, hex(0x5CC45A), Face::normal);
    });
    pack.picture("main Scene/play/2.png", 96, 86, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, h / 2 - 3, hex(0x5CC45A), Face::pressed);
    });
    pack.picture("main Scene/play/play.png", 50, 50, iconPlay);
    pack.picture("main Scene/rateUs/1.png", 80, 76, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, h / 2 - 3, pal::hotPink, Face::normal);
    });
    pack.picture("main Scene/rateUs/2.png", 80, 76, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, h / 2 - 3, pal::hotPink, Face::pressed);
    });
    pack.picture("main Scene/rateUs/rateUs.png", 46, 46, iconStar);
    pack.picture("main Scene/moreGames/More-Games.png", 44, 44, iconGames);
}

} // namespace assetgen
