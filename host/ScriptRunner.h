// Automation: carrying out one script command against the running game.
#pragma once
#include <ostream>
#include <string>

#include "ScriptParser.h"
#include "StandIns.h"
#include "core/InputDriver.h"

namespace host {

// What a script drives: the host program, or a test's stand-in for it. Its touches are routed as
// the player's finger would be.
class ScriptTarget : public pf::InputTarget {
public:
    virtual void setCardMode(StandIns::CardMode mode) = 0;
    virtual bool closeCard(std::string& error) = 0;
    // The current frame as a 960 x 640 PNG.
    virtual bool shot(const std::string& path, std::string& error) = 0;
};

class ScriptRunner {
public:
    enum class Outcome { Done, Failed, Quit };
    // `out` receives `echo` text and `dump -`.
    ScriptRunner(ScriptTarget& target, std::ostream& out) : target_(target), driver_(target), out_(out) {}
    // Carries out the command; Failed with `error` saying what went wrong (a touch that does not fit
    // where the finger is does nothing).
    Outcome run(const ScriptCommand& command, std::string& error);

private:
    ScriptTarget& target_;
    pf::InputDriver driver_;
    std::ostream& out_;
    FingerCheck finger_;
};

} // namespace host
