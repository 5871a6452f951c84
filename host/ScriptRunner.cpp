// Automation: each command as touches, keys and frames, and the dump, shot, clock and echo commands.
#include "ScriptRunner.h"

#include "Dump.h"
#include "OutputFile.h"
#include "common/PauseSwitch.h"
#include "levels/FirstPlay.h"
#include "services/Clock.h"

namespace host {

// Carries out one command at a time, with `finger_` kept between calls. The order of touches is
// thus checked here as well, for commands that did not come through `parseScriptText`.
ScriptRunner::Outcome ScriptRunner::run(const ScriptCommand& c, std::string& error) {
    using Op = ScriptCommand::Op;
    using pf::InputKind;
    // `allows` also moves the finger's state on, so it must be called exactly once for each
    // command, before the touch is sent.
    if (!finger_.allows(c, error)) return Outcome::Failed;
    switch (c.op) {
    case Op::Wait: driver_.wait(c.seconds); break;
    case Op::Frames: driver_.frames(c.count); break;
    case Op::Down: driver_.touch(InputKind::TouchBegan, {c.x1, c.y1}); break;
    case Op::Move: driver_.touch(InputKind::TouchMoved, {c.x1, c.y1}); break;
    case Op::Up: driver_.touch(InputKind::TouchEnded, {c.x1, c.y1}); break;
    case Op::Cancel: driver_.touch(InputKind::TouchCancelled, {c.x1, c.y1}); break;
    case Op::Tap: driver_.tap({c.x1, c.y1}); break;
    case Op::Drag: driver_.drag({c.x1, c.y1}, {c.x2, c.y2}, c.count); break;
    case Op::Key: driver_.keyRelease(c.count); break;
    case Op::Clock: pf::clock::setFixed(c.clock); break;
    case Op::InterstitialReady: target_.setCardMode(StandIns::CardMode::Ready); break;
    case Op::InterstitialNever: target_.setCardMode(StandIns::CardMode::Never); break;
    case Op::InterstitialClose:
        if (!target_.closeCard(error)) return Outcome::Failed;
        break;
    case Op::HintsOn: first_play::setGuidanceOn(true); break;
    case Op::HintsOff: first_play::setGuidanceOn(false); break;
    case Op::Pause:
    case Op::Resume:
        // Both switches answer false when they could not act, and no frame is run then.
        if (!(c.op == Op::Pause ? pause_switch::pause() : pause_switch::resume())) {
            error = "no level is being played";
            return Outcome::Failed;
        }
        // One frame runs after the switch, so a `dump` or `shot` on the next line sees the game a
        // frame later.
        driver_.frames(1);
        break;
    case Op::Dump: {
        std::string json = dumpState();
        if (c.text == "-") {
            out_ << json << '\n';
            // Flushed so that a program reading the output through a pipe gets the answer without
            // waiting for the buffer to fill.
            out_.flush();
        } else if (!writeWholeFile(c.text, json + '\n', error)) {
            return Outcome::Failed; // what happened since the previous dump waits for the next one
        }
        forgetSinceDump();
        break;
    }
    case Op::Shot:
        if (!target_.shot(c.text, error)) return Outcome::Failed;
        break;
    case Op::Echo:
        out_ << c.text << '\n';
        out_.flush();
        break;
    // The runner ends nothing itself; its caller has to stop on this outcome.
    case Op::Quit: return Outcome::Quit;
    }
    return Outcome::Done;
}

} // namespace host
