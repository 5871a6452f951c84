// The options pages behind the settings overlay: their button, the panel, the page tabs, switches and choices.
#include <cmath>

#include "draw.h"
#include "pack.h"

namespace assetgen {

namespace {

// The options button: three sliders on a round teal face, beside the overlay's other buttons.
void optionsButton(cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 3;
    roundButton(cr, w / 2, h / 2, r, pal::teal, Face::normal);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double knobs[3] = {0.35, 0.65, 0.45};
    for (int i = 0; i < 3; ++i) {
        double y = h / 2 + (i - 1) * r * 0.45;
        set(cr, pal::white);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, w / 2 - r * 0.55, y);
        cairo_line_to(cr, w / 2 + r * 0.55, y);
        cairo_stroke(cr);
        double x = w / 2 + (knobs[i] - 0.5) * r * 1.1;
        flat(
            cr, [&](cairo_t* k) { ellipse(k, x, y, r * 0.16, r * 0.16); }, pal::white, 1.2);
    }
    cairo_restore(cr);
}

// The page panel: a cream card with a soft edge, room for a tab row and seven lines.
void panel(cairo_t* cr, double w, double h) {
    auto card = [&](cairo_t* k) { roundRect(k, 8, 8, w - 16, h - 16, 26); };
    dropShadow(cr, card, 0, 6, 0.25);
    blob(cr, card, pal::cream, 3, 5);
}

// The dark veil over the scene while a page shows.
void shade(cairo_t* cr, double w, double h) {
    set(cr, Rgb{0.1, 0.05, 0.05}, 0.45);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// A switch: a pill with its knob on the right (on, green, a tick) or on the left (off, grey).
void toggle(cairo_t* cr, double w, double h, bool on) {
    Rgb base = on ? pal::green : hex(0xB8B0AA);
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 3, 3, w - 6, h - 6, (h - 6) / 2); }, base, 2, 2);
    double r = (h - 6) / 2 - 4;
    double cx = on ? w - 3 - 4 - r : 3 + 4 + r;
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, h / 2, r, r); }, pal::white, 1.5);
    if (on) checkMark(cr, cx, h / 2, r * 1.1, pal::green);
}

// A page tab or a choice: a pill, filled when chosen, outlined when not; its words are the game's labels.
void pill(cairo_t* cr, double w, double h, bool chosen, Rgb c) {
    if (chosen) {
        pillButton(cr, 3, 3, w - 6, h - 8, c, Face::normal);
    } else {
        flat(
            cr, [&](cairo_t* k) { roundRect(k, 4, 4, w - 8, h - 10, (h - 10) / 2); }, lighter(c, 0.8), 2);
    }
}

// The page's close button: a white cross on a round pink face.
void closeButton(cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 3;
    roundButton(cr, w / 2, h / 2, r, pal::hotPink, Face::normal);
    cairo_save(cr);
    set(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double s = r * 0.4;
    cairo_move_to(cr, w / 2 - s, h / 2 - s);
    cairo_line_to(cr, w / 2 + s, h / 2 + s);
    cairo_move_to(cr, w / 2 + s, h / 2 - s);
    cairo_line_to(cr, w / 2 - s, h / 2 + s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void addOptionsArt(Pack& pack) {
    pack.picture("setting btns/options.png", 52, 52, optionsButton);
    pack.picture("setting btns/page/panel.png", 800, 580, panel);
    pack.picture("setting btns/page/shade.png", 960, 640, shade);
    pack.picture("setting btns/page/on.png", 76, 44, [](cairo_t* cr, double w, double h) { toggle(cr, w, h, true); });
    pack.picture("setting btns/page/off.png", 76, 44, [](cairo_t* cr, double w, double h) { toggle(cr, w, h, false); });
    pack.picture("setting btns/page/tab.png", 170, 48,
                 [](cairo_t* cr, double w, double h) { pill(cr, w, h, false, pal::lavender); });
    pack.picture("setting btns/page/tab-chosen.png", 170, 48,
                 [](cairo_t* cr, double w, double h) { pill(cr, w, h, true, pal::berry); });
    pack.picture("setting btns/page/choice.png", 76, 44,
                 [](cairo_t* cr, double w, double h) { pill(cr, w, h, false, pal::teal); });
    pack.picture("setting btns/page/choice-chosen.png", 76, 44,
                 [](cairo_t* cr, double w, double h) { pill(cr, w, h, true, pal::teal); });
    pack.picture("setting btns/page/close.png", 52, 52, closeButton);
    // A page's action button (the progress page's "Save a copy" and the like): its words are labels.
    pack.picture("setting btns/page/button.png", 200, 54,
                 [](cairo_t* cr, double w, double h) { pill(cr, w, h, true, pal::blue); });
}

} // namespace assetgen
