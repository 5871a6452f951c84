// Opening a web page: the host fills in how; tests record what was asked.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pf {

using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);
// False when no opener is set or it refused.
bool openUrl(const std::string& url);
// Every address asked for, in order.
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

} // namespace pf
