// The title screen: the girl who glances and blinks, kite, clouds, rays, bubbles, wobbling title, three buttons.
#include "shell/MainScene.h"

#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/Transition.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "services/AudioEngine.h"
#include "services/OpenUrl.h"
#include "common/DumpHelpers.h"
#include "common/HostCalls.h"
#include "shell/LoadingScene.h"
#include "common/MenuAnimations.h"
#include "common/PageAddresses.h"
#include "common/SceneSetup.h"
#include "common/Sounds.h"

namespace {
// Out to `to` in 0.3 s, wait 0.3 s, back in 0.3 s, wait 2 s, without end.
pf::Action* glance(const pf::Vec2& from, const pf::Vec2& to) {
    // Both moves have absolute targets, so the picture comes back to exactly the from point and
    // does not drift over the repeats. The node should already stand at from, or its first trip
    // starts elsewhere. One round takes 0.3 + 0.3 + 0.3 + 2 = 2.9 s.
    return pf::RepeatForever::create(pf::Sequence::create(pf::MoveTo::create(0.3f, to), pf::DelayTime::create(0.3f),
                                                          pf::MoveTo::create(0.3f, from), pf::DelayTime::create(2)));
}

pf::Sprite* placed(const char* picture, float x, float y) {
    pf::Sprite* sprite = pf::Sprite::create(picture);
    sprite->setPosition(x, y);
    return sprite;
}
}

// The settings overlay stands at the top left; its link opens the maker's store page.
MainScene::MainScene() : MenuScene({{57.799377f, 521.4468f}, 0, pages::MAKER_STORE_PAGE}) {}

pf::Scene* MainScene::createScene() { return sceneHolding<MainScene>(); }

MainScene* MainScene::create() { return pf::createAutoreleased<MainScene>(); }

bool MainScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();
    listenForTouches(this);

    activity::showAddBanner();
    setKeyboardEnabled(true);
    playMusic("sound/sound/best_friends.mp3", true);

    buildPicture();
    buildMenu();
    buildBubbles();
    settingsOverlay().build();
    return true;
}

void MainScene::buildPicture() {
    const float top = visibleSize.height, right = visibleSize.width;
    background = placed("main Scene/bg.png", right / 2, top / 2);
    addChild(background, 0);
    sky = placed("main Scene/sky.png", right / 2, top / 2);
    // The sky goes in first among the nodes at order -1, so the clouds, kite, raise and later the
    // bubbles are drawn over it, yet all of them behind the background picture at 0.
    addChild(sky, -1);

    cloud1 = pf::Sprite::create("main Scene/cloud.png");
    cloud2 = pf::Sprite::create("main Scene/cloud.png");
    cloud3 = pf::Sprite::create("main Scene/cloud.png");
    pf::Sprite* clouds[3] = {cloud1, cloud2, cloud3};
    for (int i = 0; i < 3; ++i) {
        driftCloud(clouds[i], i + 1, top);
        addChild(clouds[i], -1);
    }

    kite = placed("main Scene/kite.png", 550.02563f, 453.78003f);
    addChild(kite, -1);
    kite->runAction(glance(kite->getPosition(), {559.3061f, 476.7423f}));

    raise = placed("main Scene/raise.png", 668.1412f, 300.03278f);
    addChild(raise, -1);
    raise->runAction(spinForever(0.5f, 10));

    girl = pf::Sprite::create("main Scene/girl.png");
    const pf::Size girlSize = girl->getContentSize();
    // Half the picture's own size in from the right edge and up from the bottom sets her flush in
    // the corner: on a 960 wide view, a picture 400 wide would have its centre at x = 760.
    girl->setPosition(right - girlSize.width / 2, girlSize.height / 2);
    addChild(girl, 0);

    // The eye parts are the girl's children, so their positions are in her picture's coordinates
    // and follow her. Order -1 puts eyeBall and lense behind her picture, while closeEyes at 0
    // lies in front and covers them when shown.
    eyeBall = placed("main Scene/eyeBall.png", 259.01065f, 365.4152f);
    girl->addChild(eyeBall, -1);
    lense = placed("main Scene/lense.png", 259.01065f, 363.41833f);
    girl->addChild(lense, -1);
    lense->runAction(glance(lense->getPosition(), {263.2291f, 363.41833f}));
    closeEyes = placed("main Scene/closeEyes.png", 259.0106f, 373.40207f);
    girl->addChild(closeEyes, 0);
    // Shut eyes hidden for 3 s, shown for 0.4 s: a blink every 3.4 s.
    closeEyes->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::FadeOut::create(0), pf::DelayTime::create(3), pf::FadeIn::create(0), pf::DelayTime::create(0.4f))));

    pf::Sprite* title = placed("main Scene/text.png", 283.51895f, 419.71756f);
    addChild(title, 0);
    title->runAction(swayForever(0.5f, 2, -1));
}

void MainScene::buildMenu() {
    // Builds one button: the item, an icon as its child, and a pulse on each. The icon's position
    // is in the button's coordinates, and as a child it follows the button's pulse on top of its
    // own. The callback captures this, so it may run only while the scene lives; the sender tells
    // btnCallBack which button it was.
    auto item = [this](const char* normal, const char* selected, const pf::Vec2& position, const char* icon,
                       const pf::Vec2& iconPosition) {
        auto* made = pf::MenuItemImage::create(normal, selected, [this](pf::Ref* sender) { btnCallBack(sender); });
        made->setPosition(position);
        pf::Sprite* iconSprite = pf::Sprite::create(icon);
        iconSprite->setPosition(iconPosition);
        made->addChild(iconSprite, 0);
        made->runAction(pulseForever());
        iconSprite->runAction(pulseForever());
        return made;
    };
    playItem = item("main Scene/play/1.png", "main Scene/play/2.png", {438.7152f, 109.83574f},
                    "main Scene/play/play.png", {47.654175f, 42.973724f});
    // More games uses the same button pictures as rate us; only the icon sets them apart.
    moreGamesItem = item("main Scene/rateUs/1.png", "main Scene/rateUs/2.png", {477.5246f, 37.953857f},
                         "main Scene/moreGames/More-Games.png", {36.686188f, 37.98198f});
    rateUsItem = item("main Scene/rateUs/1.png", "main Scene/rateUs/2.png", {396.53107f, 37.953827f},
                      "main Scene/rateUs/rateUs.png", {41.340485f, 38.93599f});
    menu = pf::Menu::create(playItem, rateUsItem, moreGamesItem);
    // With the menu at the origin, the item positions above are scene coordinates; moving the menu
    // would shift all three buttons.
    menu->setPosition(0, 0);
    addChild(menu, 10);
}

void MainScene::buildBubbles() {
    bubble1 = placed("main Scene/bubble1.png", 760.94635f, 159.2644f);
    bubble2 = placed("main Scene/bubble2.png", 542.43256f, 334.97543f);
    bubble3 = placed("main Scene/bubble3.png", 434.44116f, 370.91635f);
    for (pf::Sprite* bubble : {bubble1, bubble2, bubble3}) {
        addChild(bubble, -1);
        riseBubble(bubble, visibleSize.height);
    }
}

// Tells the buttons apart by comparing the sender with the pointers buildMenu stored. A sender
// that matches none of them does nothing, not even the click.
void MainScene::btnCallBack(pf::Ref* item) {
    if (item == playItem) {
        playClick();
        // The route is static and may still hold the value of an earlier visit, such as
        // TO_GAME_OVER, so it is set before the loading scene starts.
        LoadingScene::sceneNum = LoadingScene::TO_LEVEL_SELECTION;
        pf::Director::getInstance()->replaceScene(pf::TransitionCrossFade::create(0, LoadingScene::createScene()));
    } else if (item == moreGamesItem) {
        playClick();
        pf::openUrl(pages::MAKER_STORE_PAGE);
    } else if (item == rateUsItem) {
        playClick();
        pf::openUrl(pages::GAME_STORE_PAGE);
    }
}

namespace {
// Turns a member pointer into the address of the matching dumpMember function at compile time. The
// overlay's row uses a MenuScene function instead, as that one row stands for several values.
template<auto Member>
constexpr auto FIELD = &dumpMember<MainScene, Member>;

// The fields of the dump, in the order of the scene's documents.
constexpr DumpRow<MainScene> DUMP_ROWS[] = {
    {"settingBtn .. isVolumeOn", &MenuScene::dumpOverlayRow<MainScene>},
    {"background", FIELD<&MainScene::background>},
    {"girl", FIELD<&MainScene::girl>},
    {"closeEyes", FIELD<&MainScene::closeEyes>},
    {"eyeBall", FIELD<&MainScene::eyeBall>},
    {"lense", FIELD<&MainScene::lense>},
    {"kite", FIELD<&MainScene::kite>},
    {"sky", FIELD<&MainScene::sky>},
    {"raise", FIELD<&MainScene::raise>},
    {"bubble1", FIELD<&MainScene::bubble1>},
    {"bubble2", FIELD<&MainScene::bubble2>},
    {"bubble3", FIELD<&MainScene::bubble3>},
    {"cloud1", FIELD<&MainScene::cloud1>},
    {"cloud2", FIELD<&MainScene::cloud2>},
    {"cloud3", FIELD<&MainScene::cloud3>},
    {"playItem", FIELD<&MainScene::playItem>},
    {"moreGamesItem", FIELD<&MainScene::moreGamesItem>},
    {"rateUsItem", FIELD<&MainScene::rateUsItem>},
    {"menu", FIELD<&MainScene::menu>},
    {"visibleSize", FIELD<&MainScene::visibleSize>},
};
} // namespace

// Appends to out, the base class's entries first, then the three menu items. A button added in
// buildMenu needs its own line here to be listed.
void MainScene::listControls(std::vector<pf::Rect>& out) const {
    MenuScene::listControls(out);
    touch_targets::addControl(out, playItem);
    touch_targets::addControl(out, rateUsItem);
    touch_targets::addControl(out, moreGamesItem);
}

void MainScene::dumpFields(pf::DumpFields& fields) const { dumpRows(fields, *this, DUMP_ROWS); }
