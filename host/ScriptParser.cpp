// Automation scripts: splitting a line into words and checking each command's arguments.
#include "ScriptParser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "base/RealText.h"
#include "io/FileSystem.h"

namespace host {

namespace {
constexpr float kDesignW = 960, kDesignH = 640;

// Runs of white space count as one gap, so no word is empty and a blank line gives an empty
// vector.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// Plain decimal digits: an optional minus, digits with at most one point (at least one digit), and an
// optional exponent. No plus sign, spaces, hexadecimal, "inf" or "nan".
bool isDecimal(const std::string& text) {
    // Digits on both sides of the point are counted together, so "5." and ".5" pass, while "-" and
    // "." have no digit and are refused.
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0) return false;
    // The exponent needs a digit of its own: "1e-3" passes, "1e" and "1e+" do not.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t exponentStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponentStart) return false;
    }
    // Text left over makes it no number: "1.2.3" stops at the second point with ".3" unread.
    return i == text.size();
}

// The second parameter is never read; its type lets `number` pick the reader that matches its
// output.
float readReal(const char* text, float) { return pf::readFloat(text); }
double readReal(const char* text, double) { return pf::readDouble(text); }

// A finite real written in plain decimal, read by the C library (the web build's C++ library has no
// std::from_chars for reals); false for anything else or a value too large to hold. A value too small
// to hold is the nearest one that can be held (zero or a tiny one): the C library's underflow report is
// no error here.
template<class T>
bool number(const std::string& text, T& out) {
    // The spelling is checked first, so the reader is not handed "inf" or hexadecimal. On a
    // spelling error `out` keeps its value; a value too large has already been written to it when
    // false is returned.
    if (!isDecimal(text)) return false;
    out = readReal(text.c_str(), out);
    return std::isfinite(out);
}

// Too large is kept apart from not whole so that the error can say which it was.
enum class Whole { Fine, NotWhole, TooLarge };
template<class T>
Whole integer(const std::string& text, T& out) {
    // `from_chars` stops at the first character that does not fit, so comparing `end` refuses
    // "12x". On overflow it still passes over all the digits: for an int, "3000000000" is
    // TooLarge, while "-3000000000" is NotWhole, since no command takes a negative whole number.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (end != text.data() + text.size() || text.empty()) return Whole::NotWhole;
    if (ec == std::errc::result_out_of_range) return text[0] == '-' ? Whole::NotWhole : Whole::TooLarge;
    return ec == std::errc() ? Whole::Fine : Whole::NotWhole;
}

// The longest wait: as many frames as a frame count can hold.
constexpr double kLongestWait = double(std::numeric_limits<int>::max()) / 60.0;

// The stream's default format drops trailing zeros, so 480 reads "480" where `std::to_string`
// would give "480.000000".
std::string pointText(float x, float y) {
    std::ostringstream s;
    s << x << ' ' << y;
    return s.str();
}

// Argument checks over one line's words, where `w[0]` is the command's name. Each check sets
// `error` and returns false on failure, so the parser can chain them with `||` and return. It
// holds references, so the words and the error string must outlive it.
struct Reader {
    const std::vector<std::string>& w;
    std::string& error;

    bool count(size_t least, size_t most, const char* usage) {
        // The name is not an argument. `w` must not be empty, or this unsigned subtraction would
        // wrap; the parser returns on a blank line before it makes a Reader.
        size_t given = w.size() - 1;
        if (given < least || given > most) {
            error = (given < least ? "too few arguments: " : "too many arguments: ") + std::string("usage: ") + usage;
            return false;
        }
        return true;
    }
    // Reads `w[at]` and `w[at + 1]` without a bounds check, so `count` has to pass first. The
    // edges belong to the screen: x 960 and y 640 are accepted.
    bool point(size_t at, float& x, float& y) {
        if (!number(w[at], x)) return fail("x '" + w[at] + "' is not a number");
        if (!number(w[at + 1], y)) return fail("y '" + w[at + 1] + "' is not a number");
        if (x < 0 || x > kDesignW) return fail("x " + w[at] + " is outside the screen (0 to 960)");
        if (y < 0 || y > kDesignH) return fail("y " + w[at + 1] + " is outside the screen (0 to 640)");
        return true;
    }
    bool fail(const std::string& what) {
        error = what;
        return false;
    }
    // A whole number of zero or more; `what` names it in the error ("frame count", "key code").
    template<class T>
    bool whole(const std::string& text, T& out, const std::string& what, T least = 0) {
        // `least` is meant to be 0 or 1, the two limits the message has words for. The type of
        // `out` sets the range, so the same text may be too large for an int and fine for an
        // int64_t.
        Whole read = integer(text, out);
        if (read == Whole::TooLarge) return fail(what + " '" + text + "' is too large");
        if (read == Whole::NotWhole || out < least)
            return fail(what + " '" + text + "' is not a whole number of " + (least == 0 ? "zero" : "one") +
                        " or more");
        return true;
    }
};
} // namespace

// `out` is emptied first and filled only at the very end, so a false return, like a blank line,
// leaves no command in it. The command's `line` stays 0 here; `parseScriptText` sets it.
bool parseScriptLine(const std::string& rawLine, std::optional<ScriptCommand>& out, std::string& error) {
    out.reset();
    // A '#' starts a comment wherever it stands, in echo text or a file name too: "echo a # b"
    // prints "a". Without one, `find` gives npos and `substr` keeps the whole line.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    // Files are read as bytes, so a CR LF line end leaves the CR here. The word split would skip
    // it, but the echo text is cut from `line` itself and would keep it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    Reader r{w, error};
    ScriptCommand c;
    const std::string& name = w[0];
    using Op = ScriptCommand::Op;

    if (name == "wait") {
        if (!r.count(1, 1, "wait SECONDS")) return false;
        if (!number(w[1], c.seconds) || c.seconds < 0)
            return r.fail("seconds '" + w[1] + "' is not a number of zero or more");
        // The limit is 2147483647 / 60, about 35791394.1 seconds, and the message shows it as
        // 35791394. Beyond it, the wait counted at 60 frames a second would not fit an int.
        if (c.seconds > kLongestWait)
            return r.fail("seconds '" + w[1] + "' is too long (at most " + std::to_string(int(kLongestWait)) + ")");
        c.op = Op::Wait;
    } else if (name == "frames") {
        if (!r.count(1, 1, "frames N")) return false;
        if (!r.whole(w[1], c.count, "frame count")) return false;
        c.op = Op::Frames;
    } else if (name == "down" || name == "move" || name == "up" || name == "cancel" || name == "tap") {
        std::string usage = name + " X Y";
        if (!r.count(2, 2, usage.c_str()) || !r.point(1, c.x1, c.y1)) return false;
        c.op = name == "down"     ? Op::Down
               : name == "move"   ? Op::Move
               : name == "up"     ? Op::Up
               : name == "cancel" ? Op::Cancel
                                  : Op::Tap;
    } else if (name == "drag") {
        if (!r.count(4, 5, "drag X1 Y1 X2 Y2 [MOVES]") || !r.point(1, c.x1, c.y1) || !r.point(3, c.x2, c.y2))
            return false;
        // Ten moves unless the line gives a number. A size of 6 below means the name, four
        // coordinates and MOVES; zero moves are refused.
        c.count = 10;
        if (w.size() == 6 && !r.whole(w[5], c.count, "moves", 1)) return false;
        c.op = Op::Drag;
    } else if (name == "key") {
        if (!r.count(1, 1, "key back|CODE")) return false;
        if (w[1] == "back") {
            // "key back" and "key 6" give the same command.
            c.count = 6;
        } else if (Whole read = integer(w[1], c.count); read == Whole::TooLarge) {
            return r.fail("key code '" + w[1] + "' is too large");
        } else if (read == Whole::NotWhole || c.count < 0) {
            return r.fail("key '" + w[1] + "' is neither 'back' nor a key code of zero or more");
        }
        c.op = Op::Key;
    } else if (name == "clock") {
        if (!r.count(1, 1, "clock SECONDS")) return false;
        // `c.clock` is an int64_t, so values past 2147483647 are accepted.
        if (!r.whole(w[1], c.clock, "clock")) return false;
        c.op = Op::Clock;
    } else if (name == "host") {
        if (!r.count(2, 2, "host interstitial ready|never|close")) return false;
        if (w[1] != "interstitial") return r.fail("unknown host stand-in '" + w[1] + "' (there is: interstitial)");
        if (w[2] == "ready")
            c.op = Op::InterstitialReady;
        else if (w[2] == "never")
            c.op = Op::InterstitialNever;
        else if (w[2] == "close")
            c.op = Op::InterstitialClose;
        else
            return r.fail("unknown interstitial behaviour '" + w[2] + "' (ready, never or close)");
    } else if (name == "hints") {
        if (!r.count(1, 1, "hints on|off")) return false;
        if (w[1] == "on")
            c.op = Op::HintsOn;
        else if (w[1] == "off")
            c.op = Op::HintsOff;
        else
            return r.fail("hints wants 'on' or 'off', not '" + w[1] + "'");
    } else if (name == "pause" || name == "resume") {
        if (!r.count(0, 0, name.c_str())) return false;
        c.op = name == "pause" ? Op::Pause : Op::Resume;
    } else if (name == "dump" || name == "shot") {
        std::string usage = name + (name == "dump" ? " FILE|-" : " FILE");
        if (!r.count(1, 1, usage.c_str())) return false;
        // Refused while parsing, so a script that asks for this fails before its first command
        // runs.
        if (name == "shot" && w[1] == "-") return r.fail("shot needs a file name, not '-'");
        c.op = name == "dump" ? Op::Dump : Op::Shot;
        // The path is a single word: one with a space in it is refused above as too many
        // arguments.
        c.text = w[1];
    } else if (name == "echo") {
        c.op = Op::Echo;
        // The text is cut from the line and not rebuilt from the words, which keeps its inner
        // spacing: "echo  a   b " gives "a   b". The first "echo" found is the command itself,
        // since it is the first word. With nothing after it, `start` becomes npos and the text is
        // empty.
        size_t start = line.find("echo") + 4;
        start = line.find_first_not_of(" \t", start);
        size_t end = line.find_last_not_of(" \t");
        c.text = start == std::string::npos ? "" : line.substr(start, end - start + 1);
    } else if (name == "quit") {
        if (!r.count(0, 0, "quit")) return false;
        c.op = Op::Quit;
    } else {
        return r.fail("unknown command '" + name + "'");
    }
    out = c;
    return true;
}

// The state changes only when the command is allowed. Tap and drag need the finger up but leave
// `down_` alone, because they lift it again themselves; commands that are no touch pass straight
// through.
bool FingerCheck::allows(const ScriptCommand& c, std::string& error) {
    using Op = ScriptCommand::Op;
    const bool puts = c.op == Op::Down || c.op == Op::Tap || c.op == Op::Drag;
    const bool needs = c.op == Op::Move || c.op == Op::Up || c.op == Op::Cancel;
    if (puts && down_) {
        error = "the finger is already down (at " + pointText(x_, y_) +
                (line_ ? ", line " + std::to_string(line_) : std::string()) + "); lift it with up or cancel first";
        return false;
    }
    if (needs && !down_) {
        error = "no finger is down; put one down with down X Y first";
        return false;
    }
    if (c.op == Op::Down) {
        down_ = true;
        x_ = c.x1, y_ = c.y1, line_ = c.line;
    } else if (c.op == Op::Move) {
        // A move updates the place but not `line_`, so the message above gives where the finger is
        // now and the line that put it down.
        x_ = c.x1, y_ = c.y1;
    } else if (c.op == Op::Up || c.op == Op::Cancel) {
        down_ = false;
    }
    return true;
}

// Stops at the first bad line and empties `out`, so a caller never gets the first half of a
// script.
bool parseScriptText(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    FingerCheck finger;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches the file as an editor
        // shows it.
        ++number;
        std::optional<ScriptCommand> command;
        std::string what;
        bool good = parseScriptLine(line, command, what);
        if (good && command) {
            // Set before the finger check, which remembers the line of a `down`.
            command->line = number;
            good = finger.allows(*command, what);
        }
        if (!good) {
            error = "script:" + std::to_string(number) + ": " + what;
            out.clear();
            return false;
        }
        if (command) out.push_back(*command);
    }
    return true;
}

bool parseScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    std::error_code ec;
    // Some systems open a folder as a stream and fail only on reading, so it is told apart first.
    // If the query itself fails it gives false, and opening the file below reports the trouble.
    if (std::filesystem::is_directory(pf::files::pathOf(path), ec)) {
        error = "script: cannot read '" + path + "': it is a folder";
        return false;
    }
    std::ifstream in(pf::files::pathOf(path), std::ios::binary);
    if (!in) {
        error = "script: cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    // A script is a few pages of commands; a device that never ends (/dev/zero) is refused, not read
    // until memory runs out.
    constexpr size_t MAX_SCRIPT_BYTES = 16u << 20;
    std::string text;
    char chunk[65536];
    // The last, partly filled chunk makes `read` report failure, so `gcount` keeps the loop going
    // once more: 70000 bytes come as 65536, then 4464, and the next read gets nothing and ends it.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        // Checked after each append, so the text can pass the limit by at most one chunk. Exactly
        // 16777216 bytes are still accepted.
        if (text.size() > MAX_SCRIPT_BYTES) {
            error = "script: cannot read '" + path + "': it is larger than " + std::to_string(MAX_SCRIPT_BYTES >> 20) +
                    " MB";
            return false;
        }
    }
    if (in.bad()) {
        error = "script: cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    return parseScriptText(text, out, error);
}

} // namespace host
