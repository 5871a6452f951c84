// Opening a web page through the opener the host installed; every address asked for is remembered.
#include "services/OpenUrl.h"

#include <utility>

#include "base/Log.h"

namespace pf {

namespace {
struct UrlState {
    UrlOpener opener;
    std::vector<std::string> opened;
};
UrlState& state() {
    static UrlState s;
    return s;
}
} // namespace

void setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

bool openUrl(const std::string& url) {
    UrlState& s = state();
    s.opened.push_back(url);
    if (url.empty()) {
        logError("url", "cannot open a web page: the address is empty");
        return false;
    }
    if (!s.opener) {
        logWarn("url", "no way to open web pages here; not opened: " + url);
        return false;
    }
    // A copy, so an opener that replaces itself does not destroy the running function.
    UrlOpener opener = s.opener;
    return opener(url);
}

const std::vector<std::string>& openedUrls() { return state().opened; }

void clearOpenedUrls() { state().opened.clear(); }

} // namespace pf
