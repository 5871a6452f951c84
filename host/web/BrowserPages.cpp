// Opening web pages from the browser: the page's own opener (window.open, or a link when blocked).
#include "BrowserPages.h"

#include <emscripten.h>

#include "WebPages.h"
#include "base/Log.h"

namespace host {

namespace {
// The page defines scoopaloPage.openTab (web/page/game.js); true when the tab opened.
EM_JS(int, openTabInPage, (const char* url), {
    const page = Module["scoopaloPage"];
    return page && page.openTab(UTF8ToString(url)) ? 1 : 0;
});
} // namespace

bool openBrowserTab(const std::string& url) {
    if (!mayOpen(url)) return false;
    if (openTabInPage(url.c_str())) return true;
    pf::logWarn("host", "the browser did not open " + url + " in a new tab; the page shows it as a link");
    return false;
}

} // namespace host
