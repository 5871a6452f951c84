// Files still on their way (the page streams its pack): a scene that reads them waits, then goes
// on; the music starts once its file is here; the notice, the menu and the map read only the
// folders they name, so the page can start them before the rest of the pack.
#include <filesystem>
#include <set>
#include <span>

#include "GameTestFixture.h"
#include "common/FilesWait.h"
#include "common/OptionsPage.h"
#include "common/SettingsOverlay.h"
#include "io/ArrivingFiles.h"
#include "io/FileUtils.h"
#include "levels/FirstPlay.h"
#include "levels/SelectionScene.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/PlayingScene.h"

namespace {

class Arriving : public GameTest {
protected:
    void TearDown() override {
        pf::arriving::reset();
        GameTest::TearDown();
    }
    PrivacyPolicy* notice() {
        harness().runWithScene(PrivacyPolicy::createScene());
        harness().frames(1);
        return layer<PrivacyPolicy>();
    }
    void tapCentre(const pf::Node* node) {
        const pf::Size size = node->getContentSize();
        const pf::Vec2 p = node->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2));
        harness().tap(p.x, p.y);
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Arriving, ASceneWhoseFilesAreOnTheirWayWaitsThenComesWithEveryPicture) {
    PrivacyPolicy* privacy = notice();
    ASSERT_NE(privacy, nullptr);
    pf::arriving::expect("main Scene/bg.webp");
    pf::arriving::expect("PlayingScene/later.webp"); // not the menu's: it holds nothing up
    harness().tap(privacy->okButton->getPositionX(), privacy->okButton->getPositionY());
    harness().wait(1);
    ASSERT_EQ(layer<MainScene>(), nullptr);
    EXPECT_NE(layer<FilesWait>(), nullptr);
    EXPECT_TRUE(FilesWait::anyWaiting());
    pf::arriving::arrived("main Scene/bg.webp");
    harness().frames(2);
    MainScene* menu = layer<MainScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(FilesWait::anyWaiting());
    EXPECT_EQ(runningGameScene()->getChildren().size(), 1u) << "the stand-in left";
    EXPECT_FALSE(logged("not found")) << "no picture was asked for before it was here";
    // Play goes on to the loading scene, which needs nothing still on its way.
    menu->btnCallBack(menu->playItem);
    harness().frames(2);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
}

TEST_F(Arriving, ALevelWaitsForTheWholePackAndAFileTheGameNamesByItsOwnEndingCounts) {
    pf::arriving::expect("LastScene/bg.webp");
    EXPECT_TRUE(pf::arriving::isArriving("LastScene/bg.png"));
    EXPECT_FALSE(pf::FileUtils::getInstance().isFileExist("LastScene/bg.png")) << "on its way, not here";
    harness().runWithScene(PlayingScene::createScene());
    harness().frames(3);
    EXPECT_EQ(layer<PlayingScene>(), nullptr);
    pf::arriving::arrived("LastScene/bg.webp");
    harness().frames(2);
    EXPECT_NE(layer<PlayingScene>(), nullptr);
    EXPECT_TRUE(pf::FileUtils::getInstance().isFileExist("LastScene/bg.png"));
}

TEST_F(Arriving, TheMusicStartsOnceItsFileIsHereAndOnlyTheLastAskedFor) {
    pf::arriving::expect("sound/sound/best_friends.ogg");
    harness().runWithScene(MainScene::createScene());
    harness().frames(1);
    ASSERT_NE(layer<MainScene>(), nullptr) << "the menu does not wait for its music";
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The menu made again asks again: the music starts once, for the last request.
    harness().runWithScene(MainScene::createScene());
    harness().frames(1);
    pf::arriving::arrived("sound/sound/best_friends.ogg");
    EXPECT_EQ(audio().getMusicPath(), "sound/sound/best_friends.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

// The house card over the loading scene shows the first lesson's pictures: the loading scene waits for
// each of them.
TEST_F(Arriving, TheLoadingSceneWaitsForThePicturesOfTheHouseCardOverIt) {
    for (const first_play::LessonStep& step : first_play::LESSON) {
        SCOPED_TRACE(step.picture);
        pf::arriving::reset();
        pf::arriving::expect(step.picture);
        harness().runWithScene(LoadingScene::createScene());
        harness().frames(1);
        EXPECT_NE(layer<FilesWait>(), nullptr);
    }
}

// Each early scene (the page streams their folders first) with every other file of the pack on its
// way: it, its settings overlay and the pages of its options panel show without a file missing.
struct EarlyScene {
    const char* name;
    pf::Scene* (*make)();
    std::span<const std::string_view> folders;
    pf::Sprite* (*settingBtn)(pf::Node* layer); // null for a scene without the overlay
};

const EarlyScene EARLY_SCENES[] = {
    {"PrivacyPolicy", &PrivacyPolicy::createScene, PrivacyPolicy::ASSET_FOLDERS, nullptr},
    {"MainScene", &MainScene::createScene, MainScene::ASSET_FOLDERS,
     [](pf::Node* layer) { return dynamic_cast<MainScene&>(*layer).settingBtn; }},
    {"LoadingScene", &LoadingScene::createScene, LoadingScene::ASSET_FOLDERS, nullptr},
    {"SelectionScene", &SelectionScene::createScene, SelectionScene::ASSET_FOLDERS,
     [](pf::Node* layer) { return dynamic_cast<SelectionScene&>(*layer).settingBtn; }},
};

class EarlySceneAlone : public Arriving, public ::testing::WithParamInterface<EarlyScene> {};

TEST_P(EarlySceneAlone, ReadsNothingButTheFoldersItNames) {
    namespace fs = std::filesystem;
    const EarlyScene& c = GetParam();
    int later = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SCOOPALO_ASSET_DIR)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().lexically_relative(SCOOPALO_ASSET_DIR).generic_string();
        bool named = false;
        for (std::string_view folder : c.folders) named = named || path.compare(0, folder.size(), folder) == 0;
        if (!named) {
            pf::arriving::expect(path);
            ++later;
        }
    }
    ASSERT_GT(later, 100) << "most of the pack comes later";
    harness().runWithScene(c.make());
    harness().frames(2);
    pf::Node* shown = layer<pf::Node>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(dynamic_cast<FilesWait*>(shown), nullptr) << "it waited for nothing";
    if (c.settingBtn) {
        pf::Sprite* settings = c.settingBtn(shown);
        harness().tap(settings->getPositionX(), settings->getPositionY());
        harness().wait(1);
        pf::Sprite* options = SettingsOverlay::optionsBtnOf(settings);
        ASSERT_NE(options, nullptr);
        tapCentre(options);
        ASSERT_NE(OptionsPage::showing(), nullptr);
        for (size_t page = 0; page < OptionsPage::kinds().size(); ++page) {
            OptionsPage::showing()->choosePage(page);
            harness().frames(1);
        }
        OptionsPage::showing()->close();
    }
    harness().wait(1);
    EXPECT_FALSE(logged("not found")) << "a file outside the named folders was asked for";
}

INSTANTIATE_TEST_SUITE_P(TheNoticeTheMenuTheLoadingSceneTheMap, EarlySceneAlone, ::testing::ValuesIn(EARLY_SCENES),
                         [](const ::testing::TestParamInfo<EarlyScene>& info) { return info.param.name; });

} // namespace
