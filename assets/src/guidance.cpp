// Pictures of the first-play guidance and the pause: the four lesson steps of the house card, the floor's
// hint ring and hand, the pause button and panel, and the news card.
#include <cmath>

#include "cones.h"
#include "draw.h"
#include "flavours.h"
#include "layout.h"
#include "pack.h"
#include "toppings.h"

namespace assetgen {

namespace {

// A pointing hand, fingertip at (tx, ty), the palm below and to the right; size is the hand's length.
void pointingHand(cairo_t* cr, double tx, double ty, double size) {
    const Rgb skin = hex(0xFFD9B8);
    const double u = size / 10;
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, -0.45);
    flat(
        cr,
        [&](cairo_t* k) {
            roundRect(k, -1.2 * u, 0, 2.4 * u, 5.5 * u, 1.2 * u); // the pointing finger
        },
        skin, 2);
    blob(
        cr,
        [&](cairo_t* k) {
            roundRect(k, -1.6 * u, 4.2 * u, 5.6 * u, 5.2 * u, 1.8 * u); // the fist
        },
        skin, 2.2, 2.5);
    for (int i = 0; i < 3; ++i) {
        set(cr, darker(skin, 0.35), 0.8);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 1.2 * u + i * 1.1 * u, 4.6 * u);
        cairo_line_to(cr, 1.2 * u + i * 1.1 * u, 6.0 * u);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Rings spreading from a tap.
void tapRings(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 2; ++i) {
        set(cr, pal::hotPink, 0.8 - 0.35 * i);
        cairo_set_line_width(cr, 3.5 - i);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r + i * r * 0.45, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}

// A dashed curved arrow from (x0, y0) to (x1, y1), bending upwards.
void moveArrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double mx = (x0 + x1) / 2, my = std::min(y0, y1) - 26;
    cairo_save(cr);
    const double dashes[] = {7, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    set(cr, pal::hotPink);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx - 10, my, mx + 10, my, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double a = std::atan2(y1 - my, x1 - (mx + 10));
    flat(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, x1 + 9 * std::cos(a), y1 + 9 * std::sin(a));
            cairo_line_to(k, x1 + 9 * std::cos(a + 2.3), y1 + 9 * std::sin(a + 2.3));
            cairo_line_to(k, x1 + 9 * std::cos(a - 2.3), y1 + 9 * std::sin(a - 2.3));
            cairo_close_path(k);
        },
        pal::hotPink, 1.5);
}

// Cone shape 1 drawn into the box (x, y, w, h).
void coneIn(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / layout::coneW, h / layout::coneH);
    drawCone(cr, 1, layout::coneW, layout::coneH, false);
    cairo_restore(cr);
}

// A cone of shape 1 standing in a box centred on (cx, cy), with an optional scoop and sauce on it.
void smallCone(cairo_t* cr, double cx, double cy, double w, double h, bool scoop, bool sauce) {
    coneIn(cr, cx - w / 2, cy - h / 2 + (scoop ? h * 0.3 : 0), w, h * (scoop ? 0.7 : 1.0));
    if (!scoop) return;
    const double top = cy - h / 2 + h * 0.3;
    scoopBall(cr, flavourOfTub(1), cx, top - w * 0.12, w * 0.42);
    if (sauce) {
        flat(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, cx - w * 0.36, top - w * 0.3);
                cairo_curve_to(k, cx - w * 0.2, top - w * 0.62, cx + w * 0.2, top - w * 0.62, cx + w * 0.36,
                               top - w * 0.3);
                cairo_curve_to(k, cx + w * 0.2, top - w * 0.16, cx + w * 0.1, top - w * 0.05, cx, top - w * 0.18);
                cairo_curve_to(k, cx - w * 0.12, top - w * 0.04, cx - w * 0.2, top - w * 0.18, cx - w * 0.36,
                               top - w * 0.3);
                cairo_close_path(k);
            },
            pal::choco, 1.5);
    }
}

// The order bubble with its cone inside, centred on (cx, cy).
void orderBubble(cairo_t* cr, double cx, double cy, double r, bool lit) {
    if (lit) {
        set(cr, pal::butter, 0.7);
        ellipse(cr, cx, cy, r + 8, r + 8);
        cairo_fill(cr);
    }
    blob(
        cr,
        [&](cairo_t* k) {
            ellipse(k, cx, cy, r, r * 0.95);
            cairo_move_to(k, cx - r * 0.5, cy + r * 0.75);
            cairo_line_to(k, cx - r * 0.75, cy + r * 1.2);
            cairo_line_to(k, cx - r * 0.1, cy + r * 0.9);
            cairo_close_path(k);
        },
        pal::white, 2.5, 3);
    smallCone(cr, cx, cy, r * 0.7, r * 1.3, true, true);
}

void panelFrame(cairo_t* cr, double w, double h, int number) {
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 3, 3, w - 6, h - 6, 16); }, hex(0xFFF9EE), 2);
    roundButton(cr, 20, 20, 15, pal::hotPink, Face::normal);
    text(cr, std::to_string(number), 20, 21, typeSize::label, pal::white, darker(pal::hotPink, 0.4), 2.5);
}

// Step 1: a finger taps the cone button and a cone stands on the table.
void lessonTapCone(cairo_t* cr, double w, double h) {
    panelFrame(cr, w, h, 1);
    roundButton(cr, w * 0.3, h * 0.55, 30, pal::mint, Face::pressed);
    coneIn(cr, w * 0.3 - 11, h * 0.55 - 18, 22, 36);
    tapRings(cr, w * 0.3, h * 0.55, 36);
    pointingHand(cr, w * 0.3 + 6, h * 0.55 + 8, 40);
    moveArrow(cr, w * 0.48, h * 0.42, w * 0.68, h * 0.5);
    smallCone(cr, w * 0.8, h * 0.6, 30, 54, false, false);
}

// Step 2: a scoop goes from its tub onto the cone.
void lessonDragScoop(cairo_t* cr, double w, double h) {
    panelFrame(cr, w, h, 2);
    cairo_save(cr);
    cairo_translate(cr, w * 0.1, h * 0.45);
    scoopTub(cr, flavourOfTub(1), 60, 50);
    cairo_restore(cr);
    moveArrow(cr, w * 0.32, h * 0.4, w * 0.68, h * 0.34);
    smallCone(cr, w * 0.8, h * 0.58, 34, 74, true, false);
    pointingHand(cr, w * 0.5, h * 0.3, 34);
}

// Step 3: the sauce the order shows goes on top.
void lessonToppings(cairo_t* cr, double w, double h) {
    panelFrame(cr, w, h, 3);
    orderBubble(cr, w * 0.22, h * 0.42, 28, false);
    int bw = 0, bh = 0;
    toppingTableSize(Family::bottles, 1, bw, bh);
    const double scale = 52.0 / bh;
    cairo_save(cr);
    cairo_translate(cr, w * 0.45, h * 0.5);
    cairo_scale(cr, scale, scale);
    drawToppingTable(cr, Family::bottles, 1, bw, bh);
    cairo_restore(cr);
    moveArrow(cr, w * 0.55, h * 0.45, w * 0.74, h * 0.38);
    smallCone(cr, w * 0.84, h * 0.6, 32, 72, true, true);
}

// Step 4: the finished cone goes onto the order bubble, not the customer.
void lessonServe(cairo_t* cr, double w, double h) {
    panelFrame(cr, w, h, 4);
    smallCone(cr, w * 0.22, h * 0.62, 32, 72, true, true);
    moveArrow(cr, w * 0.32, h * 0.42, w * 0.6, h * 0.36);
    orderBubble(cr, w * 0.76, h * 0.45, 30, true);
    pointingHand(cr, w * 0.46, h * 0.3, 34);
}

// The floor's hints: a ring that pulses round a button or a bubble, and a hand that shows a drag.
void hintRing(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 2; ++i) {
        set(cr, i == 0 ? pal::white : pal::hotPink, i == 0 ? 0.9 : 0.95);
        cairo_set_line_width(cr, i == 0 ? 11 : 6);
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 8, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}
void hintHand(cairo_t* cr, double w, double h) { pointingHand(cr, w * 0.3, h * 0.08, h * 0.85); }

// The pause button on the floor: two bars on a round face.
void pauseButton(cairo_t* cr, double w, double h, Face face) {
    roundButton(cr, w / 2, h / 2, w / 2 - 5, pal::teal, face);
    for (int i = -1; i <= 1; i += 2)
        flat(
            cr, [&](cairo_t* k) { roundRect(k, w / 2 + i * 8 - 5, h * 0.3, 10, h * 0.4, 3); }, pal::white, 1.5);
}

// The pause panel: a card with its heading; the game puts its buttons and switches on it.
void pausePanel(cairo_t* cr, double w, double h) {
    auto card = [&](cairo_t* k) { roundRect(k, 6, 30, w - 12, h - 36, 34); };
    dropShadow(cr, card, 0, 6, 0.25);
    blob(cr, card, pal::cream, 3, 5);
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 70, 6, w - 140, 66, 30); }, pal::teal, 3, 4);
    text(cr, "Paused", w / 2, 40, typeSize::display, pal::white, darker(pal::teal, 0.5), 4);
}

// A wide button face of the pause panel; the game writes its word on it.
void panelButton(cairo_t* cr, double w, double h, Face face) { pillButton(cr, 4, 4, w - 8, h - 10, pal::orange, face); }

// A small switch face of the pause panel: on (green, a check) or off (grey, a cross).
void panelSwitch(cairo_t* cr, double w, double h, bool on) {
    pillButton(cr, 4, 4, w - 8, h - 10, on ? pal::green : hex(0xB8B0A8), Face::normal);
    if (on) {
        checkMark(cr, w / 2, h / 2 - 2, h * 0.45, pal::white);
    } else {
        set(cr, pal::white);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w / 2 - 9, h / 2 - 11);
        cairo_line_to(cr, w / 2 + 9, h / 2 + 7);
        cairo_move_to(cr, w / 2 + 9, h / 2 - 11);
        cairo_line_to(cr, w / 2 - 9, h / 2 + 7);
        cairo_stroke(cr);
    }
}

// The news card: a ribbon banner with a burst of stars; the game writes what is new on it.
void newsCard(cairo_t* cr, double w, double h) {
    auto card = [&](cairo_t* k) { roundRect(k, 8, 8, w - 16, h - 16, (h - 16) / 2); };
    dropShadow(cr, card, 0, 5, 0.25);
    blob(cr, card, pal::butter, 3, 5);
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 20, 18, w - 40, h - 36, (h - 36) / 2); }, hex(0xFFF6DC), 2);
    for (int i = 0; i < 2; ++i)
        blob(
            cr, [&](cairo_t* k) { starPath(k, i == 0 ? 52 : w - 52, h / 2, 22, 10, 5); }, pal::hotPink, 2, 2);
}

} // namespace

void addGuidanceArt(Pack& pack) {
    pack.picture("house/lesson/1.png", 190, 130, lessonTapCone);
    pack.picture("house/lesson/2.png", 190, 130, lessonDragScoop);
    pack.picture("house/lesson/3.png", 190, 130, lessonToppings);
    pack.picture("house/lesson/4.png", 190, 130, lessonServe);
    pack.picture("PlayingScene/hints/ring.png", 120, 120, hintRing);
    pack.picture("PlayingScene/hints/hand.png", 60, 80, hintHand);
    pack.picture("PlayingScene/pause/button.png", 72, 72,
                 [](cairo_t* cr, double w, double h) { pauseButton(cr, w, h, Face::normal); });
    pack.picture("PlayingScene/pause/button-pressed.png", 72, 72,
                 [](cairo_t* cr, double w, double h) { pauseButton(cr, w, h, Face::pressed); });
    pack.picture("PlayingScene/pause/panel.png", 460, 430, pausePanel);
    pack.picture("PlayingScene/pause/shade.png", 960, 640, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 0.16, 0.09, 0.2, 0.55);
        cairo_fill(cr);
    });
    pack.picture("PlayingScene/pause/button-wide.png", 300, 64,
                 [](cairo_t* cr, double w, double h) { panelButton(cr, w, h, Face::normal); });
    pack.picture("PlayingScene/pause/button-wide-pressed.png", 300, 64,
                 [](cairo_t* cr, double w, double h) { panelButton(cr, w, h, Face::pressed); });
    pack.picture("PlayingScene/pause/switch-on.png", 90, 60,
                 [](cairo_t* cr, double w, double h) { panelSwitch(cr, w, h, true); });
    pack.picture("PlayingScene/pause/switch-off.png", 90, 60,
                 [](cairo_t* cr, double w, double h) { panelSwitch(cr, w, h, false); });
    pack.picture("PlayingScene/news/card.png", 720, 110, newsCard);
}

} // namespace assetgen
