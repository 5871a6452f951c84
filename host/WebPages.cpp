// Web page addresses: the https rule every opener follows, and the headless run's log line.
#include "WebPages.h"

#include <cctype>

#include "base/Log.h"

namespace host {

bool isOpenableUrl(const std::string& url) {
    if (url.size() <= 8) return false;
    for (size_t i = 0; i < 8; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != "https://"[i]) return false;
    for (unsigned char ch : url)
        if (ch < 0x21 || ch == 0x7f) return false; // no spaces or control characters
    return true;
}

bool mayOpen(const std::string& url) {
    if (isOpenableUrl(url)) return true;
    pf::logWarn("host", "not opening '" + url + "': only https addresses are opened");
    return false;
}

bool logWebPage(const std::string& url) {
    if (!mayOpen(url)) return false;
    pf::logInfo("host", "headless: not opening " + url + " (no browser without a window)");
    return true;
}

} // namespace host
