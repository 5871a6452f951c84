// The game's icon: what the desktop menu, the package and the web page show for Scoopalo.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen {

// The square sizes the icon is written at, in pixels (the desktop's hicolor sizes), set by the build.
#ifndef ASSETGEN_ICON_SIZES
#error "ASSETGEN_ICON_SIZES must list the icon sizes (the build's SCOOPALO_ICON_SIZES)"
#endif
inline constexpr int kIconSizes[] = {ASSETGEN_ICON_SIZES};

// Draws the icon into a size x size square (cairo's y downwards); the corners stay transparent.
void drawIcon(cairo_t* cr, double size);
// Writes scoopalo-N.png for every size and, where cairo writes SVG, the scalable scoopalo.svg into `out`.
// Returns the number of files written; throws when one cannot be written.
int writeIcons(const std::filesystem::path& out);

} // namespace assetgen
