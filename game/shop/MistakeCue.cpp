// The mistake cue: one sound and one shake per rejected cone; a short note of the coins a purchase lacks.
#include "shop/MistakeCue.h"

#include <string>

#include "actions/Action.h"
#include "actions/ActionInterval.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "common/AssistOptions.h"
#include "common/Sounds.h"

namespace mistake_cue {

namespace {
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float NOTE_SIZE = 18;
constexpr int SHAKE_TAG = 4401;
const pf::Color4B NOTE_TEXT{200, 40, 60, 255};

// Once left, once right, back where it stood; a shake already running starts again from its place.
void shake(pf::Node* node) {
    if (node->getActionByTag(SHAKE_TAG)) node->stopActionByTag(SHAKE_TAG);
    const float step = SHAKE_SECONDS / 4;
    pf::Action* shaking = pf::Sequence::create(pf::RotateTo::create(step, -8), pf::RotateTo::create(step * 2, 8),
                                               pf::RotateTo::create(step, 0));
    shaking->setTag(SHAKE_TAG);
    node->setRotation(0);
    node->runAction(shaking);
}
} // namespace

void coneRejected(pf::Node* bubble) {
    if (!assist::isOn(assist::Option::MistakeCue) || !bubble) return;
    playEffect(NOT_THIS_ONE);
    shake(bubble);
}

void notEnoughCoins(pf::Node* thing, int missing) {
    if (!assist::isOn(assist::Option::MistakeCue) || !thing || missing <= 0) return;
    playEffect(NOT_THIS_ONE);
    shake(thing);
    if (pf::Node* old = thing->getChildByName(NOTE_NAME)) old->removeFromParent();
    const std::string words = std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
    pf::Label* note = pf::Label::createWithTTF(words, FONT, NOTE_SIZE);
    if (!note) return;
    note->setName(NOTE_NAME);
    note->setTextColor(NOTE_TEXT);
    const pf::Size& size = thing->getContentSize();
    note->setPosition(size.width / 2, size.height + NOTE_SIZE / 2 + 2);
    thing->addChild(note, 5);
    note->runAction(pf::Sequence::create(pf::DelayTime::create(NOTE_SECONDS), pf::RemoveSelf::create()));
}

} // namespace mistake_cue
