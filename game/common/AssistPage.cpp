// The Assist page: each option's label and line, its switch or the game speeds, stored when tapped.
#include "common/AssistPage.h"

#include <string>

#include "base/DumpFields.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "common/Sounds.h"
#include "common/TouchTargets.h"

namespace {
// Lays out one row per assist option and makes its pictures follow what assist::value() returns.
// init() builds the rows; a tap is matched against the controls, handed to assist::choose() and
// drawn by showValues(). The page keeps no option values of its own, so a change made elsewhere
// appears only when showValues() next runs. The game speed's row has four buttons in place of a
// switch, which leaves its slot in switches null.
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float LABEL_FONT = 24, LINE_FONT = 17, SPEED_FONT = 18;
const pf::Color4B LABEL_TEXT{90, 51, 38, 255};
const pf::Color4B LINE_TEXT{120, 84, 70, 255};
const pf::Color4B SPEED_TEXT{255, 255, 255, 255};
const pf::Color4B SPEED_TEXT_UNCHOSEN{30, 110, 104, 255};

// The anchor makes x the left edge and y the middle of the line. When no label can be made this
// returns null, and the row goes without that text.
pf::Label* text(pf::Node* parent, const std::string& words, float size, const pf::Color4B& colour, float x, float y) {
    pf::Label* label = pf::Label::createWithTTF(words, FONT, size);
    if (!label) return nullptr;
    label->setAnchorPoint(pf::Vec2(0, 0.5f));
    label->setPosition(x, y);
    label->setTextColor(colour);
    parent->addChild(label);
    return label;
}

// The bounding box is in the parent's coordinates, so the point must be too. A null node counts as
// a miss, which covers the game speed's empty switch slot.
bool hit(const pf::Node* node, const pf::Vec2& point) {
    return node && node->isVisible() && node->getBoundingBox().containsPoint(point);
}
} // namespace

AssistPage* AssistPage::create() {
    auto* page = new AssistPage();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool AssistPage::init() {
    if (!pf::Node::init()) return false;
    for (const assist::OptionInfo& o : assist::OPTIONS) {
        // Rows go down from 496 by 66 in enum order, so the last option, number 6, sits at 100.
        const float y = FIRST_ROW_Y - ROW_STEP * float(int(o.option));
        text(this, o.label, LABEL_FONT, LABEL_TEXT, TEXT_X, y + 13);
        text(this, o.line, LINE_FONT, LINE_TEXT, TEXT_X, y - 15);
        if (o.option == assist::Option::GameSpeed) {
            for (size_t i = 0; i < speeds.size(); ++i) {
                pf::Sprite* speed = pf::Sprite::create("setting btns/page/choice.png");
                speed->setPosition(FIRST_SPEED_X + SPEED_STEP * float(i), y);
                addChild(speed);
                const std::string words = std::to_string(assist::GAME_SPEEDS[i]) + "%";
                if (pf::Label* label = pf::Label::createWithTTF(words, FONT, SPEED_FONT)) {
                    // showValues() finds the label again by this name to recolour it.
                    label->setName("percent");
                    label->setPosition(speed->getContentSize().width / 2, speed->getContentSize().height / 2 + 2);
                    speed->addChild(label);
                }
                speeds[i] = speed;
            }
        } else {
            pf::Sprite* toggle = pf::Sprite::create("setting btns/page/off.png");
            toggle->setPosition(SWITCH_X, y);
            addChild(toggle);
            switches[size_t(o.option)] = toggle;
        }
    }
    // The off and unchosen pictures set above are only a start. This call replaces them with the
    // real state, and it needs all the speed buttons in place.
    showValues();
    return true;
}

void AssistPage::showValues() {
    for (const assist::OptionInfo& o : assist::OPTIONS)
        if (pf::Sprite* toggle = switches[size_t(o.option)])
            toggle->setTexture(assist::isOn(o.option) ? "setting btns/page/on.png" : "setting btns/page/off.png");
    const int speed = assist::value(assist::Option::GameSpeed);
    for (size_t i = 0; i < speeds.size(); ++i) {
        // Exactly one button matches, since assist lets no speed outside GAME_SPEEDS through.
        const bool chosen = assist::GAME_SPEEDS[i] == speed;
        speeds[i]->setTexture(chosen ? "setting btns/page/choice-chosen.png" : "setting btns/page/choice.png");
        if (auto* label = static_cast<pf::Label*>(speeds[i]->getChildByName("percent")))
            label->setTextColor(chosen ? SPEED_TEXT : SPEED_TEXT_UNCHOSEN);
    }
}

void AssistPage::tapped(const pf::Vec2& point) {
    const pf::Vec2 inPage = convertToNodeSpace(point);
    for (const assist::OptionInfo& o : assist::OPTIONS) {
        if (!hit(switches[size_t(o.option)], inPage)) continue;
        playClick();
        // The flip starts from the value shown, not the stored one: an option switched on for this
        // run alone is stored as off when tapped.
        assist::choose(o.option, assist::isOn(o.option) ? 0 : 1);
        showValues();
        return;
    }
    for (size_t i = 0; i < speeds.size(); ++i) {
        if (!hit(speeds[i], inPage)) continue;
        playClick();
        assist::choose(assist::Option::GameSpeed, assist::GAME_SPEEDS[i]);
        showValues();
        return;
    }
}

void AssistPage::listControls(std::vector<pf::Rect>& out) const {
    for (const pf::Sprite* toggle : switches) touch_targets::addControl(out, toggle);
    for (const pf::Sprite* speed : speeds) touch_targets::addControl(out, speed);
}

void AssistPage::dumpFields(pf::DumpFields& fields) const {
    for (const assist::OptionInfo& o : assist::OPTIONS) {
        // The speed goes out as its percentage and the others as flags, with this run's settings
        // included.
        if (o.option == assist::Option::GameSpeed)
            fields.set(o.name, assist::value(o.option));
        else
            fields.set(o.name, assist::isOn(o.option));
    }
}
