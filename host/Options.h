// The host's command line: what the player or a tester asked for.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/AssistOptions.h"

namespace host {

struct Options {
    bool headless = false;
    bool noAds = false;
    bool noHints = false;
    bool help = false;
    std::string dataDir;   // empty: the user's data folder
    std::string assetsDir; // empty: the build's asset tree, then the installed one
    std::string script;    // empty: none; "-": standard input
    std::optional<int> level;
    std::optional<uint64_t> seed;
    // A progress copy saved or loaded instead of a run: at most one of these is given.
    std::string exportProgress; // a file, "-": standard output
    std::string importProgress; // a file (or one holding a transfer code), "-": standard input
    bool exportCode = false;
    std::string importCode;
    bool progressCommand() const {
        return exportCode || !exportProgress.empty() || !importProgress.empty() || !importCode.empty();
    }
    // --assist NAME[=VALUE], in the order given: set for this run, the store keeps what the player chose.
    std::vector<std::pair<assist::Option, int>> assist;
    // Not from the command line: the web page sets it when the only pointer is a touch screen.
    bool touchOnlyDevice = false;
};

// Reads the arguments after the program name; false, with `error` saying what is wrong, on bad input.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// The --help text.
std::string usage();

} // namespace host
