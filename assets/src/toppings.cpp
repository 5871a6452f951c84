// The thirty toppings: sauces, fruit, jelly, sprinkles and wafers, on the topping table and on a cone.
#include "toppings.h"

#include <cmath>

#include "pack.h"
#include "topping_pieces.h"

namespace assetgen {

namespace {

// The tables here are indexed by int(Family), so their rows must keep the enum's order: bottles,
// fruit, jelly, sprinkles, wafer. The same holds for the arrays in familyColour and
// toppingConeSize.
const char* kFolders[5] = {"bottles", "fruit", "jelly", "sprinkles", "wafer"};
const char* kLabels[5] = {"Sauce", "Fruit", "Jelly", "Sprinkles", "Wafer"};
// Columns are slot - 1, so fruit slot 1 is kNames[1][0], "Cherry".
const char* kNames[5][6] = {
    {"Blueberry Sauce", "Chocolate Sauce", "Mint Sauce", "Strawberry Sauce", "Caramel Sauce", "White Choc Sauce"},
    {"Cherry", "Strawberry", "Banana", "Kiwi", "Orange", "Blueberries"},
    {"Gummy Bear", "Jelly Beans", "Gummy Worm", "Peach Ring", "Jelly Cube", "Gummy Star"},
    {"Rainbow Strands", "Choco Curls", "Candy Dots", "Star Sprinkles", "Heart Sprinkles", "Sugar Pearls"},
    {"Wafer Roll", "Wafer Fan", "Choco Stick", "Waffle Triangle", "Butter Cookie", "Wafer Sheet"},
};
// Table picture sizes; the sold slots' sizes put their lock at the picture's centre.
const int kTableSize[5][6][2] = {
    {{48, 62}, {48, 62}, {48, 62}, {48, 62}, {48, 62}, {48, 62}},
    {{64, 62}, {64, 62}, {59, 50}, {68, 60}, {78, 66}, {74, 78}},
    {{70, 60}, {70, 60}, {70, 60}, {78, 60}, {76, 72}, {71, 58}},
    {{70, 58}, {70, 58}, {70, 58}, {79, 58}, {57, 62}, {67, 54}},
    {{70, 70}, {70, 70}, {70, 70}, {86, 64}, {66, 58}, {67, 76}},
};

// ---- serving ware on the topping table ----
void saucer(cairo_t* cr, double cx, double cy, double rx) {
    // The ellipse is 0.3 as high as it is wide, so the plate looks seen from a slant; the white
    // well goes over it, a little higher.
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy, rx, rx * 0.3); }, hex(0xDDE8F0), 1.8);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy - rx * 0.04, rx * 0.7, rx * 0.18); }, pal::white, 0);
}

// The bowl is painted in two parts so that its contents can go between them: this far rim first,
// then the sweets or sprinkles, then glassBowlFront with the same cx, top and rx.
void glassBowlBack(cairo_t* cr, double cx, double top, double rx) {
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, top, rx, rx * 0.28); }, hex(0xCFE8F2), 1.5);
}

// The side curve's control points lie 1.2 depths down, which takes the glass to 0.9 of depth at
// its lowest. The foot, centred at 0.95, therefore overlaps the bottom edge instead of hanging
// free.
void glassBowlFront(cairo_t* cr, double cx, double top, double rx, double depth) {
    auto bowl = [&](cairo_t* k) {
        cairo_move_to(k, cx - rx, top);
        cairo_curve_to(k, cx - rx, top + depth * 1.2, cx + rx, top + depth * 1.2, cx + rx, top);
        // The path returns along a shallow dip, the near side of the rim, so the contents above it
        // stay uncovered by glass.
        cairo_curve_to(k, cx + rx * 0.6, top + rx * 0.2, cx - rx * 0.6, top + rx * 0.2, cx - rx, top);
        cairo_close_path(k);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    bowl(cr);
    // An alpha of 0.55 lets the part of the contents inside the bowl show through.
    cairo_set_source_rgba(cr, 0.8, 0.92, 0.97, 0.55);
    // The path must be preserved here, as cairo_fill would clear it and leave the stroke below
    // nothing to draw.
    cairo_fill_preserve(cr);
    set(cr, hex(0x7FA8BA));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, cx - rx * 0.55, top + depth * 0.45, rx * 0.1, depth * 0.25, 0.6);
    // little foot
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, top + depth * 0.95, rx * 0.4, rx * 0.1); }, hex(0xCFE8F2), 1.4);
}

} // namespace

const char* familyFolder(Family f) { return kFolders[int(f)]; }
const char* familyLabel(Family f) { return kLabels[int(f)]; }
Rgb familyColour(Family f) {
    const Rgb c[5] = {hex(0xE8475C), hex(0x5CC45A), hex(0x9A5BE8), hex(0xFF7AB0), hex(0xE39A3C)};
    return c[int(f)];
}
// Slots count from 1 and must lie in 1 to 6, since slot - 1 is used as the column without a check.
std::string toppingName(Family f, int slot) { return kNames[int(f)][slot - 1]; }
void toppingTableSize(Family f, int slot, int& w, int& h) {
    w = kTableSize[int(f)][slot - 1][0];
    h = kTableSize[int(f)][slot - 1][1];
}
// Cone pictures have one size per family, whatever the slot, while table sizes differ from slot to
// slot.
void toppingConeSize(Family f, int& w, int& h) {
    const int sizes[5][2] = {{72, 75}, {54, 54}, {58, 56}, {84, 74}, {50, 62}};
    w = sizes[int(f)][0];
    h = sizes[int(f)][1];
}

// Positions follow from w and h, and pieces are painted from back to front, so the order of the
// calls in each case decides what overlaps what.
void drawToppingTable(cairo_t* cr, Family f, int slot, double w, double h) {
    switch (f) {
    case Family::bottles: sauceBottle(cr, slot, w, h); break;
    case Family::fruit: {
        // The smaller ratio wins so that pieces fit both ways: the 78 x 66 orange picture gives
        // min(1.22, 1.1) = 1.1.
        double s = std::min(w / 64.0, h / 60.0);
        saucer(cr, w / 2, h - 10 * s, w / 2 - 2);
        // Slot 6 is drawn once, larger and centred; the other fruit are piled up as three pieces.
        if (slot == 6) {
            fruitPiece(cr, slot, w * 0.5, h * 0.55, 1.5 * s);
        } else {
            fruitPiece(cr, slot, w * 0.33, h - 24 * s, 1.05 * s);
            fruitPiece(cr, slot, w * 0.67, h - 22 * s, 1.05 * s);
            // The top piece comes last so that it rests over the two below.
            fruitPiece(cr, slot, w * 0.5, h - 36 * s, 1.1 * s);
        }
        break;
    }
    case Family::jelly: {
        double s = std::min(w / 70.0, h / 60.0);
        double top = h * 0.42;
        glassBowlBack(cr, w / 2, top, w / 2 - 4);
        // Variants 0, 1 and 2 give the three sweets different colours where the kind has several.
        jellyPiece(cr, slot, w * 0.34, top - 2 * s, 1.0 * s, 0);
        jellyPiece(cr, slot, w * 0.66, top - 1 * s, 1.0 * s, 1);
        jellyPiece(cr, slot, w * 0.5, top - 12 * s, 1.05 * s, 2);
        glassBowlFront(cr, w / 2, top, w / 2 - 4, h - top - 6);
        break;
    }
    case Family::sprinkles: {
        double top = h * 0.45, rx = w / 2 - 4;
        glassBowlBack(cr, w / 2, top, rx);
        // One outline serves both as the sugar heap and as the clip for the marks, so no sprinkle
        // falls outside the heap. At h = 58, top is 26.1 and the heap peaks near y = 8.3.
        auto heap = [&](cairo_t* k) {
            cairo_move_to(k, w / 2 - rx * 0.95, top + 2);
            cairo_curve_to(k, w / 2 - rx * 0.8, top - h * 0.42, w / 2 + rx * 0.8, top - h * 0.42, w / 2 + rx * 0.95,
                           top + 2);
            cairo_close_path(k);
        };
        flat(cr, heap, sprinkleBase(slot), 1.4);
        // The box ends at top + 4, just below the heap's base at top + 2. The seed depends on the
        // slot alone: 8 for slot 1, 43 for slot 6.
        sprinkleMarks(cr, slot, 0, 0, w, top + 4, std::min(w / 70.0, 1.1) * 1.4, 1.0, slot * 7 + 1, heap);
        glassBowlFront(cr, w / 2, top, rx, h - top - 6);
        break;
    }
    case Family::wafer: {
        double s = std::min(w / 70.0, h / 70.0);
        saucer(cr, w / 2, h - 8 * s, w / 2 - 2);
        waferPiece(cr, slot, w * 0.4, h * 0.5, 1.15 * s, -0.35);
        waferPiece(cr, slot, w * 0.62, h * 0.48, 1.15 * s, 0.3);
        break;
    }
    }
}

// Unlike the table pictures, these use fixed radii and scales, so w and h must come from
// toppingConeSize. A sauce coat of radius 33 in a 72 wide picture leaves 3 units on each side.
void drawToppingCone(cairo_t* cr, Family f, int slot, double w, double h) {
    switch (f) {
    case Family::bottles: sauceOnScoop(cr, slot, w / 2, h / 2, 33); break;
    // one big piece each, so that an order reads on a phone
    case Family::fruit: fruitPiece(cr, slot, w / 2, h / 2 + (slot == 1 ? 8 : 1), slot == 1 ? 1.5 : 1.8); break;
    case Family::jelly: {
        const double scale[6] = {1.9, 2.4, 1.9, 2.3, 2.4, 2.1};
        jellyPiece(cr, slot, w / 2, h / 2, scale[slot - 1], 0);
        break;
    }
    case Family::sprinkles: {
        // big sprinkles strewn over the scoop's dome, which sits on the same spot of the cone
        auto top = [&](cairo_t* k) {
            // Without a new sub-path, cairo_arc would join any current point to the start of the
            // arc with a line.
            cairo_new_sub_path(k);
            // With y pointing down, the arc runs from the left over the top to the right, a little
            // more than half a circle. It peaks at y = 6, and the curve after it sags to about y =
            // 54.
            cairo_arc(k, w / 2, 37, 31, M_PI * 0.94, M_PI * 2.06);
            cairo_curve_to(k, w / 2 + 24, 58, w / 2 - 24, 58, w / 2 - 31, 41);
            cairo_close_path(k);
        };
        sprinkleMarks(cr, slot, 0, 0, w, h, 2.3, 1.0, slot * 13 + 3, top);
        break;
    }
    case Family::wafer: waferPiece(cr, slot, w / 2, h / 2, 1.45, -0.42); break;
    }
}

void addToppingArt(Pack& pack) {
    for (int fi = 0; fi < 5; ++fi) {
        Family f = Family(fi);
        std::string dir = std::string("PlayingScene/scene1/") + familyFolder(f) + "/";
        for (int slot = 1; slot <= 6; ++slot) {
            int tw, th, cw, ch;
            toppingTableSize(f, slot, tw, th);
            toppingConeSize(f, cw, ch);
            // f and slot are captured by value, so the drawing stays right even if it runs after
            // the loop has moved on.
            pack.picture(dir + "table/" + std::to_string(slot) + ".png", tw, th,
                         [f, slot](cairo_t* cr, double w, double h) { drawToppingTable(cr, f, slot, w, h); });
            pack.picture(dir + "cone/" + std::to_string(slot) + ".png", cw, ch,
                         [f, slot](cairo_t* cr, double w, double h) { drawToppingCone(cr, f, slot, w, h); });
        }
    }
}

} // namespace assetgen
