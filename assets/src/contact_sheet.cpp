// The contact sheet: every generated picture, scaled into a cell, with its path written under it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw.h"
#include "pack.h"
#include "review.h"

namespace fs = std::filesystem;

namespace assetgen {

// Builds one large PNG that shows a whole asset tree at a glance. The pictures under the prefix
// are collected and sorted, which fixes the size of the grid; each is then loaded, shrunk into its
// cell over a checkerboard and labelled with its path and original size. Missing, empty or
// unreadable input throws before anything is written. Sorting matters because directory iteration
// has no defined order, and without it the sheet could change between runs.
static std::vector<std::string> picturesIn(const fs::path& tree, const std::string& prefix) {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(tree)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        // The generic form has forward slashes on every platform, which the prefix tests and the
        // label splitting depend on.
        std::string rel = fs::relative(e.path(), tree).generic_string();
        if (rel.starts_with("CMakeFiles/") || !rel.starts_with(prefix)) continue;
        paths.push_back(rel);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Splits a path into at most two lines that fit the cell, breaking after a slash.
static std::vector<std::string> labelLines(cairo_t* cr, const std::string& s, double width, double size) {
    if (textWidth(cr, s, size, false) <= width) return {s};
    // Tries the last slash first and moves left, so the first line is as long as the width allows.
    // A slash at position 0 ends the search, which also keeps cut - 1 from wrapping round.
    for (size_t cut = s.rfind('/'); cut != std::string::npos && cut > 0; cut = s.rfind('/', cut - 1)) {
        std::string a = s.substr(0, cut + 1), b = s.substr(cut + 1);
        if (textWidth(cr, a, size, false) <= width) return {a, b};
    }
    return {s};
}

int contactSheet(const std::string& treeDir, const std::string& out, const std::string& prefix) {
    fs::path tree(treeDir);
    if (!fs::is_directory(tree)) throw std::runtime_error("no asset tree at " + treeDir);
    std::vector<std::string> paths = picturesIn(tree, prefix);
    if (paths.empty()) throw std::runtime_error("no pictures under " + treeDir + "/" + prefix);
    // With fewer than 12 pictures the sheet is only as wide as needed. The empty case has already
    // thrown, so cols is never 0.
    const int cellW = 190, imgH = 140, cellH = imgH + 34, cols = paths.size() < 12 ? int(paths.size()) : 12;
    // Rounds up: 25 pictures in 12 columns need 3 rows.
    const int rows = int((paths.size() + cols - 1) / cols);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    set(cr, hex(0xF4EFE8));
    cairo_paint(cr);
    for (size_t i = 0; i < paths.size(); ++i) {
        double x = double(i % cols) * cellW, y = double(i / cols) * cellH;
        cairo_surface_t* img = cairo_image_surface_create_from_png((tree / paths[i]).c_str());
        // cairo returns a surface in an error state instead of null, so the status has to be asked
        // for.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + paths[i]);
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // Never enlarges. A 380 by 100 picture is limited by its width, 180 / 380, and drawn at
        // about 0.47.
        double s = std::min({1.0, (cellW - 10) / w, (imgH - 8) / h});
        double ox = x + (cellW - w * s) / 2, oy = y + 4 + (imgH - 8 - h * s) / 2;
        // a checkerboard behind the picture shows its transparent parts
        cairo_save(cr);
        cairo_rectangle(cr, ox, oy, w * s, h * s);
        cairo_clip(cr);
        for (double cy = oy; cy < oy + h * s; cy += 8)
            for (double cx = ox; cx < ox + w * s; cx += 8) {
                // Squares are counted from the picture's own corner, and the clip trims the last
                // ones at its right and bottom edges.
                bool dark = (int((cx - ox) / 8) + int((cy - oy) / 8)) % 2;
                cairo_set_source_rgb(cr, dark ? 0.82 : 0.93, dark ? 0.82 : 0.93, dark ? 0.85 : 0.95);
                cairo_rectangle(cr, cx, cy, 8, 8);
                cairo_fill(cr);
            }
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Freed on each round, so a large tree does not keep all its pictures in memory.
        cairo_surface_destroy(img);
        char dims[32];
        std::snprintf(dims, sizeof dims, "%dx%d", int(w), int(h));
        auto lines = labelLines(cr, paths[i], cellW - 6, 10);
        double ly = y + imgH + 4;
        for (const auto& line : lines) {
            text(cr, line, x + cellW / 2.0, ly, 10, hex(0x3A2A24), pal::white, 0, false);
            // Moves down for each label line, so the size always lands below the path, whether
            // that took one line or two.
            ly += 11;
        }
        text(cr, dims, x + cellW / 2.0, ly, 9, hex(0x8A7A74), pal::white, 0, false);
    }
    cairo_destroy(cr);
    writePng(sheet, out);
    cairo_surface_destroy(sheet);
    std::printf("assetgen: contact sheet of %zu pictures in %s\n", paths.size(), out.c_str());
    return 0;
}

} // namespace assetgen
