// Asset files on their way: named by the pack but not here yet (the page starts the game with the
// first part of its pack and streams the rest in). Nothing arrives on the desktop: its pack is whole.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pf::arriving {

// `path` (under the asset root, as the pack holds it) is on its way; until it arrives the file is not
// found, even where a copy exists.
void expect(const std::string& path);
// `path` is here now: whatever waited for it runs.
void arrived(const std::string& path);
// Whether `path`, as the game names it (x.png where the pack holds x.webp), is still on its way.
bool isArriving(const std::string& path);
// Whether any file under `folder` ("main Scene/") is still on its way; "" asks about the whole pack.
bool anyUnder(std::string_view folder);
// Runs `then` once `path` (as the game names it) is here: at once when it is not on its way.
void whenHere(const std::string& path, std::function<void()> then);
// Forgets every file on its way and what waited for them.
void reset();

} // namespace pf::arriving
