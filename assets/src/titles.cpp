// The title lettering: each letter its own colour, gently tilted and bobbing, with a thick white-and-brown outline.
#include "titles.h"

#include <cmath>

namespace assetgen {

// Measures the word letter by letter, with the widths cut by 0.96 to close up the spacing, so that
// a second pass can start half the total left of cx and draw a lowered brown layer under the
// coloured one.
void logo(cairo_t* cr, const std::string& word, double cx, double cy, double size) {
    const Rgb colours[] = {hex(0xF0588C), hex(0xFFB020), hex(0x35B3A8), hex(0x9A5BE8), hex(0x4A9FE8), hex(0xE8474C)};
    double total = 0;
    for (char ch : word) total += textWidth(cr, std::string(1, ch), size) * 0.96;
    double x = cx - total / 2;
    int i = 0;
    for (char ch : word) {
        std::string s(1, ch);
        double adv = textWidth(cr, s, size) * 0.96;
        if (ch != ' ') {
            cairo_save(cr);
            double lx = x + adv / 2, ly = cy + std::sin(i * 1.3) * size * 0.05;
            cairo_translate(cr, lx, ly);
            cairo_rotate(cr, std::sin(i * 2.1) * 0.08);
            text(cr, s, 0, size * 0.05, size, hex(0x5A3326), hex(0x5A3326), size * 0.11);
            text(cr, s, 0, 0, size, colours[i % 6], pal::white, size * 0.07);
            cairo_restore(cr);
            // Counts drawn letters only, so a space uses up no colour and no step of the bobbing.
            ++i;
        }
        x += adv;
    }
}

} // namespace assetgen
