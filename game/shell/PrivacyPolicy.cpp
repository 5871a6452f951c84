// The privacy notice: two sprite buttons hit-tested by the scene's own touch.
#include "shell/PrivacyPolicy.h"

#include "core/Director.h"
#include "core/Transition.h"
#include "scene/Sprite.h"
#include "services/OpenUrl.h"
#include "common/DumpHelpers.h"
#include "common/HostCalls.h"
#include "shell/MainScene.h"
#include "common/PageAddresses.h"
#include "common/SceneSetup.h"

// Shows the notice picture with two sprites serving as buttons and waits for a finger. init places
// them and registers the touches; onTouchBegan then does all the deciding, while move, end and
// cancel do nothing. OK replaces the scene with the title screen, the other button opens the
// policy page and leaves this scene in place. No choice is stored here.
pf::Scene* PrivacyPolicy::createScene() { return sceneHolding<PrivacyPolicy>(); }

PrivacyPolicy* PrivacyPolicy::create() { return pf::createAutoreleased<PrivacyPolicy>(); }

bool PrivacyPolicy::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();
    listenForTouches(this);

    // The banner is asked away for the notice; MainScene::init asks for it again after OK.
    activity::hideAddBanner();

    background = pf::Sprite::create("Privacy_Policy/privacy.png");
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background, 0);

    okButton = pf::Sprite::create("Privacy_Policy/ok_button.png");
    okButton->setPosition(334.04272f, 201.1954f);
    // The scale also enlarges the box tested in onTouchBegan: a picture 100 points wide would take
    // touches over 150 points.
    okButton->setScale(1.5f);
    addChild(okButton, 0);

    privacyButton = pf::Sprite::create("Privacy_Policy/privacy_button.png");
    privacyButton->setPosition(630.1754f, 201.1954f);
    privacyButton->setScale(1.5f);
    addChild(privacyButton, 0);

    setKeyboardEnabled(true);
    return true;
}

// The buttons act as the finger goes down, not on release. The touch is brought into the layer's
// coordinates first, because the buttons are its children and their bounding boxes are measured
// there. OK is tested first and so wins any point that both boxes hold.
bool PrivacyPolicy::onTouchBegan(pf::Touch* touch, pf::Event* event) {
    (void)event;
    pf::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (okButton->getBoundingBox().containsPoint(point) && okButton->isVisible()) {
        pf::Director::getInstance()->replaceScene(pf::TransitionCrossFade::create(0.2f, MainScene::createScene()));
    } else if (privacyButton->getBoundingBox().containsPoint(point) && privacyButton->isVisible()) {
        pf::openUrl(pages::PRIVACY_POLICY);
    }
    return true;
}

void PrivacyPolicy::onTouchMoved(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void PrivacyPolicy::onTouchEnded(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void PrivacyPolicy::onTouchCancelled(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void PrivacyPolicy::onKeyReleased(int keyCode) { activity::keyReleased(keyCode); }

namespace {
template<auto Member>
constexpr auto FIELD = &dumpMember<PrivacyPolicy, Member>;

// The fields of the dump, in the order of the scene's documents.
constexpr DumpRow<PrivacyPolicy> DUMP_ROWS[] = {
    {"background", FIELD<&PrivacyPolicy::background>},
    {"okButton", FIELD<&PrivacyPolicy::okButton>},
    {"privacyButton", FIELD<&PrivacyPolicy::privacyButton>},
    {"visibleSize", FIELD<&PrivacyPolicy::visibleSize>},
};
} // namespace

// Lists the same two sprites that onTouchBegan tests; a new button has to be added in both places.
void PrivacyPolicy::listControls(std::vector<pf::Rect>& out) const {
    touch_targets::addControl(out, okButton);
    touch_targets::addControl(out, privacyButton);
}

void PrivacyPolicy::dumpFields(pf::DumpFields& fields) const { dumpRows(fields, *this, DUMP_ROWS); }
