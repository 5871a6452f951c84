// The asset pack as a list of jobs: every picture and file the generator writes, by its path in the tree.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Draws one picture of the given size onto a fresh transparent surface (cairo y runs downwards).
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;
// Writes one non-picture file (sound, property list, font) at the given full path.
using WriteFn = std::function<void(const std::filesystem::path& file)>;

struct Job {
    std::string path; // path inside the asset tree, as the game names it
    int w = 0, h = 0; // picture size; 0 for non-picture files
    DrawFn draw;
    WriteFn write;
};

class Pack {
public:
    void picture(const std::string& path, int w, int h, DrawFn draw);
    void file(const std::string& path, WriteFn write);
    const std::vector<Job>& jobs() const { return jobs_; }

private:
    std::vector<Job> jobs_;
};

// Renders a picture job into a new image surface (the caller destroys it).
cairo_surface_t* render(const Job& job);
// Writes a surface as PNG, creating the folders on the way; throws on failure.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

// Each art area adds its jobs to the pack.
void addFloorArt(Pack& pack);
void addFlavourArt(Pack& pack);
void addToppingArt(Pack& pack);
void addConeArt(Pack& pack);
void addCustomerArt(Pack& pack);
void addWindowArt(Pack& pack);
void addMenuArt(Pack& pack);
void addGuidanceArt(Pack& pack);
void addOptionsArt(Pack& pack);
void addTitleArt(Pack& pack);
void addSelectionArt(Pack& pack);
void addSheetArt(Pack& pack);
void addSounds(Pack& pack);
void addFont(Pack& pack);

} // namespace assetgen
