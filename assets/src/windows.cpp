// The store window with its 24 item cards in four states, and the extra-time window with its three offers.
#include <cmath>
#include <string>

#include "draw.h"
#include "flavours.h"
#include "layout.h"
#include "pack.h"
#include "toppings.h"

namespace assetgen {

namespace {

// What each store item sells: a scoop tub, or a topping of a family and slot.
struct Item {
    int tub = 0; // 0 for a topping
    // Read only when tub is 0; the tub entries leave family and slot at their empty values, so
    // test tub before using either.
    Family family{};
    int slot = 0;
};
// Picture number n shows entry n - 1, so the order here decides which item each file name stands
// for. Entries 1 to 9 are tubs, 10 to 12 bottles, and 13 to 24 the four families that openingLevel
// lists by name; the withheld loop in addWindowArt relies on that split.
const Item kItems[24] = {
    {9, {}, 0},
    {1, {}, 0},
    {5, {}, 0},
    {3, {}, 0},
    {7, {}, 0},
    {2, {}, 0},
    {10, {}, 0},
    {11, {}, 0},
    {6, {}, 0},
    {0, Family::bottles, 3},
    {0, Family::bottles, 6},
    {0, Family::bottles, 1},
    {0, Family::sprinkles, 4},
    {0, Family::sprinkles, 6},
    {0, Family::sprinkles, 5},
    {0, Family::jelly, 4},
    {0, Family::jelly, 6},
    {0, Family::jelly, 5},
    {0, Family::fruit, 5},
    {0, Family::fruit, 6},
    {0, Family::fruit, 3},
    {0, Family::wafer, 6},
    {0, Family::wafer, 5},
    {0, Family::wafer, 4},
};

// Bottles fall to the default of 1. No card shows that value, since withheld cards are drawn only
// from number 13 on, after the bottles.
int openingLevel(Family f) {
    switch (f) {
    case Family::fruit: return 5;
    case Family::jelly: return 21;
    case Family::sprinkles: return 31;
    case Family::wafer: return 41;
    default: return 1;
    }
}

enum class CardState { forSale, pressed, bought, withheld };

// Draws the item centred on (cx, cy) to fit a square of side box. With the card's box of 50 a
// scoop gets a radius of 22.5.
void itemIcon(cairo_t* cr, const Item& it, double cx, double cy, double box) {
    if (it.tub) {
        scoopBall(cr, flavourOfTub(it.tub), cx, cy + 2, box * 0.45);
        return;
    }
    int w, h;
    toppingTableSize(it.family, it.slot, w, h);
    // Scaling by the longer side keeps the proportions: a 100 by 50 topping in a box of 50 gets s
    // = 0.5 and is drawn 50 by 25.
    double s = box / std::max(w, h);
    cairo_save(cr);
    // The move comes before the scale, so its offset is in card units and has to use the scaled
    // size, w * s and h * s.
    cairo_translate(cr, cx - w * s / 2, cy - h * s / 2);
    cairo_scale(cr, s, s);
    drawToppingTable(cr, it.family, it.slot, w, h);
    cairo_restore(cr);
}

// An item card of the store; the price label is laid over the white pill at (274, 38).
void itemCard(cairo_t* cr, int n, CardState state, double w, double h) {
    // Card numbers start at 1, so n must stay within 1 to 24.
    const Item& it = kItems[n - 1];
    Rgb card = it.tub ? hex(0xFFE3EC) : it.family == Family::bottles ? hex(0xFFE9D6) : hex(0xE3F4FF);
    Rgb edge = it.tub ? pal::hotPink : it.family == Family::bottles ? pal::caramel : pal::blue;
    // The state changes come after the base colours because pressed and withheld work from the
    // item's own card colour, while bought replaces both colours outright.
    if (state == CardState::pressed) card = lighter(card, 0.5);
    if (state == CardState::bought) card = hex(0xDFF5D8), edge = hex(0x4CAF50);
    if (state == CardState::withheld) card = grey(card), edge = hex(0x9A9AA8);
    // The inset leaves 3 units at the left, top and right and 4 at the bottom, which holds the
    // outer half of the widest border (2 of 4).
    auto shape = [&](cairo_t* k) { roundRect(k, 3, 3, w - 6, h - 7, 16); };
    dropShadow(cr, shape, 0, 3, 0.2);
    flat(cr, shape, card, 0);
    cairo_save(cr);
    // Clears any path left by the fill before, which would otherwise be stroked along with the
    // border.
    cairo_new_path(cr);
    shape(cr);
    set(cr, edge);
    cairo_set_line_width(cr, state == CardState::pressed ? 4 : 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the item itself in a round window
    flat(
        cr, [&](cairo_t* k) { ellipse(k, 40, h / 2 - 1, 30, 30); }, pal::white, 2);
    itemIcon(cr, it, 40, h / 2 - 1, 50);
    // The veil has to follow the icon to dim it: at 0.6 opacity 40% of the icon's colour still
    // shows. The padlock comes last so that it stays at full strength.
    if (state == CardState::withheld) {
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cr, 40, h / 2 - 1, 30, 30);
        cairo_set_source_rgba(cr, 0.55, 0.55, 0.6, 0.6);
        cairo_fill(cr);
        cairo_restore(cr);
        padlock(cr, 40, h / 2 - 2, 32);
    }
    // its name and kind
    std::string name = it.tub ? flavourOfTub(it.tub).name : toppingName(it.family, it.slot);
    std::string kind = it.tub ? "Flavour" : familyLabel(it.family);
    // Replaces the family label, so card 13, a sprinkle, reads "Opens at level 31".
    if (state == CardState::withheld) kind = "Opens at level " + std::to_string(openingLevel(it.family));
    Rgb ink = state == CardState::withheld ? hex(0x5A5A66) : hex(0x4A2A24);
    // a long name takes two lines rather than a smaller size; the kind then sits lower
    const int lines = wrappedText(cr, name, 141, h / 2 - 10, 134, typeSize::label, ink, pal::white, 0);
    // Each extra name line lowers the kind by 8: on a card 76 high it sits at y 51 under one line
    // and at 59 under two.
    wrappedText(cr, kind, 141, h / 2 + 13 + (lines - 1) * 8, 134, typeSize::caption, mix(ink, pal::white, 0.3),
                pal::white, 0, false);
    if (state == CardState::bought) {
        blob(
            cr, [&](cairo_t* k) { roundRect(k, 236, h / 2 - 17, 90, 32, 16); }, hex(0x4CAF50), 2, 3);
        text(cr, "Owned", 290, h / 2 - 1, typeSize::label, pal::white, darker(hex(0x4CAF50), 0.5), 1.5);
        checkMark(cr, 250, h / 2 - 1, 16, hex(0x2E7D32));
    } else {
        // the price pill with a coin; the game writes the price over it
        coinIcon(cr, 226, h / 2 - 1, 12);
        // 36 is half the pill's width of 72, which centres it on x = 274, where the price goes.
        // Withheld cards get the pill too; only bought ones do not.
        flat(
            cr, [&](cairo_t* k) { roundRect(k, 274 - 36, h / 2 - 16, 72, 30, 15); }, pal::white, 2);
    }
}

void storeWindow(cairo_t* cr, double w, double h) {
    auto panel = [&](cairo_t* k) { roundRect(k, 6, 14, w - 12, h - 20, 36); };
    dropShadow(cr, panel, 0, 6, 0.3);
    blob(cr, panel, hex(0xFFF4E6), 3, 6);
    // header ribbon
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 150, 4, w - 300, 70, 30); }, pal::hotPink, 3, 5);
    text(cr, "Ice Cream Shop", w / 2, 40, typeSize::display, pal::white, darker(pal::hotPink, 0.45), 3);
    coinIcon(cr, 190, 40, 16);
    coinIcon(cr, w - 190, 40, 16);
    // the two list wells, with their headings
    auto well = [&](double x, const char* title, Rgb c) {
        // Measured up from the bottom edge: at a height of 540 the well starts at 187.1. Its
        // backing reaches 8 units further on the left, top and bottom, and the heading sits 24
        // above.
        double top = h - 48.9 - 304;
        flat(
            cr, [&](cairo_t* k) { roundRect(k, x - 8, top - 8, 337 + 22, 304 + 16, 18); }, lighter(c, 0.7), 2);
        text(cr, title, x + 170, top - 24, typeSize::body, darker(c, 0.3), pal::white, 2);
    };
    well(24.4667, "Flavours & Sauces", pal::hotPink);
    well(370.3769, "Toppings", pal::blue);
    text(cr, "Tap an item to buy it for good", w / 2, h - 22, typeSize::caption, hex(0x8A6A5A), pal::white, 0, false);
    text(cr, "New flavours and toppings for your counter", w / 2, 110, typeSize::body, hex(0x8A5A4A), pal::white, 0,
         false);
}

// Sizes follow w, so one function serves both the 56 and the 48 unit buttons; at 56 the cross
// reaches 9.52 from the centre each way.
void closeButton(cairo_t* cr, double w, double h) {
    roundButton(cr, w / 2, h / 2, w / 2 - 4, pal::red, Face::normal);
    cairo_save(cr);
    set(cr, pal::white);
    cairo_set_line_width(cr, w * 0.12);
    double d = w * 0.17;
    cairo_move_to(cr, w / 2 - d, h / 2 - d);
    cairo_line_to(cr, w / 2 + d, h / 2 + d);
    // A second move starts a separate line, so one stroke draws both arms without joining their
    // ends.
    cairo_move_to(cr, w / 2 + d, h / 2 - d);
    cairo_line_to(cr, w / 2 - d, h / 2 + d);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The size goes unused because paint covers the whole surface; the parameters are there to match
// the other drawing functions. At 0.55 opacity, what lies beneath still shows through.
void shade(cairo_t* cr, double, double) {
    cairo_set_source_rgba(cr, 0.22, 0.08, 0.18, 0.55);
    cairo_paint(cr);
}

void timeWindow(cairo_t* cr, double w, double h) {
    auto panel = [&](cairo_t* k) { roundRect(k, 6, 10, w - 12, h - 16, 32); };
    dropShadow(cr, panel, 0, 6, 0.3);
    blob(cr, panel, hex(0xEFFAF4), 3, 6);
    blob(
        cr, [&](cairo_t* k) { roundRect(k, 60, 4, w - 150, 58, 26); }, hex(0x5CC45A), 3, 4);
    // Centred on the ribbon, not the window: at a width of 470 the ribbon runs from 60 to 380, and
    // its middle is 220, which is (470 - 30) / 2.
    text(cr, "More time!", (w - 30) / 2, 33, typeSize::display, pal::white, darker(hex(0x5CC45A), 0.45), 3);
    // a big friendly clock beside the offers
    clockIcon(cr, 350, 228, 66);
    text(cr, "Buy seconds back", 350, 322, typeSize::caption, hex(0x4A7A5A), pal::white, 0, false);
    text(cr, "Running out of time?", 121, 104, typeSize::label, hex(0x3A8A4A), pal::white, 0);
    text(cr, "Turn the clock back", 121, 128, typeSize::caption, hex(0x4A7A5A), pal::white, 0, false);
    text(cr, "with your coins.", 121, 148, typeSize::caption, hex(0x4A7A5A), pal::white, 0, false);
}

void timeOffer(cairo_t* cr, int n, double w, double h) {
    const Rgb c[3] = {hex(0x5CC45A), hex(0x4A9FE8), hex(0x9A5BE8)};
    // These figures are painted into the pictures, so changing one means generating the art again.
    // Entry n - 1 belongs to offer n, and all three arrays must keep the same order.
    const int secs[3] = {20, 40, 60}, price[3] = {30, 55, 80};
    pillButton(cr, 2, 2, w - 4, h - 6, c[n - 1], Face::normal);
    text(cr, "+" + std::to_string(secs[n - 1]) + " s", 54, h / 2 - 2, typeSize::body, pal::white, darker(c[n - 1], 0.5),
         2.2);
    // A radius of half the height gives fully round ends: at 46 high the pill is 26 tall with a
    // radius of 13, centred on y = 21 like the coin and the text.
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 100, 8, w - 110, h - 20, (h - 20) / 2); }, pal::white, 1.5);
    coinIcon(cr, 120, h / 2 - 2, 11);
    text(cr, std::to_string(price[n - 1]), 158, h / 2 - 2, typeSize::body, hex(0x4A2A24), pal::white, 0);
}

} // namespace

// Hands the pack each picture's path, size and drawing function. For the cards the suffix tells
// the state: none for sale, .1 pressed, .2 bought, with the withheld ones in a folder of their
// own.
void addWindowArt(Pack& pack) {
    pack.picture("PlayingScene/store/window.png", 740, 540, storeWindow);
    pack.picture("PlayingScene/store/layer.png", 960, 640, shade);
    pack.picture("PlayingScene/store/close.png", 56, 56, closeButton);
    for (int n = 1; n <= 24; ++n) {
        std::string base = "PlayingScene/store/" + std::to_string(n);
        // n is captured by value, so each function keeps its own card number after the loop moves
        // on.
        pack.picture(base + ".png", 336, 76,
                     [n](cairo_t* cr, double w, double h) { itemCard(cr, n, CardState::forSale, w, h); });
        pack.picture(base + ".1.png", 336, 76,
                     [n](cairo_t* cr, double w, double h) { itemCard(cr, n, CardState::pressed, w, h); });
        pack.picture(base + ".2.png", 336, 76,
                     [n](cairo_t* cr, double w, double h) { itemCard(cr, n, CardState::bought, w, h); });
        // Tubs and bottles, 1 to 12, get no withheld picture. If kItems is reordered, this limit
        // has to move with it.
        if (n >= 13)
            pack.picture("PlayingScene/store/disable/" + std::to_string(n) + ".png", 336, 76,
                         [n](cairo_t* cr, double w, double h) { itemCard(cr, n, CardState::withheld, w, h); });
    }
    pack.picture("PlayingScene/time/timeWindow.png", 470, 370, timeWindow);
    pack.picture("PlayingScene/time/close.png", 48, 48, closeButton);
    // Must not run past 3, the length of the arrays in timeOffer.
    for (int n = 1; n <= 3; ++n)
        pack.picture("PlayingScene/time/" + std::to_string(n) + ".png", 200, 46,
                     [n](cairo_t* cr, double w, double h) { timeOffer(cr, n, w, h); });
    pack.picture("PlayingScene/time/bg.png", 960, 640, shade);
}

} // namespace assetgen
