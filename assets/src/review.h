// Review tools over a written asset tree: the contact sheet and the scene mock-ups.
#pragma once

#include <string>

namespace assetgen {

// Writes one PNG showing every picture of the tree (whose path starts with prefix) with its path under it.
int contactSheet(const std::string& tree, const std::string& out, const std::string& prefix);
// Composes a scene from the tree's pictures at the positions the game uses: "floor" (optionally
// followed by a look number, e.g. "floor4"), "store", "time", "menu", "select", "result", "loading", "privacy",
// "orders1" and "orders2" (every flavour and topping on order cones, as in the bubbles).
int mockup(const std::string& tree, const std::string& out, const std::string& scene);
// Every order kind (both pages of "orders1" and "orders2") at phone size, 480 x 320, once for each
// colour vision: normal, deuteranopia, protanopia and tritanopia, one row each.
int ordersMontage(const std::string& tree, const std::string& out);

} // namespace assetgen
