// The house drawing style: shaded shapes, outlines, text and the small shared icons.
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

// Splits 0xRRGGBB into parts from 0 to 1: 0xFFD9C0 gives 1.0, 217 / 255 = 0.851 and 192 / 255 =
// 0.753. Bits above the lowest 24 are ignored.
Rgb hex(std::uint32_t rgb) { return Rgb{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that range go beyond the
// two colours.
Rgb mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Squeezes brightness into 0.35 to 0.90, so black turns to mid grey and white is dulled. The blue
// part is raised by 2% for a cool tint and stays below 1, at most 0.918.
Rgb grey(Rgb c) {
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    l = 0.35 + 0.55 * l;
    return Rgb{l, l, l * 1.02};
}

void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Adds to the current path without painting. The radius is cut to half the shorter side, so a
// request that is too large gives a pill and not crossing arcs. Cairo joins the four arcs with
// straight edges.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Takes over the caller's reference to the gradient and releases it at the end, so the caller must
// not use or destroy it afterwards. It paints everything inside the current clip; callers clip to
// their shape first.
void paintGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(gradient, s.at, s.r, s.g, s.b, s.a);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
}

// Neither radius may be zero, since scaling by zero puts the cairo context into an error state.
// The scale is undone before returning, while the path keeps its shape, so a later stroke has the
// same width all round.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Alternates outer and inner corners, starting with an outer one pointing straight up when
// rotation is 0. Five points give ten corners 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? rOut : rIn;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Runs path up to four times, so the callback must add the same shape on each call and change
// nothing else. The darker shade is painted first and the shifted copies leave part of it bare.
void blob(cairo_t* cr, const PathFn& path, Rgb fill, double outlineWidth, double depth) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Keeps the shifted copies inside the original shape; without it they would stick out at the
    // upper left.
    cairo_clip(cr);
    set(cr, darker(fill, 0.22));
    cairo_paint(cr);
    // the lit part: the shape moved up-left leaves a shadow band on the lower right
    cairo_save(cr);
    cairo_translate(cr, -depth * 0.55, -depth);
    cairo_new_path(cr);
    path(cr);
    set(cr, lighter(fill, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // The net shift is 0.2 depth left and 0.5 depth up. With a depth of 4 the shadow band is about
    // 0.8 wide on the right and 2 high at the bottom.
    cairo_translate(cr, -depth * 0.55 + depth * 0.35, -depth + depth * 0.5);
    cairo_new_path(cr);
    path(cr);
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    // Stroked after the clip is lifted, so both halves of the line show. A width of 0 skips the
    // outline.
    if (outlineWidth > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        set(cr, darker(fill, 0.55));
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

// The outline is centred on the edge, so half its width lies outside the shape. Unlike blob, it
// calls path just once and fills with a single colour.
void flat(cairo_t* cr, const PathFn& path, Rgb fill, double outlineWidth) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    set(cr, fill);
    if (outlineWidth > 0) {
        cairo_fill_preserve(cr);
        set(cr, darker(fill, 0.55));
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Only paints the shifted shape, so it has to be called before the shape that casts it.
void dropShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source_rgba(cr, 0.25, 0.12, 0.1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Shared by textWidth and text, so the width measured for wrapping is the width drawn later.
static void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& s, double size, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

// Breaks lines greedily at spaces and centres the block on cy. A word wider than width is not
// split but gets a line of its own. An empty string draws nothing and returns 0.
int wrappedText(cairo_t* cr, const std::string& s, double cx, double cy, double width, double size, Rgb fill,
                Rgb outline, double outlineWidth, bool bold) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < s.size()) {
        size_t end = s.find(' ', at);
        if (end == std::string::npos) end = s.size();
        std::string word = s.substr(at, end - at);
        std::string longer = line.empty() ? word : line + " " + word;
        // The outline reaches outlineWidth past the letters on both sides, hence twice its value
        // is added to the measured width.
        if (!line.empty() && textWidth(cr, longer, size, bold) + 2 * outlineWidth > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    const double lead = size * 1.12;
    // Half the block's height above cy: three lines of size 20 have a lead of 22.4, so the first
    // is centred at cy - 22.4 and the second on cy itself.
    double y = cy - lead * double(lines.size() - 1) / 2;
    for (const auto& l : lines) {
        text(cr, l, cx, y, size, fill, outline, outlineWidth, bold);
        y += lead;
    }
    return int(lines.size());
}

double text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
            double outlineWidth, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double x = cx - e.x_advance / 2;
    // The baseline comes from the font's ascent and descent and not from this string's letters, so
    // words with and without descenders sit at the same height.
    double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.04;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        set(cr, outline);
        // Stroked at double width before the fill, which then covers the inner half. outlineWidth
        // is thus what shows outside the letters. The returned advance does not include it.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return e.x_advance;
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    // shackle
    cairo_save(cr);
    cairo_new_path(cr);
    // The upper half circle ends on the right, where the next line adds that leg; the left leg is
    // a separate stroke. Both end slightly below the top of the lock's body, which is painted
    // later and hides the ends.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.27, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.27, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.27, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.27, cy - s * 0.12);
    set(cr, pal::outline);
    cairo_set_line_width(cr, s * 0.17);
    // The wide dark line stays as an edge of 0.04 s on each side of the narrower grey one.
    cairo_stroke_preserve(cr);
    set(cr, hex(0xB8BCC8));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    cairo_restore(cr);
    blob(
        cr, [&](cairo_t* c) { roundRect(c, cx - s * 0.42, cy - s * 0.05, s * 0.84, s * 0.6, s * 0.12); }, pal::gold,
        std::max(1.5, s * 0.06), s * 0.08);
    cairo_save(cr);
    set(cr, pal::outline);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.2, s * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.035, cy + s * 0.2, s * 0.07, s * 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cornerLock(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    dropShadow(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r, r); }, 0, 1, 0.3);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r, r); }, pal::white, std::max(1.0, size * 0.07));
    padlock(cr, cx, cy - size * 0.04, size * 0.72);
}

// Works on the pixels of the whole target and ignores clip and transform. The target has to be an
// image surface with 32-bit ARGB pixels. The flush finishes pending drawing before the bytes are
// read, and mark_dirty tells cairo they were changed.
void drainColour(cairo_t* cr) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // premultiplied native-endian ARGB: keep 15% of the colour, then wash a quarter of the way to white
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            const double a = (*px >> 24) & 255, r = (*px >> 16) & 255, g = (*px >> 8) & 255, b = *px & 255;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            auto drain = [&](double c) {
                const double kept = luma + (c - luma) * 0.15;
                // The wash moves towards a, which is white in premultiplied form, and the clamp
                // keeps each part within alpha as that format requires. Opaque pure red has luma
                // 76.2, so red goes from 255 to 141, and green and blue from 0 to 112. Transparent
                // pixels stay zero.
                return std::uint32_t(std::lround(std::clamp(kept + (a - kept) * 0.25, 0.0, a)));
            };
            *px = (std::uint32_t(a) << 24) | (drain(r) << 16) | (drain(g) << 8) | drain(b);
        }
    cairo_surface_mark_dirty(s);
}

void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    blob(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r, r); }, pal::gold, std::max(1.5, r * 0.12), r * 0.18);
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    set(cr, darker(pal::gold, 0.35));
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    cairo_restore(cr);
    starPath(cr, cx, cy, r * 0.42, r * 0.18, 5);
    set(cr, lighter(pal::gold, 0.5));
    cairo_fill(cr);
    gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.16, 0.6);
}

void clockIcon(cairo_t* cr, double cx, double cy, double r) {
    // bells on top
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx - r * 0.62, cy - r * 0.78, r * 0.3, r * 0.24); }, pal::red, 2);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx + r * 0.62, cy - r * 0.78, r * 0.3, r * 0.24); }, pal::red, 2);
    blob(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r, r); }, pal::red, 2.5, r * 0.15);
    flat(
        cr, [&](cairo_t* c) { ellipse(c, cx, cy, r * 0.74, r * 0.74); }, pal::white, 1.5);
    cairo_save(cr);
    set(cr, pal::outline);
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.36, cy + r * 0.1);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Each dot is filled at once; collected in one path, the arcs would be joined by lines.
        cairo_arc(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.04, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    gloss(cr, cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.12);
}

void checkMark(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.38);
    set(cr, pal::white);
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Both button shapes take their colour from here, so the pressed and locked states look alike on
// each.
Rgb faceColour(Rgb base, Face face) {
    switch (face) {
    case Face::pressed: return lighter(base, 0.3);
    case Face::locked: return grey(base);
    default: return base;
    }
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, Face face) {
    Rgb c = faceColour(base, face);
    double r = h * 0.42;
    dropShadow(
        cr, [&](cairo_t* k) { roundRect(k, x, y, w, h, r); }, 0, 3, 0.25);
    blob(
        cr, [&](cairo_t* k) { roundRect(k, x, y, w, h, r); }, c, 2.5, h * 0.12);
    gloss(cr, x + w * 0.3, y + h * 0.25, w * 0.2, h * 0.1, face == Face::pressed ? 0.75 : 0.5);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base, Face face) {
    Rgb c = faceColour(base, face);
    dropShadow(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy, r, r); }, 0, 3, 0.25);
    blob(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy, r, r); }, c, 2.5, r * 0.14);
    // Uses c and not base, so the inner disc follows the pressed or locked colour too.
    flat(
        cr, [&](cairo_t* k) { ellipse(k, cx, cy, r * 0.8, r * 0.8); }, lighter(c, 0.15), 0);
    gloss(cr, cx - r * 0.35, cy - r * 0.5, r * 0.32, r * 0.16, face == Face::pressed ? 0.75 : 0.5);
}

// An xorshift step, so the same seed gives the same series. The state must not be zero, because
// zero stays zero. The low 24 bits are divided by 2 to the 24th, so the result is at least 0 and
// below 1.
double Rand::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xFFFFFF) / double(0x1000000);
}

} // namespace assetgen
