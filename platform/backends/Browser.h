// The browser's own services, beside the SDL backends in the web build: a web page in a new tab,
// and the data folder kept in the browser's storage (the page mounts it and loads it before main).
#pragma once
#include <string>

namespace pf::backends::browser {

// Opens `url` in a new tab with no way back to this page; false when the browser would not (the
// page then shows the address as a link to tap).
bool openInNewTab(const std::string& url);
// Starts copying the data folder out to the browser's storage; the copy finishes after this
// returns, one at a time, with one more when asked again meanwhile.
void saveDataFolder();

} // namespace pf::backends::browser
