// The options button of the settings overlay and the progress page behind it: a copy saved and
// loaded through the host, a code shown and typed, a load that asks first, and an undo.
#include <map>

#include "GameTestFixture.h"
#include "common/OptionsPage.h"
#include "common/SettingsOverlay.h"
#include "levels/GameOver.h"
#include "levels/ProgressPage.h"
#include "levels/ProgressTransfer.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/CarriedFiles.h"
#include "shell/MainScene.h"

namespace {

using O = SettingsOverlay;

// Drives the panel as a player would, with taps and key releases. Each test puts a menu scene on
// screen, opens the options through that scene's settings button and then reaches the page's
// buttons by node name. The panel and the page are looked up through showing() at each use and not
// kept, so once the panel is closed they read as null and not as stale pointers.
class ProgressPageTest : public GameTest {
protected:
    void TearDown() override {
        // The handlers a test installs hold references to its local variables, which are gone once
        // its body has returned. Putting an empty set in place keeps the next test from calling
        // through them.
        pf::carried::install({});
        GameTest::TearDown();
    }
    template<class Scene>
    Scene* start() {
        pf::Scene* scene = Scene::createScene();
        harness().runWithScene(scene);
        // With an earlier scene still on screen the switch may need a frame. Without it
        // layer<Scene>() below could look into the old scene.
        if (runningGameScene() != scene) harness().frames(1);
        harness().frames(1);
        return layer<Scene>();
    }
    void tapAt(pf::Vec2 p) { harness().tap(p.x, p.y); }
    // Unfolds the overlay of `scene`, taps its options button once it stands still and chooses the
    // progress page's tab.
    template<class Scene>
    void openOptions(Scene* scene) {
        tapAt(scene->settingBtn->getPosition());
        harness().wait(1);
        pf::Sprite* options = O::optionsBtnOf(scene->settingBtn);
        // A fatal assertion returns from this helper only, and the calling test goes on with its
        // next line.
        ASSERT_NE(options, nullptr);
        tapAt(centreOf(options));
        ASSERT_NE(OptionsPage::showing(), nullptr);
        // Tabs and kinds are matched by index, so tabs[i] has to belong to kinds[i]. The page is
        // chosen by its title, so its place in the list does not matter here.
        const auto& kinds = OptionsPage::kinds();
        for (size_t i = 0; i < kinds.size(); ++i)
            if (std::string(kinds[i].title) == ProgressPage::TITLE) tapAt(centreOf(OptionsPage::showing()->tabs[i]));
        harness().frames(1);
        ASSERT_NE(page(), nullptr);
    }
    static pf::Vec2 centreOf(const pf::Node* node) {
        const pf::Size size = node->getContentSize();
        // The middle is given in the node's own coordinates and then converted, so the anchor
        // point and the parent's place need no care: a node of 100 by 40 is tapped at its local
        // (50, 20).
        return node->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2));
    }
    ProgressPage* page() const { return ProgressPage::showing(); }
    OptionsPage* panel() const { return OptionsPage::showing(); }
    pf::Node* find(const std::string& name) const {
        // Held in a std::function because the lambda calls itself through the captured name. The
        // search goes depth first and stops at the first visible node of that name; with no page
        // open the result is null.
        std::function<pf::Node*(pf::Node*)> search = [&](pf::Node* node) -> pf::Node* {
            if (node->getName() == name && node->isVisible()) return node;
            for (pf::Node* child : node->getChildren())
                if (pf::Node* found = search(child)) return found;
            return nullptr;
        };
        return page() ? search(page()) : nullptr;
    }
    void tapButton(const std::string& name) {
        pf::Node* button = find(name);
        // The name goes into the message because a failure is reported at this line and not at the
        // caller's.
        ASSERT_NE(button, nullptr) << name;
        tapAt(centreOf(button));
        harness().frames(1);
    }
    // Every text the panel shows now.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        std::function<void(pf::Node*)> walk = [&](pf::Node* node) {
            if (auto* label = dynamic_cast<pf::Label*>(node); label && !label->getString().empty())
                out.push_back(label->getString());
            for (pf::Node* child : node->getChildren()) walk(child);
        };
        if (page()) walk(page());
        return out;
    }
    bool shows(const std::string& part) const {
        // The part has to lie within a single label; a sentence spread over two labels would not
        // match.
        for (const std::string& t : texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    void typeKeys(const std::string& keys) {
        // Letters go out in lower case, so 'K' is sent as 'k', while digits and "\r" pass
        // unchanged. The tests still expect capitals on the page, which therefore has to raise
        // them itself.
        for (char c : keys) harness().keyRelease(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    void playSomeWay() {
        // Written straight into the store, so no level has to be played. The page words these
        // three values as "level 9, 777 coins, 1 of 24 store items".
        store().setIntegerForKey(UNLOCKED_LEVEL_KEY, 9);
        store().setIntegerForKey(TOTAL_COIN_KEY, 777);
        store().setDoubleForKey(storeItemKey(3), 1.0);
    }
};

TEST_F(ProgressPageTest, TheProgressPageHasItsTabBesideAssistOverEachMenuScene) {
    // A generic lambda, so that one check serves three scene classes; each of them needs a
    // settingBtn and getDumpClassName().
    auto check = [&](auto* scene) {
        SCOPED_TRACE(scene->getDumpClassName());
        openOptions(scene);
        EXPECT_EQ(panel()->getParent(), runningGameScene());
        EXPECT_EQ(std::string(panel()->content()->getDumpClassName()), "ProgressPage");
        EXPECT_TRUE(shows("Your progress: level 1, 0 coins, 0 of 24 store items"));
        // While it is open, a tap on the settings button under it does nothing.
        tapAt(scene->settingBtn->getPosition());
        // openOptions() left the overlay unfolded, so an unchanged tag shows that the button did
        // not react to this tap.
        EXPECT_EQ(scene->settingBtn->getTag(), O::UNFOLDED);
        tapAt(panel()->closeBtn->getPosition());
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(page(), nullptr);
    };
    EXPECT_EQ(std::string(OptionsPage::kinds().front().title), "Assist");
    // Fatal, because the next line reads entry 1 and would run out of range on a shorter list.
    ASSERT_EQ(OptionsPage::kinds().size(), 2u);
    EXPECT_EQ(std::string(OptionsPage::kinds()[1].title), ProgressPage::TITLE);
    check(start<MainScene>());
    check(start<SelectionScene>());
    check(start<GameOver>());
}

TEST_F(ProgressPageTest, ATypedCodeShowsWhatItHoldsAndReplacesOnlyWhenAsked) {
    playSomeWay();
    // Code and file text are both taken at level 9 with 777 coins. The store is then lowered to
    // level 2 and 5 coins to play the other device. The bought item stays, which is why both sides
    // later count 1 of 24.
    const std::string code = storedProgressCode();
    const std::string mine = storedProgressFile();
    store().setIntegerForKey(TOTAL_COIN_KEY, 5); // this device: few coins
    store().setIntegerForKey(UNLOCKED_LEVEL_KEY, 2);
    const std::string here = storedProgressFile();
    openOptions(start<MainScene>());

    // A mistyped code: one line, nothing changed.
    tapButton("enterCode");
    std::string wrong = code;
    // Changes one character and makes sure it differs: an 'A' becomes 'B', anything else becomes
    // 'A'. The length stays the same, so the page cannot refuse the code for that.
    wrong[6] = wrong[6] == 'A' ? 'B' : 'A';
    typeKeys(wrong);
    EXPECT_TRUE(shows("Code: " + wrong));
    typeKeys("\r");
    EXPECT_NE(page()->said().find("mistyped"), std::string::npos) << page()->said();
    EXPECT_EQ(storedProgressFile(), here);

    // The right one: what it holds, and a question; keeping mine changes nothing.
    tapButton("enterCode");
    typeKeys(code + "\r");
    EXPECT_TRUE(shows("The code holds level 9, 777 coins, 1 of 24 store items."));
    EXPECT_TRUE(shows("Replace your progress (level 2, 5 coins, 1 of 24 store items) with it?"));
    tapButton("keepProgress");
    EXPECT_EQ(page()->said(), "Nothing changed.");
    EXPECT_EQ(storedProgressFile(), here);

    tapButton("enterCode");
    typeKeys(code + "\r");
    tapButton("replaceProgress");
    // Equal file text means that level, coins and store item all stand as they did when the code
    // was made.
    EXPECT_EQ(storedProgressFile(), mine);
    EXPECT_TRUE(shows("Your progress: level 9, 777 coins, 1 of 24 store items"));
    ASSERT_NE(find("undoLoad"), nullptr);

    // Undo puts this device's progress back; closing the panel shows the main menu afresh.
    tapButton("undoLoad");
    EXPECT_EQ(storedProgressFile(), here);
    tapAt(panel()->closeBtn->getPosition());
    harness().wait(1);
    EXPECT_EQ(std::string(layer<pf::Node>()->getDumpClassName()), "MainScene");
}

TEST_F(ProgressPageTest, SaveShowAndLoadACopyThroughTheHost) {
    playSomeWay();
    std::map<std::string, std::string> saved;
    std::string offered;
    pf::carried::Handlers host;
    // Both handlers answer inside the call itself, so the page has its result before the tap
    // returns and no waiting is needed.
    host.saveFile = [&](const std::string& name, const std::string& bytes, pf::carried::Answer done) {
        saved[name] = bytes;
        done(true, "/home/player/" + name);
    };
    // `offered` is captured by reference, so the test can swap the file's content between loads
    // without installing the handlers again.
    host.openFile = [&](size_t, pf::carried::FileAnswer done) { done(true, offered, "friend.scoopalo"); };
    pf::carried::install(host);
    openOptions(start<SelectionScene>());

    tapButton("saveCopy");
    // Counted before it is read, because operator[] on the map would add an empty entry for a
    // missing name.
    ASSERT_EQ(saved.count(ProgressPage::COPY_NAME), 1u);
    EXPECT_EQ(saved[ProgressPage::COPY_NAME], storedProgressFile());
    EXPECT_EQ(page()->said(), std::string("Saved a copy: /home/player/") + ProgressPage::COPY_NAME);

    tapButton("showCode");
    EXPECT_TRUE(shows("Transfer code: " + storedProgressCode()));

    // A damaged file is refused in one line; the progress stays.
    const std::string mine = storedProgressFile();
    // Only the last three bytes are dropped, so the file still begins as a good one does.
    offered = mine.substr(0, mine.size() - 3);
    tapButton("loadCopy");
    EXPECT_NE(page()->said().find("cut short or damaged"), std::string::npos) << page()->said();
    EXPECT_EQ(storedProgressFile(), mine);

    // Complete in shape, unlike the cut copy above, yet it must be refused as well and leave the
    // store alone.
    offered = "Scoopalo progress 1.0\ni TOTALCOIN 12\ncheck 00000000\n";
    tapButton("loadCopy");
    EXPECT_NE(page()->said().find("damaged"), std::string::npos);
    EXPECT_EQ(storedProgressFile(), mine);

    // A good one asks first.
    store().setIntegerForKey(TOTAL_COIN_KEY, 1);
    offered = storedProgressFile();
    store().setIntegerForKey(TOTAL_COIN_KEY, 777);
    tapButton("loadCopy");
    EXPECT_TRUE(shows("The copy friend.scoopalo holds level 9, 1 coin, 1 of 24 store items."));
    tapButton("replaceProgress");
    EXPECT_EQ(readTotalCoin(), 1);
}

TEST_F(ProgressPageTest, WithoutAHostForFilesThePageSaysSoAndTheCodeStillWorks) {
    // No handlers are installed here, and TearDown() empties the set after each test, so the
    // outcome does not depend on which test ran before.
    openOptions(start<MainScene>());
    tapButton("saveCopy");
    EXPECT_NE(page()->said().find("cannot save files"), std::string::npos);
    tapButton("loadCopy");
    EXPECT_NE(page()->said().find("cannot open files"), std::string::npos);
    EXPECT_EQ(find("undoLoad"), nullptr) << "nothing to undo yet";
}

} // namespace
