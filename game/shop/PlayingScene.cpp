// The play scene: the floor's parts built in their fixed order and wired together, touches routed, the two ends of a level.
#include "shop/PlayingScene.h"

#include "actions/ActionInterval.h"
#include "base/DumpFields.h"
#include "common/AssistOptions.h"
#include "common/DumpHelpers.h"
#include "common/HostCalls.h"
#include "common/Routes.h"
#include "common/SceneSetup.h"
#include "core/Director.h"
#include "levels/FirstPlay.h"
#include "levels/LevelInfo.h"
#include "levels/LevelOutcome.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/EventListener.h"
#include "scene/Sprite.h"
#include "shop/ShopFloor.h"

// The game speed chosen on the Assist page slows the whole floor: its clock, customers and motions.
pf::Scene* PlayingScene::createScene() {
    pf::Scene* scene = sceneHolding<PlayingScene>();
    scene->setTimeScale(assist::speedFactor());
    return scene;
}

PlayingScene* PlayingScene::create() { return pf::createAutoreleased<PlayingScene>(); }

PlayingScene::PlayingScene()
    : topBar_(*this), clock_(*this), tubs_(*this), toppings_(*this), cones_(*this),
      customers_(*this, tubs_, toppings_, [this] { return topBar_.servedCustomerCount(); }),
      serving_(*this, cones_, customers_, topBar_, clock_), store_(*this, clock_, tubs_, toppings_, topBar_),
      extraTime_(*this, clock_, store_, topBar_), drag_(*this, tubs_, toppings_, cones_, customers_, serving_),
      pause_(*this), hints_(*this, customers_, cones_, tubs_, toppings_), news_(*this),
      tapToPlace_(*this, drag_, tubs_, toppings_, cones_, customers_) {
    clock_.onTimeUp([this] { timeUp(); });
    serving_.onQuotaServed([this] { levelCompleted(); });
    customers_.onBubbleFolds([this](pf::Sprite* customer) { drag_.forgetCustomer(customer); });
    auto sparkled = [this](pf::ParticleSystemQuad* sparkle) { purchaseParticle_ = sparkle; };
    store_.onPurchase(sparkled);
    extraTime_.onPurchase(sparkled);
    // A pause lets go of whatever the finger holds: the rest of that touch reaches nothing.
    pause_.onPause([this] {
        drag_.touchCancelled();
        hints_.touched();
    });
    pause_.onHintsSwitched([this](bool on) { hints_.setOn(on); });
}

PlayingScene::~PlayingScene() = default;

bool PlayingScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize_ = pf::Director::getInstance()->getVisibleSize();

    listenForTouches(this);

    hideAddBanner();
    setKeyboardEnabled(true);

    settingBackground();
    addTopBar();
    settingTable();

    // The first three customers walk in 0.5, 1.5 and 2.5 s after the doors open.
    runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::CallFunc::create([this] { createCustomer1(); })));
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
    addGuidance();
    return true;
}

void PlayingScene::addGuidance() {
    const int level = SelectionScene::levelInfo->getLevelNum();
    // With the guidance off (--no-hints) the floor is the plain floor: only the keys and scripts pause.
    pause_.build(first_play::guidanceOn());
    hints_.build(first_play::hintsDue(level), [this] {
        return store_.isOpen() || extraTime_.state() != ExtraTimeWindow::State::Closed || draggedScoop() ||
               draggedCone() || drag_.draggedTopping(shop_floor::BOTTLES) || drag_.draggedTopping(shop_floor::FRUIT) ||
               drag_.draggedTopping(shop_floor::JELLY) || drag_.draggedTopping(shop_floor::SPRINKLES) ||
               drag_.draggedTopping(shop_floor::WAFER) || news_.isShowing();
    });
    news_.build(level);
}

void PlayingScene::noteOutcome(bool won) {
    LevelInfo* info = SelectionScene::levelInfo;
    LevelOutcome& outcome = lastLevelOutcome();
    outcome.levelNum = info->getLevelNum();
    outcome.won = won;
    outcome.served = servedCustomerCount();
    outcome.quota = info->getNumOfCustomer();
    outcome.coinsEarned = topBar_.coinsEarned();
    outcome.timeLeft = clock_.timeLeft();
    outcome.levelTime = info->getLevelTime();
}

void PlayingScene::settingBackground() {
    const pf::Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);
    backgroundBack_ = pf::Sprite::create("PlayingScene/scene1/bg/bg5/bgBack.png");
    backgroundBack_->setPosition(centre);
    addChild(backgroundBack_, 0);
    background_ = pf::Sprite::create("PlayingScene/scene1/bg/bg5/bg.png");
    background_->setPosition(centre);
    addChild(background_, 0);
}

void PlayingScene::settingTable() {
    // The two back layers stand with their lower left corner on the screen's.
    table3_ = pf::Sprite::create("PlayingScene/scene1/table/3.png");
    table3_->setPosition(table3_->getContentSize().width / 2, table3_->getContentSize().height / 2);
    addChild(table3_, 2);
    table2_ = pf::Sprite::create("PlayingScene/scene1/table/2.png");
    table2_->setPosition(table2_->getContentSize().width / 2, table2_->getContentSize().height / 2);
    addChild(table2_, 2);
    table1_ = pf::Sprite::create("PlayingScene/scene1/table/1.png");
    table1_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    addChild(table1_, 2);
    trayTop_ = pf::Sprite::create("PlayingScene/scene1/table/trayTop.png");
    trayTop_->setPosition(480, 158.26596f);
    addChild(trayTop_, 3);
}

void PlayingScene::addTopBar() {
    LevelInfo* info = SelectionScene::levelInfo;
    topBar_.build(visibleSize_.width, visibleSize_.height, info->getNumOfCustomer());
    clock_.begin(topBar_.timeBar(), info->getLevelTime());
}

void PlayingScene::timeUp() {
    // A level ends once: when the quota has been served, the win is on its way and the
    // clock running out in the meantime no longer ends the level.
    if (servedCustomerCount() >= SelectionScene::levelInfo->getNumOfCustomer()) return;
    unscheduleAllCallbacks();
    noteOutcome(false);
    pause_.leave();
    routes::show(Route::GameOver, 0);
}

void PlayingScene::updateServedCustomerLabel() {
    topBar_.showServedAndPay(SelectionScene::levelInfo->getLevelTime(), clock_.timeLeft());
}

void PlayingScene::levelCompleted() {
    playEffect("Ballon Popup Sounds/level completion.mp3");
    // The stars go by the clock at the moment the quota was served, half a second before this.
    noteOutcome(true);
    lastLevelOutcome().timeLeft = topBar_.lastPaidTimeLeft();
    keepBestStars(SelectionScene::levelInfo->getLevelNum(), starsOf(lastLevelOutcome()));
    raiseUnlockedLevel(SelectionScene::levelInfo->getLevelNum());
    pause_.leave();
    routes::show(Route::LevelCompleted, 0);
}

pf::Animate* PlayingScene::animation(const std::string& pattern, int count, float delay) {
    return shop_floor::frameAnimation(pattern, count, delay);
}

void PlayingScene::hideAddBanner() { activity::hideAddBanner(); }

void PlayingScene::onKeyReleased(int keyCode) {
    pause_.keyReleased(keyCode);
    activity::keyReleased(keyCode);
}

bool PlayingScene::onTouchBegan(pf::Touch* touch, pf::Event*) {
    const pf::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!extraTime_.touchBegan(p)) return true;

    // A locked tub or topping opens the store.
    if (tubs_.tubUnder(p, false)) store_.openStoreWindow();
    for (int f = shop_floor::BOTTLES; f <= shop_floor::WAFER; ++f)
        if (toppings_.toppingUnder(f, p, false)) store_.openStoreWindow();

    // With tap to place, a tap may be the one that puts a held piece in place.
    if (tapToPlace_.touchBegan(p)) return true;
    drag_.touchBegan(p);
    tapToPlace_.dragBegan(p);
    return true;
}

void PlayingScene::onTouchMoved(pf::Touch* touch, pf::Event*) {
    if (pause_.isPaused()) return;
    const pf::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!tapToPlace_.touchMoved(p)) drag_.touchMoved(p);
}

void PlayingScene::onTouchEnded(pf::Touch* touch, pf::Event*) {
    if (pause_.isPaused()) return;
    if (!tapToPlace_.touchEnded(convertToNodeSpace(touch->getLocation()))) drag_.touchEnded();
}

void PlayingScene::onTouchCancelled(pf::Touch*, pf::Event*) {
    if (!tapToPlace_.touchCancelled()) drag_.touchCancelled();
}

namespace {
template<auto Member>
constexpr auto FIELD = &dumpMember<PlayingScene, Member>;

void dumpConePlace(pf::DumpFields& fields, const char* name, const PlayingScene& floor) {
    pf::DumpFields& places = fields.group(name);
    places.set("isPlace1Free", floor.conePlace().isPlace1Free);
    places.set("isPlace2Free", floor.conePlace().isPlace2Free);
    places.set("isPlace3Free", floor.conePlace().isPlace3Free);
    places.set("isPlace4Free", floor.conePlace().isPlace4Free);
}

void dumpRecord(pf::DumpFields& fields, const char*, const PlayingScene&) { dumpLevelInfo(fields); }

// The fields of the dump, in the order of the scene's documents.
constexpr DumpRow<PlayingScene> DUMP_ROWS[] = {
    {"servedCustomerCount", FIELD<&PlayingScene::servedCustomerCount>},
    {"timeLeft", FIELD<&PlayingScene::timeLeft>},
    {"timeBarScale", FIELD<&PlayingScene::timeBarScale>},
    {"levelTime", FIELD<&PlayingScene::levelTime>},
    {"tickInterval", FIELD<&PlayingScene::tickInterval>},
    {"conePlace", &dumpConePlace},
    {"levelInfo", &dumpRecord},
};
} // namespace

void PlayingScene::dumpFields(pf::DumpFields& fields) const {
    dumpRows(fields, *this, DUMP_ROWS);
    // Beside the documented fields, on a floor with the guidance: the pause and the hint showing.
    if (first_play::guidanceOn()) {
        fields.set("paused", pause_.isPaused());
        fields.set("hint", FloorHints::kindName(hints_.shown()));
    }
}
