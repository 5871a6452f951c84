// The process on POSIX systems: the terminal is the program's own already; SIGPIPE is ignored.
#include "Process.h"

#include <csignal>

namespace host {

void useStartingTerminal() {}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

} // namespace host
