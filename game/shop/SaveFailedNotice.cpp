// The notice of a purchase that could not be saved: one line on a pill along the window's foot,
// faded out after a while.
#include "shop/SaveFailedNotice.h"

#include "actions/ActionInterval.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {
constexpr const char* FONT = "fonts/arial.ttf";
constexpr const char* PILL = "setting btns/page/button.png";
constexpr float FONT_SIZE = 20;
constexpr float FOOT_Y = 30, PILL_MARGIN = 44;
constexpr float SHOWN_SECONDS = 3.0f, FADE_SECONDS = 0.5f;
constexpr int NOTICE_Z = 30;
constexpr int NOTICE_TAG = 0x5afe;
} // namespace

void showSaveFailed(pf::Node* window) {
    if (!window) return;
    auto* notice = static_cast<pf::Sprite*>(window->getChildByName(SAVE_FAILED_NAME));
    if (!notice) {
        notice = pf::Sprite::create(PILL);
        pf::Label* text =
            pf::Label::createWithTTF(SAVE_FAILED_TEXT, FONT, FONT_SIZE, pf::Size::ZERO, pf::TextHAlignment::CENTER);
        if (!notice || !text) return;
        notice->setName(SAVE_FAILED_NAME);
        notice->setCascadeOpacityEnabled(true);
        // The pill stretched along the line, the line upright on it.
        const pf::Size pill = notice->getContentSize();
        const float stretch = (text->getContentSize().width + PILL_MARGIN) / pill.width;
        notice->setScaleX(stretch);
        text->setScaleX(1 / stretch);
        text->setPosition(pill.width / 2, pill.height / 2 + 2);
        notice->addChild(text);
        window->addChild(notice, NOTICE_Z);
    }
    notice->setPosition(window->getContentSize().width / 2, FOOT_Y);
    notice->stopActionByTag(NOTICE_TAG);
    notice->setVisible(true);
    notice->setOpacity(255);
    pf::Action* fade = pf::Sequence::create(pf::DelayTime::create(SHOWN_SECONDS), pf::FadeOut::create(FADE_SECONDS));
    fade->setTag(NOTICE_TAG);
    notice->runAction(fade);
}
