// The cheerful title lettering shared by the title screen, the level strip and the result panels.
#pragma once

#include <string>

#include "draw.h"

namespace assetgen {

// Bouncy multicoloured letters with a thick soft outline, centred on (cx, cy).
void logo(cairo_t* cr, const std::string& word, double cx, double cy, double size);

} // namespace assetgen
