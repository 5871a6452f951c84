// The job list and the picture writer shared by every art area.
#include "pack.h"

#include <stdexcept>

namespace assetgen {

// The null writer marks this as a picture job; file() below does the reverse and leaves the size
// at 0.
void Pack::picture(const std::string& path, int w, int h, DrawFn draw) {
    jobs_.push_back(Job{path, w, h, std::move(draw), nullptr});
}

void Pack::file(const std::string& path, WriteFn write) { jobs_.push_back(Job{path, 0, 0, nullptr, std::move(write)}); }

cairo_surface_t* render(const Job& job) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h);
    cairo_t* cr = cairo_create(s);
    // Round joins and caps are set before the draw callback runs, so each picture starts with
    // them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    job.draw(cr, job.w, job.h);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    // A bare name such as a.png has an empty parent path, so there is no folder to create.
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path());
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace assetgen
