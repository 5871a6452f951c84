// The host's command line: each option, its value checked, and the --help text.
#include "Options.h"

#include <charconv>
#include <limits>
#include <set>

namespace host {

namespace {
// Succeeds only if the whole text is one number that fits T. std::from_chars skips no leading
// blanks and takes no plus sign, and it reports a value too large for T as an error. For "12x" it
// reads 12 but stops at the x, so `end` falls short of the text's end and the result is false.
template<class T>
bool parseInteger(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

// Each turn of the loop handles one option, and an option with a value moves the index past it.
// Parsing stops at the first mistake, leaving in `out` whatever was read before it, so a caller
// should use `out` only after true. Rules between options are checked after the loop, which makes
// their order on the command line irrelevant.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option said twice would leave one of its values unused.
        if (arg != "--assist" && !seen.insert(arg == "-h" ? "--help" : arg).second && arg.rfind("--", 0) == 0) {
            error = arg + " is given twice";
            return false;
        }
        // Takes the next argument whatever it looks like: "--data-dir --headless" names a folder
        // "--headless" and leaves headless off. `i` is captured by reference so that the loop
        // skips the value it has consumed.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            // An empty string in Options means the option was not given, so an empty value would
            // pass unnoticed, also by the count of progress copies below.
            if (into.empty()) {
                error = arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string text;
        // Parsing goes on after this, so a later bad argument still makes the whole call fail.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--no-ads") {
            out.noAds = true;
        } else if (arg == "--no-hints") {
            out.noHints = true;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--level") {
            if (!value(text)) return false;
            int level = 0;
            // The range is repeated in the message below and in the text of usage(); change them
            // together.
            if (!parseInteger(text, level) || level < 1 || level > 45) {
                error = "--level wants a level number from 1 to 45, not '" + text + "'";
                return false;
            }
            out.level = level;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            // Zero is a valid seed, told apart from no seed by the optional. "-1" is refused,
            // since std::from_chars takes no minus sign for an unsigned type.
            uint64_t seed = 0;
            if (!parseInteger(text, seed)) {
                error = "--seed wants a whole number of zero or more, not '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--export-progress") {
            if (!value(out.exportProgress)) return false;
        } else if (arg == "--import-progress") {
            if (!value(out.importProgress)) return false;
        } else if (arg == "--export-code") {
            out.exportCode = true;
        } else if (arg == "--import-code") {
            if (!value(out.importCode)) return false;
        } else if (arg == "--assist") {
            if (!value(text)) return false;
            assist::Option option{};
            int setting = 0;
            // The text is passed on whole, as NAME or NAME=VALUE, and `error` is handed over for
            // the parser's own message.
            if (!assist::parseSetting(text, option, setting, error)) return false;
            out.assist.emplace_back(option, setting);
        } else {
            error = "unknown option '" + arg + "' (try --help)";
            return false;
        }
    }
    // A progress copy is saved or loaded on its own: one at a time, and no run of the game with it.
    const int copies = int(!out.exportProgress.empty()) + int(!out.importProgress.empty()) + int(out.exportCode) +
                       int(!out.importCode.empty());
    // "--export-code --import-code X" counts 2 and is refused; a plain run counts 0.
    if (copies > 1) {
        error = "--export-progress, --import-progress, --export-code and --import-code go one at a time";
        return false;
    }
    // `level` and `seed` are tested for being present, not for their value, so "--seed 0" also
    // conflicts. Options such as --data-dir and --assist may still accompany a copy.
    if (copies == 1 && (!out.script.empty() || out.level || out.seed)) {
        error = "a progress copy is saved or loaded on its own, without --script, --level or --seed";
        return false;
    }
    return true;
}

// The assist lines come from the assist module, spliced between the literals, so its options are
// not listed here by hand.
std::string usage() {
    return "usage: scoopalo [options]\n"
           "\n"
           "Runs Scoopalo, the ice-cream-shop game, in a window.\n"
           "\n"
           "  --headless        no window, no sound, no browser; frames run as fast as the CPU allows\n"
           "  --script FILE     run automation commands from FILE ('-' reads standard input)\n"
           "  --level N         start straight in level N (1 to 45), for development\n"
           "  --seed N          seed the game's random draws, for repeatable runs\n"
           "  --data-dir DIR    keep saved progress in DIR instead of the user's data folder\n"
           "  --assets DIR      load pictures, fonts and sounds from DIR\n"
           "  --no-ads          no house banner; interstitial cards count as closed at once\n"
           "  --no-hints        no lesson on the house card, no hints or news on the floor\n"
           "  --export-progress FILE  save a copy of the progress to FILE ('-': standard output), then exit\n"
           "  --import-progress FILE  load a progress copy (or a transfer code) from FILE ('-': standard\n"
           "                    input) in place of the progress, which is kept to undo, then exit\n"
           "  --export-code     print the progress as a transfer code to type on another device, then exit\n"
           "  --import-code CODE  load the progress of a transfer code, the replaced one kept, then exit\n"
           "  --assist NAME     set an assist option for this run only, as NAME or NAME=VALUE (repeatable):\n" +
           assist::commandLineHelp() +
           "  --help            show this text\n"
           "\n"
           "Keys: Escape is the back key, P or Space pauses a level, F11 toggles full screen.\n"
           "Exit status: 0 fine, 1 a failure (a script command, or the game could not start),\n"
           "2 a bad command line or script file.\n";
}

} // namespace host
