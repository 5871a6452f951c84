// The level map: sky, clouds, bubbles and title around a scrolling strip of 45 level buttons.
#include "levels/SelectionScene.h"

#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "base/Log.h"
#include "core/Director.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SavedProgress.h"
#include "scene/Sprite.h"
#include "common/DumpHelpers.h"
#include "common/GameLog.h"
#include "common/HostCalls.h"
#include "common/MenuAnimations.h"
#include "common/PageAddresses.h"
#include "common/Routes.h"
#include "common/SceneSetup.h"
#include "common/Sounds.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

// A static record, so it outlives the map scene, which is replaced when a level starts. startLevel
// fills it in place.
LevelInfo* SelectionScene::levelInfo = new LevelInfo();

namespace {
// Where each level button stands on the strip (centres, in the strip's content), levels 1 to 45.
constexpr pf::Vec2 LEVEL_POINTS[LEVEL_COUNT] = {
    {99.181885f, 158.78821f}, {262.01273f, 157.78986f}, {429.573f, 152.0326f},   {605.9901f, 151.1486f},
    {755.1539f, 158.564f},    {914.1493f, 154.6875f},   {1066.9317f, 157.5246f}, {1220.0979f, 158.5749f},
    {1383.7516f, 147.6535f},  {1533.4437f, 141.8161f},  {1712.9411f, 156.043f},  {1918.0979f, 157.8524f},
    {2116.3497f, 145.9711f},  {2267.6052f, 154.9579f},  {2417.8234f, 154.0641f}, {2589.4713f, 145.7877f},
    {2736.4081f, 157.6253f},  {2894.5843f, 158.9807f},  {3041.5595f, 147.0134f}, {3228.4092f, 151.79926f},
    {3436.7801f, 148.5964f},  {3607.6241f, 155.0544f},  {3784.4944f, 143.8117f}, {3995.3953f, 152.3648f},
    {4195.6372f, 160.78491f}, {4350.4487f, 143.7893f},  {4523.545f, 148.804f},   {4702.3345f, 153.4828f},
    {4869.1742f, 151.6962f},  {5026.3066f, 148.80411f}, {5202.5375f, 148.1394f}, {5370.9352f, 151.5014f},
    {5553.9515f, 146.3464f},  {5762.4996f, 149.052f},   {5926.0253f, 143.7906f}, {6080.0769f, 147.5072f},
    {6261.3062f, 143.7455f},  {6422.8211f, 155.2293f},  {6575.5214f, 152.3168f}, {6731.7751f, 146.5313f},
    {6880.4384f, 151.0962f},  {7039.4475f, 158.4543f},  {7205.9892f, 145.2005f}, {7372.0534f, 156.6027f},
    {7569.1772f, 149.80261f},
};

// The strip is eight screens of 960 wide.
constexpr float STRIP_WIDTH = 7680, STRIP_HEIGHT = 640;
// The centre of a level's star row, in its button's space (under the button's lower edge).
constexpr float STARS_BELOW_BUTTON = -8;

using ButtonMember = pf::ui::Button* SelectionScene::*;
// Lets the loops below reach the separately named button members by number: level n is entry n -
// 1. The order has to match LEVEL_POINTS, or a button would stand at another level's place and
// start the wrong level. A new level needs an entry in both tables.
constexpr ButtonMember LEVEL_BUTTONS[LEVEL_COUNT] = {
    &SelectionScene::btnLevel1,  &SelectionScene::btnLevel2,  &SelectionScene::btnLevel3,  &SelectionScene::btnLevel4,
    &SelectionScene::btnLevel5,  &SelectionScene::btnLevel6,  &SelectionScene::btnLevel7,  &SelectionScene::btnLevel8,
    &SelectionScene::btnLevel9,  &SelectionScene::btnLevel10, &SelectionScene::btnLevel11, &SelectionScene::btnLevel12,
    &SelectionScene::btnLevel13, &SelectionScene::btnLevel14, &SelectionScene::btnLevel15, &SelectionScene::btnLevel16,
    &SelectionScene::btnLevel17, &SelectionScene::btnLevel18, &SelectionScene::btnLevel19, &SelectionScene::btnLevel20,
    &SelectionScene::btnLevel21, &SelectionScene::btnLevel22, &SelectionScene::btnLevel23, &SelectionScene::btnLevel24,
    &SelectionScene::btnLevel25, &SelectionScene::btnLevel26, &SelectionScene::btnLevel27, &SelectionScene::btnLevel28,
    &SelectionScene::btnLevel29, &SelectionScene::btnLevel30, &SelectionScene::btnLevel31, &SelectionScene::btnLevel32,
    &SelectionScene::btnLevel33, &SelectionScene::btnLevel34, &SelectionScene::btnLevel35, &SelectionScene::btnLevel36,
    &SelectionScene::btnLevel37, &SelectionScene::btnLevel38, &SelectionScene::btnLevel39, &SelectionScene::btnLevel40,
    &SelectionScene::btnLevel41, &SelectionScene::btnLevel42, &SelectionScene::btnLevel43, &SelectionScene::btnLevel44,
    &SelectionScene::btnLevel45,
};
}

// The settings overlay stands at the top right, above the strip; its link opens the game's store page.
SelectionScene::SelectionScene() : MenuScene({{904.8571f, 529.4336f}, 11, pages::GAME_STORE_PAGE}) {}

pf::Scene* SelectionScene::createScene() { return sceneHolding<SelectionScene>(); }

SelectionScene* SelectionScene::create() { return pf::createAutoreleased<SelectionScene>(); }

// Gives back the reference that init took. The array is null when init stopped before creating it.
SelectionScene::~SelectionScene() {
    if (btnLevelArr) btnLevelArr->release();
}

// Index 0 holds level 1. The array holds plain pointers and takes no references, so it is good
// only while the scene keeps its buttons.
std::array<pf::ui::Button*, LEVEL_COUNT> SelectionScene::levelButtons() const {
    std::array<pf::ui::Button*, LEVEL_COUNT> buttons{};
    for (int i = 0; i < LEVEL_COUNT; ++i) buttons[static_cast<size_t>(i)] = this->*LEVEL_BUTTONS[i];
    return buttons;
}

void SelectionScene::showAddBanner() { activity::showAddBanner(); }

// Builds the backdrop, then the strip with its landscape and buttons, and then reads the store to
// open levels and add stars. The order of the last steps matters: buttons are created first, made
// visible next, and the star rows are added only under visible ones.
bool SelectionScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();
    const float w = visibleSize.width, h = visibleSize.height;

    listenForTouches(this);

    showAddBanner();
    setKeyboardEnabled(true);

    sky = pf::Sprite::create("selection/bg/sky.png");
    sky->setPosition(w / 2, h / 2);
    addChild(sky);

    cloud1 = pf::Sprite::create("main Scene/cloud.png");
    cloud2 = pf::Sprite::create("main Scene/cloud.png");
    cloud3 = pf::Sprite::create("main Scene/cloud.png");
    // The clouds are gathered here only to share the loop; the members stay the way the dump
    // reaches them.
    pf::Sprite* clouds[3] = {cloud1, cloud2, cloud3};
    for (int i = 0; i < 3; ++i) {
        driftCloud(clouds[i], i + 1, h);
        addChild(clouds[i]);
    }

    titleText = pf::Sprite::create("selection/text.png");
    titleText->setPosition(467.4418f, 494.6272f);
    addChild(titleText);

    bubble1 = pf::Sprite::create("main Scene/bubble1.png");
    bubble1->setPosition(760.94635f, 159.2644f);
    bubble2 = pf::Sprite::create("main Scene/bubble2.png");
    bubble2->setPosition(542.43256f, 334.97543f);
    bubble3 = pf::Sprite::create("main Scene/bubble3.png");
    bubble3->setPosition(434.44116f, 370.91635f);
    for (pf::Sprite* bubble : {bubble1, bubble2, bubble3}) {
        addChild(bubble);
        riseBubble(bubble, h);
    }

    levelStrip = pf::ui::ScrollView::create();
    // The content is 7680 wide behind a window of 960, so it can be moved by 6720: from x = 0,
    // showing the first screen, to x = -6720, showing the last.
    levelStrip->setInnerContainerSize(pf::Size(STRIP_WIDTH, STRIP_HEIGHT));
    levelStrip->setContentSize(pf::Size(960, 640));
    levelStrip->setPosition(0, 0);
    levelStrip->setDirection(pf::ui::ScrollView::Direction::HORIZONTAL);
    levelStrip->setBounceEnabled(false);
    levelStrip->setTouchEnabled(true);
    levelStrip->setScrollBarEnabled(true);
    levelStrip->setScrollBarOpacity(255);
    levelStrip->setScrollBarColor(pf::Color3B{211, 37, 115});
    levelStrip->setScrollBarPositionFromCorner(pf::Vec2(20, 10));
    // The strip's window covers 960 x 640, so touches on it are not kept from what lies beneath.
    levelStrip->setSwallowTouches(false);
    // Order 1 puts the strip above the sky, clouds, bubbles and title, which have the default
    // order, and below the overlay, which the constructor gives 11.
    addChild(levelStrip, 1);

    const char* landscape[4] = {"selection/bg/1.png", "selection/bg/2.png", "selection/bg/3.png", "selection/bg/4.png"};
    for (int i = 0; i < 4; ++i) {
        pf::Sprite* part = pf::Sprite::create(landscape[i]);
        // The centres are the odd multiples of 960: 960, 2880, 4800 and 6720. They are 1920 apart,
        // so four pictures of two screens each cover the strip from 0 to 7680.
        part->setPosition(960.0f * static_cast<float>(2 * i + 1), 320);
        levelStrip->addChild(part);
    }

    btnLevelArr = pf::Array::create();
    // create() returns an autoreleased array, which would be gone after the current frame without
    // this reference. The destructor releases it.
    btnLevelArr->retain();
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        std::string number = std::to_string(n);
        // The pictures are found by level number: level 7 uses "selection/7.png" and, while
        // pressed, "selection/selector/7.1.png".
        pf::ui::Button* button =
            pf::ui::Button::create("selection/" + number + ".png", "selection/selector/" + number + ".1.png", "",
                                   pf::ui::Widget::TextureResType::LOCAL);
        button->setPosition(LEVEL_POINTS[n - 1]);
        button->addTouchEventListener(
            [this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) { btnCallBack(sender, type); });
        // A locked level is hidden, not shown as locked. Level 1 is made visible here, before the
        // store is read, which is what keeps it open with a stored 0.
        button->setVisible(n == 1);
        levelStrip->addChild(button);
        btnLevelArr->addObject(button);
        // The same button is now in the strip, in btnLevelArr and in its own member; btnCallBack
        // compares against the member.
        this->*LEVEL_BUTTONS[n - 1] = button;
    }

    // Levels 1 to the highest unlocked one are open; level 1 always is, whatever the store holds.
    int unlocked = readUnlockedLevel();
    // A stored 6 shows indexes 0 to 5, that is levels 1 to 6. The bound by the count is needed
    // because winning level 45 stores 46. The count is cast to int so that a negative stored
    // number compares as negative and opens nothing.
    for (int i = 0; i < unlocked && i < static_cast<int>(btnLevelArr->count()); ++i) {
        btnLevelArr->at<pf::ui::Button>(static_cast<size_t>(i))->setVisible(true);
    }

    // Under each open level won before, its best stars.
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        pf::ui::Button* button = this->*LEVEL_BUTTONS[n - 1];
        const int won = readStars(n);
        // Relies on the loop above having set visibility. A level that has stars in the store but
        // is still locked gets no row.
        if (!button->isVisible() || won == 0) continue;
        // readStars gives 0 to 3 and 0 was skipped above, so only the pictures 1, 2 and 3 are
        // asked for.
        pf::Sprite* row = pf::Sprite::create("selection/stars/" + std::to_string(won) + ".png");
        row->setName("stars");
        // As a child of the button, the row scrolls with it. Half the button's width centres it,
        // whatever the size of the level's picture.
        row->setPosition(button->getContentSize().width / 2, STARS_BELOW_BUTTON);
        button->addChild(row);
    }

    // The strip opens on its last screen and scrolls to its first in 2 s.
    pf::Node* content = levelStrip->getInnerContainer();
    // 960 - 7680 is -6720, the position where the last screen fills the window.
    content->setPosition(960 - STRIP_WIDTH, content->getPositionY());
    // Moving the content to 0 brings level 1 into view. The ease with rate 2 starts the move
    // slowly and speeds it up towards the end.
    content->runAction(pf::EaseIn::create(pf::MoveTo::create(2, pf::Vec2(0, 0)), 2));

    settingsOverlay().build();
    return true;
}

// The record has to be filled before the playing scene is shown. When it cannot be filled for this
// level, the result is false and the map stays on screen.
bool SelectionScene::startLevel(int level) {
    if (!fillLevelInfo(*levelInfo, level)) return false;
    routes::show(Route::Playing, 0.5f);
    return true;
}

// A touch reports several events to this listener; acting on ENDED alone gives one click and one
// start for each completed press.
void SelectionScene::btnCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType touchEventType) {
    if (touchEventType != pf::ui::Widget::TouchEventType::ENDED) return;
    playClick();
    // The listener is the same for all buttons, so the level is found by comparing the sender with
    // each member. The search stops at the first match, and a sender that is no level button
    // starts nothing.
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        if (sender == this->*LEVEL_BUTTONS[n - 1]) {
            startLevel(n);
            return;
        }
    }
}

bool SelectionScene::onTouchBegan(pf::Touch* touch, pf::Event* event) {
    // Called for its effect only: its answer is dropped and the touch is claimed in any case.
    MenuScene::onTouchBegan(touch, event);
    pf::logDebug(GAME_LOG_TAG, "touch begen");
    return true;
}

namespace {
// One dump function for each plain member, made from the pointer to it; the rows below that need
// more than the member itself have their own functions.
template<auto Member>
constexpr auto FIELD = &dumpMember<SelectionScene, Member>;

// One table row stands for 45 fields, so the row's name is ignored and each field is named after
// its level, "btnLevel1" to "btnLevel45".
void dumpLevelButtons(pf::DumpFields& fields, const char*, const SelectionScene& map) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) dumpNode(fields, "btnLevel" + std::to_string(n), map.*LEVEL_BUTTONS[n - 1]);
}

// Writes the number of buttons, not the buttons, which have their own fields; 0 while there is no
// array.
void dumpButtonCount(pf::DumpFields& fields, const char* name, const SelectionScene& map) {
    fields.set(name, static_cast<int>(map.btnLevelArr ? map.btnLevelArr->count() : 0));
}

// Where the strip's content stands (nothing while there is no strip).
void dumpStrip(pf::DumpFields& fields, const char* name, const SelectionScene& map) {
    if (!map.levelStrip) return;
    pf::DumpFields& strip = fields.group(name);
    // Runs from -6720, where the map opens, to 0 once the opening scroll is over, so a dump taken
    // during those 2 s shows a value in between.
    strip.set("contentX", map.levelStrip->getInnerContainer()->getPositionX());
    strip.set("contentY", map.levelStrip->getInnerContainer()->getPositionY());
}

// The record is static, so neither the scene nor the row's name is needed here.
void dumpRecord(pf::DumpFields& fields, const char*, const SelectionScene&) { dumpLevelInfo(fields); }

// The best stars of each level, as the rows under the buttons show them.
void dumpStars(pf::DumpFields& fields, const char* name, const SelectionScene&) {
    // Read from the store at the moment of the dump, with an entry for every level: one without
    // stars is written as 0, though the map shows no row for it.
    pf::DumpFields& starRows = fields.group(name);
    for (int n = 1; n <= LEVEL_COUNT; ++n) starRows.set(std::to_string(n), readStars(n));
}

// The fields of the dump, in the order of the scene's documents.
constexpr DumpRow<SelectionScene> DUMP_ROWS[] = {
    {"settingBtn .. isVolumeOn", &MenuScene::dumpOverlayRow<SelectionScene>},
    {"titleText", FIELD<&SelectionScene::titleText>},
    {"cloud1", FIELD<&SelectionScene::cloud1>},
    {"cloud2", FIELD<&SelectionScene::cloud2>},
    {"cloud3", FIELD<&SelectionScene::cloud3>},
    {"bubble1", FIELD<&SelectionScene::bubble1>},
    {"bubble2", FIELD<&SelectionScene::bubble2>},
    {"bubble3", FIELD<&SelectionScene::bubble3>},
    {"btnLevel1 .. btnLevel45", &dumpLevelButtons},
    {"btnLevelArr", &dumpButtonCount},
    {"levelStrip", &dumpStrip},
    {"sky", FIELD<&SelectionScene::sky>},
    {"visibleSize", FIELD<&SelectionScene::visibleSize>},
    {"levelInfo", &dumpRecord},
    {"stars", &dumpStars},
};
} // namespace

void SelectionScene::listControls(std::vector<pf::Rect>& out) const {
    MenuScene::listControls(out);
    // The strip's window on screen, handed on with each button because buttons scrolled outside it
    // have a place but cannot be seen. It is kept in a local because its address is passed on;
    // without a strip, null is passed instead.
    const pf::Rect shown = levelStrip ? levelStrip->getViewRectInWorld() : pf::Rect();
    for (pf::ui::Button* button : levelButtons()) touch_targets::addControl(out, button, levelStrip ? &shown : nullptr);
}

// The table alone fixes which fields are written and in what order, so a new member appears in the
// dump only once it has a row there.
void SelectionScene::dumpFields(pf::DumpFields& fields) const { dumpRows(fields, *this, DUMP_ROWS); }
