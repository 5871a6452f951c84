// The looping motions of the menu-like scenes.
#include "common/MenuAnimations.h"

#include "actions/ActionInterval.h"
#include "scene/Sprite.h"
#include "common/AssistOptions.h"

namespace {
// Builds endless actions out of short sequences, each ending where the next round can begin. The
// cloud and bubble functions place and run their motion on a sprite, while the pulse, spin and
// sway functions return an action for the caller to run. Calm motion is read once, when one of
// those three is built, so a later change of the option doesn't reach an action already running.
struct CloudPass {
    float startX = 0, leadWait = 0, seconds = 0, endX = 0, tailWait = 0;
};
constexpr CloudPass CLOUDS[3] = {
    {1052.7136f, 0, 65, -92.95349f, 2},
    {1149.8652f, 7, 80, -92.95349f, 4},
    {1079.3403f, 13, 85, -74.24271f, 4},
};
}

void driftCloud(pf::Sprite* cloud, int which, float screenTop) {
    // `which` counts from 1 and must be 1 to 3, as nothing checks it before the table is indexed.
    const CloudPass& pass = CLOUDS[which - 1];
    pf::Vec2 start(pass.startX, screenTop - cloud->getContentSize().height / 2);
    cloud->setPosition(start);
    pf::ActionInterval* round;
    pf::MoveTo* drift = pf::MoveTo::create(pass.seconds, pf::Vec2(pass.endX, start.y));
    // A move of zero seconds is a jump, so the cloud returns to its start without a visible flight
    // back.
    pf::MoveTo* back = pf::MoveTo::create(0, start);
    if (which == 1) {
        round = pf::Sequence::create(drift, pf::DelayTime::create(pass.tailWait), pf::DelayTime::create(0), back);
    } else {
        // The waits are part of the repeated round: cloud 2 takes 7 + 80 + 4 = 91 seconds for each
        // pass.
        round = pf::Sequence::create(pf::DelayTime::create(pass.leadWait), drift, pf::DelayTime::create(pass.tailWait),
                                     back);
    }
    cloud->runAction(pf::RepeatForever::create(round));
}

void riseBubble(pf::Sprite* bubble, float screenTop) {
    pf::Vec2 start = bubble->getPosition();
    pf::Vec2 top(start.x, screenTop + bubble->getContentSize().height);
    bubble->runAction(
        pf::RepeatForever::create(pf::Sequence::create(pf::MoveTo::create(10, top), pf::MoveTo::create(0, start))));
}

bool calmMotion() { return assist::isOn(assist::Option::CalmMotion); }

pf::Action* pulseForever() { return pulseForever(0.9f); }

pf::Action* pulseForever(float smallest) {
    // With calm motion both halves scale to 1.0, so the action still runs its one-second round.
    const float to = calmMotion() ? 1.0f : smallest;
    return pf::RepeatForever::create(
        pf::Sequence::create(pf::ScaleTo::create(0.5f, 1.0f), pf::ScaleTo::create(0.5f, to)));
}

pf::Action* spinForever(float seconds, float degrees) {
    return pf::RepeatForever::create(pf::RotateBy::create(seconds, calmMotion() ? 0.0f : degrees));
}

pf::Action* swayForever(float seconds, float one, float other) {
    if (calmMotion()) one = other = 0;
    return pf::RepeatForever::create(
        pf::Sequence::create(pf::RotateTo::create(seconds, one), pf::RotateTo::create(seconds, other)));
}
