// Automation scripts: one command a line, read and checked before anything runs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Op {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        Drag,
        Key,
        Clock,
        InterstitialReady,
        InterstitialNever,
        InterstitialClose,
        HintsOn,
        HintsOff,
        Pause,
        Resume,
        Dump,
        Shot,
        Echo,
        Quit
    };
    Op op = Op::Quit;
    double seconds = 0; // wait
    int count = 0;      // frames; drag moves; key code
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int64_t clock = 0; // clock
    std::string text;  // dump/shot path ("-" for standard output), echo text
    int line = 0;      // where it was written (1-based)
};

// The script's one finger: `down`, `tap` and `drag` put it on the screen, so it must be up; `move`,
// `up` and `cancel` need it down. `allows` checks a command against where the finger is, and follows it.
class FingerCheck {
public:
    bool allows(const ScriptCommand& command, std::string& error);

private:
    bool down_ = false;
    float x_ = 0, y_ = 0;
    int line_ = 0;
};

// One line: a command, or nothing for a blank or comment line. False, with `error` saying what is
// wrong with the line, when it cannot be read.
bool parseScriptLine(const std::string& line, std::optional<ScriptCommand>& out, std::string& error);
// A whole script, each touch also checked against the finger's place; false with
// `error` = "script:LINE: what is wrong" (or why the file cannot be read).
bool parseScriptText(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
bool parseScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

} // namespace host
