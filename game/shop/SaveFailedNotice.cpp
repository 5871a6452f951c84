// The notice of a purchase that could not be saved: one line on the window, faded out after a while.
#include "shop/SaveFailedNotice.h"

#include "actions/ActionInterval.h"
#include "scene/Label.h"

namespace {
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float FONT_SIZE = 20;
constexpr float FOOT_Y = 26;
constexpr float SHOWN_SECONDS = 3.0f, FADE_SECONDS = 0.5f;
constexpr int NOTICE_Z = 30;
constexpr int NOTICE_TAG = 0x5afe;
constexpr pf::Color3B NOTICE_RED{200, 30, 40};
} // namespace

void showSaveFailed(pf::Node* window) {
    if (!window) return;
    auto* notice = static_cast<pf::Label*>(window->getChildByName(SAVE_FAILED_NAME));
    if (!notice) {
        notice =
            pf::Label::createWithTTF(SAVE_FAILED_TEXT, FONT, FONT_SIZE, pf::Size::ZERO, pf::TextHAlignment::CENTER);
        if (!notice) return;
        notice->setName(SAVE_FAILED_NAME);
        notice->setColor(NOTICE_RED);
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
