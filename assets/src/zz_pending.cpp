/*
 * Defines two art steps that add nothing and a mockup that returns 1 whatever it is given.
 */
#include "pack.h"
#include "review.h"
namespace assetgen {
void addMenuArt(Pack&) {}
void addSelectionArt(Pack&) {}
int mockup(const std::string&, const std::string&, const std::string&) { return 1; }
}
