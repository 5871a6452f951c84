// The path of the program that is running, as the system knows it.
#pragma once
#include <string>

namespace host {

// The running program's real path (UTF-8); empty when the system cannot tell.
std::string runningProgram();

// Where that path comes from, for a message saying it cannot be read.
extern const char* const RUNNING_PROGRAM_SOURCE;

} // namespace host
