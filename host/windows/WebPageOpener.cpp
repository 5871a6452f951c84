// Opening web pages on Windows: the shell's "open" verb on an https address, which starts the
// user's browser; no command line is ever built.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "WebPages.h"
#include "base/Log.h"
#include "io/FileSystem.h"

namespace host {

// `program` names the Linux opener and has no meaning here: the shell picks the browser.
bool openWebPage(const std::string& url, const char*) {
    if (!mayOpen(url)) return false;
    const std::wstring address = pf::files::pathOf(url).native();
    const auto result =
        reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) { // the shell's way of saying it failed
        pf::logWarn("host", "cannot open " + url + ": the shell refused it (code " + std::to_string(result) + ")");
        return false;
    }
    return true;
}

} // namespace host
