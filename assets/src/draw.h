// The house drawing style: palette, soft-outlined shaded shapes, glossy highlights, outlined text, small icons.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double t) { return mix(c, Rgb{0.18, 0.09, 0.07}, t); }
inline Rgb lighter(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }
Rgb grey(Rgb c); // the same colour without its hue, for locked and withheld pictures
void set(cairo_t* cr, Rgb c, double alpha = 1.0);

// One colour stop of a gradient: where it lies from 0 to 1, and the colour there.
struct Stop {
    double at, r, g, b, a = 1;
};
// Paints the whole current clip with `gradient` (fresh from cairo_pattern_create_*) through `stops`,
// then frees the gradient.
void paintGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops);

// The warm parlour palette.
namespace pal {
inline const Rgb cream = hex(0xFFF4DE), pink = hex(0xFF8FB3), hotPink = hex(0xF0588C), mint = hex(0x8FE3CF),
                 teal = hex(0x35B3A8), butter = hex(0xFFD66B), caramel = hex(0xE3A04F), choco = hex(0x7B4A2D),
                 outline = hex(0x5A3326), sky = hex(0x9DDCF7), lavender = hex(0xB9A3E8), waffle = hex(0xEDBB6C),
                 waffleDark = hex(0xC98A3E), white = hex(0xFFFFFF), red = hex(0xE8474C), green = hex(0x6CCB5F),
                 blue = hex(0x4A9FE8), orange = hex(0xFF9A3C), gold = hex(0xFFC83A), berry = hex(0x9B3FA0);
}

using PathFn = std::function<void(cairo_t*)>;

// Path builders.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);

// A filled shape in the house style: a soft darker outline, a shadow on its lower right, a light rim at
// the upper left. depth is the width of the shadow band in pixels.
void blob(cairo_t* cr, const PathFn& path, Rgb fill, double outlineWidth = 2.5, double depth = 4.0);
// The same shape filled flat with a soft outline (for small parts).
void flat(cairo_t* cr, const PathFn& path, Rgb fill, double outlineWidth = 2.0);
// A soft glossy spot.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// A soft drop shadow under a shape.
void dropShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double alpha = 0.22);

// The one type scale of every picture, in points at the game's 960 x 640: one size per role, none smaller
// than the caption, so that nothing shrinks below legibility on a phone.
namespace typeSize {
constexpr double display = 34; // window and screen titles, level numbers
constexpr double heading = 26; // signs and headings
constexpr double body = 20;    // sentences, counters
constexpr double label = 16;   // names on buttons and cards
constexpr double caption = 14; // small notes beside a name
} // namespace typeSize

// Bold outlined text centred on (cx, cy); returns the text's width.
double text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
            double outlineWidth, bool bold = true);
// Text width at a size, to fit labels.
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold = true);
// Text broken into lines at spaces so that each fits in width (a word longer than width stands alone),
// the block centred on (cx, cy); returns the number of lines.
int wrappedText(cairo_t* cr, const std::string& s, double cx, double cy, double width, double size, Rgb fill,
                Rgb outline, double outlineWidth, bool bold = true);

// Small icons shared by many pictures.
void padlock(cairo_t* cr, double cx, double cy, double size);
// What is not open yet: a small padlock on a white badge, for a corner of the withheld thing.
void cornerLock(cairo_t* cr, double cx, double cy, double size);
// Drains the colour from everything drawn so far on the picture, keeping its light and dark, and washes
// it a little paler: a thing the player cannot have yet.
void drainColour(cairo_t* cr);
void coinIcon(cairo_t* cr, double cx, double cy, double r);
void clockIcon(cairo_t* cr, double cx, double cy, double r);
void checkMark(cairo_t* cr, double cx, double cy, double size, Rgb c);
// A round or pill button face in the house style, lit when pressed, grey when locked.
enum class Face { normal, pressed, locked };
Rgb faceColour(Rgb base, Face face);
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, Face face);
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base, Face face);

// Deterministic pseudo-random numbers for scattered details (same picture on every run).
class Rand {
public:
    explicit Rand(std::uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    double next(); // in [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    std::uint32_t s_;
};

} // namespace assetgen
