// Automation scripts: one command a line, read and checked before anything runs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Op {
        Wait, Frames, Down, Move, Up, Cancel, Tap, Drag, Key, Clock,
        InterstitialReady, InterstitialNever, InterstitialClose, Dump, Shot, Echo, Quit
    };
    Op op = Op::Quit;
    float seconds = 0;            // wait
    int count = 0;                // frames; drag moves; key code
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int64_t clock = 0;            // clock
    std::string text;             // dump/shot path ("-" for standard output), echo text
    int line = 0;                 // where it was written (1-based)
};

// One line: a command, or nothing for a blank or comment line. False, with `error` saying what is
// wrong with the line, when it cannot be read.
bool parseScriptLine(const std::string& line, std::optional<ScriptCommand>& out, std::string& error);
// A whole script; false with `error` = "script:LINE: what is wrong" (or why the file cannot be read).
bool parseScriptText(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
bool parseScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

} // namespace host
