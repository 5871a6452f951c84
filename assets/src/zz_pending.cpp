#include "pack.h"
#include "review.h"
namespace assetgen {
void addWindowArt(Pack&) {}
void addMenuArt(Pack&) {}
void addSelectionArt(Pack&) {}
void addSounds(Pack&) {}
int mockup(const std::string&, const std::string&, const std::string&) { return 1; }
}
