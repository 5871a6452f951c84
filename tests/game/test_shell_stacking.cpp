// How each scene of the flow stacks its pictures: what is drawn over what, from the back to the front.
#include <functional>

#include "GameTestFixture.h"
#include "base/Random.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "ui/ScrollView.h"

namespace {

// A node as "picture@z" (its class name when it shows no picture of its own).
std::string described(const pf::Node* node) {
    // The picture name comes first, so two nodes of the same class can be told apart; the class
    // name serves only nodes with an empty picture, such as the menu listed as "Menu@10".
    std::string picture = node->getDumpPicture();
    if (picture.empty()) picture = node->getDumpClassName();
    return picture + "@" + std::to_string(node->getLocalZOrder());
}

// The children of `parent` from the back to the front.
std::vector<std::string> stack(const pf::Node* parent) {
    std::vector<std::string> shown;
    // Nothing is sorted here: the order is the one getChildren holds. Nodes with equal z are
    // therefore told apart by their place in the list, and swapping two of them fails a test
    // although their z values still match.
    for (const pf::Node* child : parent->getChildren()) shown.push_back(described(child));
    return shown;
}

class Stacking : public GameTest {
protected:
    // Takes the scene's first child as its layer, without running the scene, so the stacks are
    // those left by construction. The result is null if that child is not a T.
    template<class T>
    T* made(pf::Scene* scene) {
        return dynamic_cast<T*>(scene->getChildren().front());
    }
};

TEST_F(Stacking, TheNoticeAndTheLoadingScene) {
    EXPECT_EQ(stack(made<PrivacyPolicy>(PrivacyPolicy::createScene())),
              (std::vector<std::string>{"Privacy_Policy/privacy.png@0", "Privacy_Policy/ok_button.png@0",
                                        "Privacy_Policy/privacy_button.png@0"}));

    // Background 2 and fill 5 on these draws.
    for (unsigned seed = 1; seed < 500; ++seed) {
        pf::setRandomSeed(seed);
        // The first draw picks the background and the second the bar's fill, so both must match in
        // this order. A pair like this turns up about once in 36 seeds, which makes 499 tries
        // ample.
        if (pf::random(1, 6) == 2 && pf::random(1, 6) == 5) {
            // The check has used up the two draws. Seeding again rewinds the generator, so that
            // createScene draws the same 2 and 5.
            pf::setRandomSeed(seed);
            break;
        }
    }
    EXPECT_EQ(stack(made<LoadingScene>(LoadingScene::createScene())),
              (std::vector<std::string>{"loading scene/bg/2.png@0", "main Scene/text.png@0",
                                        "loading scene/bar/bgBar.png@0", "loading scene/bar/5.png@0"}));
}

TEST_F(Stacking, TheMainMenuDrawsSkyAndMotionsBehindItsPictureAndTheMenuOnTop) {
    MainScene* menu = made<MainScene>(MainScene::createScene());
    const std::string cloud = "main Scene/cloud.png@-1";
    // The nine nodes at -1 lie behind the background picture at 0, and the menu at 10 stays on top
    // of everything else in the layer.
    EXPECT_EQ(stack(menu), (std::vector<std::string>{
                               "main Scene/sky.png@-1", cloud, cloud, cloud, "main Scene/kite.png@-1",
                               "main Scene/raise.png@-1", "main Scene/bubble1.png@-1", "main Scene/bubble2.png@-1",
                               "main Scene/bubble3.png@-1", "main Scene/bg.png@0", "main Scene/girl.png@0",
                               "main Scene/text.png@0", "setting btns/menue/1.png@0", "Menu@10"}));
    // The eyeball and lens at -1 come before the closed eyes at 0, which can therefore cover them
    // when shown.
    EXPECT_EQ(stack(menu->girl), (std::vector<std::string>{"main Scene/eyeBall.png@-1", "main Scene/lense.png@-1",
                                                           "main Scene/closeEyes.png@0"}));
    EXPECT_EQ(stack(menu->settingBtn),
              (std::vector<std::string>{"setting btns/volume/1.png@0", "setting btns/sound/1.png@0",
                                        "setting btns/1.png@1"}));
}

TEST_F(Stacking, TheLevelMapHasTheStripOverItsSkyAndTheOverlayOverTheStrip) {
    SelectionScene* map = made<SelectionScene>(SelectionScene::createScene());
    const std::string cloud = "main Scene/cloud.png@0";
    std::vector<std::string> layer = stack(map);
    // Must stop the test on a mismatch, because the next lines read index 8 of both the
    // descriptions and the children.
    ASSERT_EQ(layer.size(), 10u);
    // Slot 8 is compared with itself, which leaves its description open; the strip is identified
    // by pointer and z just below. With the strip at 1 and the settings button at 11, the button
    // stays on top.
    EXPECT_EQ(layer, (std::vector<std::string>{"selection/bg/sky.png@0", cloud, cloud, cloud, "selection/text.png@0",
                                               "main Scene/bubble1.png@0", "main Scene/bubble2.png@0",
                                               "main Scene/bubble3.png@0", layer[8], "setting btns/menue/1.png@11"}));
    EXPECT_EQ(map->getChildren()[8], map->levelStrip);
    EXPECT_EQ(map->levelStrip->getLocalZOrder(), 1);

    std::vector<std::string> strip = {"selection/bg/1.png@0", "selection/bg/2.png@0", "selection/bg/3.png@0",
                                      "selection/bg/4.png@0"};
    // The level buttons follow the four background pieces in number order, so level n stands at
    // index n + 3: level 1 at 4 and level 45 at 48, the last of 49 entries.
    for (int n = 1; n <= 45; ++n) strip.push_back("selection/" + std::to_string(n) + ".png@0");
    EXPECT_EQ(stack(map->levelStrip->getInnerContainer()), strip);
}

TEST_F(Stacking, TheResultScenesPutTheirTitleOverTheBackgroundAndTheMenuOnTop) {
    struct Case {
        const char* name = nullptr;
        // A function and not a finished scene, so each scene is built in its own turn of the loop.
        std::function<pf::Scene*()> make;
        const char* title = nullptr;
    };
    const Case cases[] = {
        {"GameOver", [] { return GameOver::createScene(); }, "LastScene/gameover.png@0"},
        {"LevelCompleted", [] { return LevelCompleted::createScene(); }, "LastScene/level-completed.png@0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Node* result = c.make()->getChildren().front();
        EXPECT_EQ(stack(result),
                  (std::vector<std::string>{"LastScene/bg.png@0", c.title, "setting btns/menue/1.png@0", "Menu@10"}));
    }
}

} // namespace
