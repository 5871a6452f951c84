// Opening web pages from the browser: a new tab through window.open, for https addresses only.
#pragma once
#include <string>

namespace host {

// Opens `url` in a new tab (no opener, no referrer); false, with one log line, when the address is
// not https or the browser blocked the tab (the page then offers the address as a link to tap).
bool openBrowserTab(const std::string& url);

} // namespace host
