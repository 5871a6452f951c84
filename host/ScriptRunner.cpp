// Automation: each command as touches, keys and frames, and the dump, shot, clock and echo commands.
#include "ScriptRunner.h"

#include <cmath>

#include "Dump.h"
#include "OutputFile.h"
#include "services/Clock.h"

namespace host {

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) target_.frame();
}

ScriptRunner::Outcome ScriptRunner::run(const ScriptCommand& c, std::string& error) {
    using Op = ScriptCommand::Op;
    using pf::InputKind;
    if (!finger_.allows(c, error)) return Outcome::Failed;
    switch (c.op) {
    case Op::Wait: frames(int(std::lround(c.seconds * 60.0))); break;
    case Op::Frames: frames(c.count); break;
    case Op::Down:
        target_.touch(InputKind::TouchBegan, {c.x1, c.y1});
        frames(1);
        break;
    case Op::Move:
        target_.touch(InputKind::TouchMoved, {c.x1, c.y1});
        frames(1);
        break;
    case Op::Up:
        target_.touch(InputKind::TouchEnded, {c.x1, c.y1});
        frames(1);
        break;
    case Op::Cancel:
        target_.touch(InputKind::TouchCancelled, {c.x1, c.y1});
        frames(1);
        break;
    case Op::Tap:
        target_.touch(InputKind::TouchBegan, {c.x1, c.y1});
        frames(1);
        target_.touch(InputKind::TouchEnded, {c.x1, c.y1});
        frames(1);
        break;
    case Op::Drag: {
        target_.touch(InputKind::TouchBegan, {c.x1, c.y1});
        frames(1);
        for (int i = 1; i <= c.count; ++i) {
            float t = float(i) / float(c.count);
            target_.touch(InputKind::TouchMoved, {c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t});
            frames(1);
        }
        target_.touch(InputKind::TouchEnded, {c.x2, c.y2});
        frames(1);
        break;
    }
    case Op::Key:
        target_.keyReleased(c.count);
        frames(1);
        break;
    case Op::Clock: pf::clock::setFixed(c.clock); break;
    case Op::InterstitialReady: target_.setCardMode(StandIns::CardMode::Ready); break;
    case Op::InterstitialNever: target_.setCardMode(StandIns::CardMode::Never); break;
    case Op::InterstitialClose:
        if (!target_.closeCard(error)) return Outcome::Failed;
        break;
    case Op::Dump: {
        std::string json = dumpState();
        if (c.text == "-") {
            out_ << json << '\n';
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
    case Op::Quit: return Outcome::Quit;
    }
    return Outcome::Done;
}

} // namespace host
