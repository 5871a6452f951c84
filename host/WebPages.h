// Opening web pages on the desktop: xdg-open, started without a shell, for https addresses only.
#pragma once
#include <string>

namespace host {

// True when `url` is an https address that may be handed to the desktop.
bool isOpenableUrl(const std::string& url);
// The same, with one log line saying why when it may not.
bool mayOpen(const std::string& url);
// Starts `program url` (normally xdg-open) and returns at once; false, with one log line, when the
// address is not https or the program cannot be started.
// The child's standard output goes to standard error (so a browser's chatter never mixes with a
// script's answers) and its standard input is empty.
bool openWebPage(const std::string& url, const char* program = "xdg-open");
// Without a window no browser is started either: the page is named in one log line instead. The
// same https rule applies.
bool logWebPage(const std::string& url);

} // namespace host
