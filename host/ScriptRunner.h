// Automation: carrying out one script command against the running game.
#pragma once
#include <ostream>
#include <string>

#include "ScriptParser.h"
#include "StandIns.h"
#include "base/Geometry.h"
#include "core/Director.h"

namespace host {

// What a script drives: the host program, or a test's stand-in for it.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // One frame of exactly 1/60 s.
    virtual void frame() = 0;
    // One touch event at a design point, routed as the player's finger would be.
    virtual void touch(pf::InputKind kind, pf::Vec2 at) = 0;
    virtual void keyReleased(int keyCode) = 0;
    virtual void setCardMode(StandIns::CardMode mode) = 0;
    virtual bool closeCard(std::string& error) = 0;
    // The current frame as a 960 x 640 PNG.
    virtual bool shot(const std::string& path, std::string& error) = 0;
};

class ScriptRunner {
public:
    enum class Outcome { Done, Failed, Quit };
    // `out` receives `echo` text and `dump -`.
    ScriptRunner(ScriptTarget& target, std::ostream& out) : target_(target), out_(out) {}
    // Carries out the command; Failed with `error` saying what went wrong (a touch that does not fit
    // where the finger is does nothing).
    Outcome run(const ScriptCommand& command, std::string& error);

private:
    void frames(int count);
    ScriptTarget& target_;
    std::ostream& out_;
    FingerCheck finger_;
};

} // namespace host
