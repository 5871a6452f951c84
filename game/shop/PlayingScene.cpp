// The play scene's core: set-up order, background, table, top bar, level clock, pay, and the two ends of a level.
#include "shop/PlayingScene.h"

#include <cstdio>
#include <string>

#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "base/DumpFields.h"
#include "base/Log.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "levels/LevelInfo.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Animation.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "common/HostCalls.h"
#include "common/Routes.h"
#include "common/SceneSetup.h"
#include "shop/ShopFloor.h"

using namespace shop_floor;

namespace {
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float LABEL_SIZE = 20;

// The label comes back without a parent, and the position is meant for the top bar's own
// coordinates, so the caller adds it to topBar.
pf::Label* topBarLabel(const std::string& text, const pf::Vec2& position) {
    pf::Label* label = pf::Label::createWithTTF(text, FONT, LABEL_SIZE);
    label->setColor(pf::Color3B::BLACK);
    label->setPosition(position);
    return label;
}
} // namespace

pf::Scene* PlayingScene::createScene() { return sceneHolding<PlayingScene>(); }

PlayingScene* PlayingScene::create() { return pf::createAutoreleased<PlayingScene>(); }

PlayingScene::~PlayingScene() = default;

bool PlayingScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();

    listenForTouches(this);

    hideAddBanner();
    setKeyboardEnabled(true);

    // Depth is fixed by the z orders used here: background 0, top bar 1, table 2, tray top 3.
    // Children with the same z are drawn in the order they were added, so the order inside each
    // method matters too.
    settingBackground();
    addTopBar();
    settingTable();

    // The first three customers walk in 0.5, 1.5 and 2.5 s after the doors open.
    runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::CallFunc::create([this] { createCustomer1(); })));
    // The delays only run down in later frames, after init has returned, so the stations set up
    // below already exist when a customer is created.
    runAction(pf::Sequence::create(pf::DelayTime::create(1.5f), pf::CallFunc::create([this] { createCustomer2(); })));
    runAction(pf::Sequence::create(pf::DelayTime::create(2.5f), pf::CallFunc::create([this] { createCustomer3(); })));

    settingBtnScoop();
    settingBtnCone();
    addDustbin();
    settingIngredientBtns();
    settingBottleIngredientArr();
    settingFruitIngredientArr();
    settingJellyIngredientArr();
    settingSprinklesIngredientArr();
    settingWaferIngredientArr();
    settingConePlaceLockUnlock();
    settingConceShapeArr();
    settingStoreWindows();
    addTimeEarningFeature();
    return true;
}

void PlayingScene::settingBackground() {
    const pf::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    backgroundBack = pf::Sprite::create("PlayingScene/scene1/bg/bg5/bgBack.png");
    backgroundBack->setPosition(centre);
    addChild(backgroundBack, 0);
    background = pf::Sprite::create("PlayingScene/scene1/bg/bg5/bg.png");
    background->setPosition(centre);
    addChild(background, 0);
}

void PlayingScene::settingTable() {
    // The two back layers stand with their lower left corner on the screen's.
    table3 = pf::Sprite::create("PlayingScene/scene1/table/3.png");
    table3->setPosition(table3->getContentSize().width / 2, table3->getContentSize().height / 2);
    addChild(table3, 2);
    table2 = pf::Sprite::create("PlayingScene/scene1/table/2.png");
    table2->setPosition(table2->getContentSize().width / 2, table2->getContentSize().height / 2);
    addChild(table2, 2);
    table1 = pf::Sprite::create("PlayingScene/scene1/table/1.png");
    table1->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    // Added last of the three table layers at z 2, so it is drawn in front of table3 and table2.
    addChild(table1, 2);
    trayTop = pf::Sprite::create("PlayingScene/scene1/table/trayTop.png");
    trayTop->setPosition(480, 158.26596f);
    addChild(trayTop, 3);
}

void PlayingScene::addTopBar() {
    topBar = pf::Sprite::create("PlayingScene/top/topBar.png");
    // A sprite is placed by its centre, so going down half its height puts the bar's upper edge on
    // the top of the screen.
    topBar->setPosition(visibleSize.width / 2, visibleSize.height - topBar->getContentSize().height / 2);
    addChild(topBar, 1);

    clockIcon = pf::Sprite::create("PlayingScene/top/clock.png");
    clockIcon->setPosition(242.08145f, 35.45233f);
    topBar->addChild(clockIcon);

    // The time bar grows to the right from its left end as the level runs out.
    timeBar = pf::Sprite::create("PlayingScene/top/timeBar.png");
    timeBar->setPosition(261.32974f, 30.462128f);
    timeBar->setAnchorPoint(pf::Vec2(0, 0.5f));
    timeBar->setScaleX(0);
    topBar->addChild(timeBar);

    // These values must be set before the clock starts: startLevelClock hands tickInterval to the
    // scheduler, and changeTime divides by levelTime. SelectionScene::levelInfo is read here, so a
    // level must have been chosen before the scene is created.
    timeBarScale = 0;
    tickInterval = 0.1f;
    levelTime = SelectionScene::levelInfo->getLevelTime();
    timeLeft = levelTime;
    startLevelClock();

    numOfCustomerLabel =
        topBarLabel(std::to_string(SelectionScene::levelInfo->getNumOfCustomer()), pf::Vec2(590.3661f, 30.462128f));
    topBar->addChild(numOfCustomerLabel);
    servedCustomerCount = 0;
    servedCustomerLabel = topBarLabel("0", pf::Vec2(553.24414f, 30.462097f));
    topBar->addChild(servedCustomerLabel);
    coinLabel = topBarLabel(std::to_string(readTotalCoin()), pf::Vec2(700.04504f, 30.462067f));
    topBar->addChild(coinLabel);

    btnTime = pf::Sprite::create("PlayingScene/time/button.png");
    btnTime->setPosition(898.7559f, 31.460419f);
    topBar->addChild(btnTime, 1);
}

void PlayingScene::startLevelClock() {
    // The key lets stopLevelClock cancel this callback alone. Progress lives in timeLeft and
    // timeBarScale, which stopping leaves untouched, so starting again resumes the level where it
    // stood.
    schedule([this](float dt) { changeTime(dt); }, tickInterval, CLOCK_KEY);
}

void PlayingScene::stopLevelClock() { unschedule(CLOCK_KEY); }

void PlayingScene::changeTime(float) {
    // Time is counted in ticks of tickInterval, not by the elapsed time passed in. With a
    // levelTime of 60, each tick adds 1/60 * 0.1, about 0.00167, to the bar, which reaches full
    // width after about 600 ticks. Since 0 still counts as time left, timeLeft ends slightly below
    // zero and the level ends on the tick after that.
    if (timeLeft >= 0) {
        // The bar shows the previous tick's value, then moves on by one tick.
        timeBar->setScaleX(timeBarScale);
        timeBarScale += (1 / levelTime) * tickInterval;
        timeLeft -= tickInterval;
        return;
    }
    // A level ends once: when the quota has been served, the win is on its way and the
    // clock running out in the meantime no longer ends the level.
    if (servedCustomerCount >= SelectionScene::levelInfo->getNumOfCustomer()) return;
    // The clock is stopped first, as a further tick would otherwise ask for the game-over route
    // again.
    unscheduleAllCallbacks();
    routes::show(Route::GameOver, 0);
}

// CheckPlayerStatus raises servedCustomerCount before calling this, and calls it only up to the
// quota, so customers served beyond the quota bring no bell and no coins.
void PlayingScene::updateServedCustomerLabel() {
    servedCustomerLabel->setString(std::to_string(servedCustomerCount));
    playEffect("sound/small_decorative_bell_ring_version_4.mp3");

    // The quarter limits of the level's own time; a value on a limit takes the smaller award.
    const float quarter = SelectionScene::levelInfo->getLevelTime() / 4;
    // The limits are cut down to whole seconds. For a level of 90 the quarter is 22.5 and the
    // limits are 22, 45, 67 and 90: 22 seconds left pays 1 coin, 22.5 pays 2 and 70 pays 4. A
    // timeLeft already below zero matches no range and pays nothing.
    const int q1 = int(quarter);
    const int q2 = int(quarter + quarter);
    const int q3 = int(quarter * 3);
    const int q4 = int(quarter * 4);
    const float t = timeLeft;
    int coins = 0;
    if (0 <= t && t <= float(q1))
        coins = 1;
    else if (float(q1) <= t && t <= float(q2))
        coins = 2;
    else if (float(q2) <= t && t <= float(q3))
        coins = 3;
    else if (float(q3) <= t && t <= float(q4))
        coins = 4;
    // The total is raised first because the label is then filled from the stored total and not
    // from a sum kept in the scene.
    addToTotalCoin(coins);
    coinLabel->setString(std::to_string(readTotalCoin()));
}

// CheckPlayerStatus queues this half a second after the count equals the quota. The count rises by
// one per served customer, so that equality holds once in a level. Progress is raised before the
// route changes.
void PlayingScene::levelCompleted() {
    playEffect("Ballon Popup Sounds/level completion.mp3");
    raiseUnlockedLevel(SelectionScene::levelInfo->getLevelNum());
    routes::show(Route::LevelCompleted, 0);
}

// The pattern needs exactly one integer conversion, numbered from 1: "firstCoin%d.png" with count
// 2 and delay 0.2 gives firstCoin1.png and firstCoin2.png, 0.4 seconds in all. The frames must be
// in the cache beforehand, which is why flyCoin loads its atlas first. To loop, the caller wraps
// the result in RepeatForever.
pf::Animate* PlayingScene::animation(const std::string& pattern, int count, float delay) {
    auto* frames = pf::Animation::create();
    auto& cache = pf::SpriteFrameCache::getInstance();
    char name[128];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        // A name the cache does not know is skipped, which makes the animation shorter by one
        // frame instead of failing.
        if (pf::SpriteFrame* frame = cache.getSpriteFrameByName(name)) frames->addSpriteFrame(frame);
    }
    frames->setDelayPerUnit(delay);
    return pf::Animate::create(frames);
}

void PlayingScene::hideAddBanner() { activity::hideAddBanner(); }

// Key events reach the layer because init turns the keyboard on; they are passed straight to the
// host activity.
void PlayingScene::onKeyReleased(int keyCode) { activity::keyReleased(keyCode); }

void PlayingScene::dumpFields(pf::DumpFields& fields) const {
    fields.set("servedCustomerCount", servedCustomerCount);
    fields.set("timeLeft", timeLeft);
    fields.set("timeBarScale", timeBarScale);
    fields.set("levelTime", levelTime);
    fields.set("tickInterval", tickInterval);
    // The four places go into a nested group of their own, where true means the place is empty.
    pf::DumpFields& places = fields.group("conePlace");
    places.set("isPlace1Free", conePlace.isPlace1Free);
    places.set("isPlace2Free", conePlace.isPlace2Free);
    places.set("isPlace3Free", conePlace.isPlace3Free);
    places.set("isPlace4Free", conePlace.isPlace4Free);
    dumpLevelInfo(fields);
}
