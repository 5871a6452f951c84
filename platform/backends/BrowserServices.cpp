// The browser's own services, through the page's scoopaloPage object (web/page/game.js).
#include <emscripten.h>

#include "backends/Browser.h"

namespace pf::backends::browser {

namespace {
EM_JS(int, openTabInPage, (const char* url), {
    const page = Module["scoopaloPage"];
    return page && page.openTab(UTF8ToString(url)) ? 1 : 0;
});

EM_JS(void, syncSavesInPage, (), {
    const page = Module["scoopaloPage"];
    if (page) page.syncSaves();
});
} // namespace

bool openInNewTab(const std::string& url) { return openTabInPage(url.c_str()) != 0; }

void saveDataFolder() { syncSavesInPage(); }

} // namespace pf::backends::browser
