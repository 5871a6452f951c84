// The automation dump: each scene of the flow lists its own members under their own names.
#include <algorithm>
#include <functional>

#include "GameTestFixture.h"
#include "base/DumpFields.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/SelectionScene.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"

namespace {

// Builds six scenes one by one, lets the layer of each write its fields into a pf::DumpFields, and
// compares the names found with an expected list. Entries the list does not name are dropped
// first, so an extra member passes, while a missing, repeated or moved one fails. The lists are
// joined from shared pieces, since four of the scenes carry the same overlay members. The dump is
// taken straight after the scene is made, before it has run a frame, so the members must be ready
// to dump by then.
struct DumpCase {
    const char* className = nullptr;
    std::function<pf::Scene*()> make;
    std::vector<std::string> members; // in the order of the scene's documents
};

// The place of this block differs by scene: GameOver lists coinLabel before it, LevelCompleted
// lists coinLabel after it, behind titleSprite.
const std::vector<std::string> OVERLAY = {"settingBtn", "linkBtn", "soundBtn", "volumeBtn", "isSoundOn", "isVolumeOn"};

// The first list is taken by value and grown, so OVERLAY and the other shared lists stay as they
// are for the next case.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Dump : public GameTest {};

TEST_F(Dump, EverySceneDumpsItsMembersInOrder) {
    std::vector<std::string> selection =
        join(OVERLAY, {"titleText", "cloud1", "cloud2", "cloud3", "bubble1", "bubble2", "bubble3"});
    // Adds btnLevel1 to btnLevel45, which must come before btnLevelArr in the dump.
    for (int n = 1; n <= 45; ++n) selection.push_back("btnLevel" + std::to_string(n));
    selection = join(selection, {"btnLevelArr", "levelStrip", "sky", "visibleSize"});
    const std::vector<std::string> result = {"replayItem", "nextItem", "homeItem", "menu", "visibleSize"};
    const DumpCase cases[] = {
        {"PrivacyPolicy",
         [] { return PrivacyPolicy::createScene(); },
         {"background", "okButton", "privacyButton", "visibleSize"}},
        {"LoadingScene",
         [] { return LoadingScene::createScene(); },
         {"sceneNum", "currentTime", "background", "loadingText", "barBackground", "bar", "adClosed", "barScale",
          "timeStep", "totalTime", "visibleSize"}},
        {"MainScene", [] { return MainScene::createScene(); },
         join(OVERLAY, {"background", "girl", "closeEyes", "eyeBall", "lense", "kite", "sky", "raise", "bubble1",
                        "bubble2", "bubble3", "cloud1", "cloud2", "cloud3", "playItem", "moreGamesItem", "rateUsItem",
                        "menu", "visibleSize"})},
        {"SelectionScene", [] { return SelectionScene::createScene(); }, selection},
        {"GameOver", [] { return GameOver::createScene(); },
         join(join({"coinLabel"}, OVERLAY), join({"background", "titleSprite"}, result))},
        {"LevelCompleted", [] { return LevelCompleted::createScene(); },
         join(OVERLAY, join({"background", "titleSprite", "coinLabel"}, result))},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.className);
        pf::Scene* scene = c.make();
        // The layer is taken to be the scene's first child; a scene that put something else in
        // front would fail the class name check below.
        pf::Node* layer = scene->getChildren().front();
        EXPECT_STREQ(layer->getDumpClassName(), c.className);
        pf::DumpFields fields;
        layer->dumpFields(fields);
        std::vector<std::string> names;
        for (const auto& entry : fields.entries) {
            // Walks the dump rather than the expected list, so the names keep the dump's own order
            // and the comparison below tests it.
            if (std::find(c.members.begin(), c.members.end(), entry.first) != c.members.end()) {
                names.push_back(entry.first);
            }
        }
        EXPECT_EQ(names, c.members);
        // The dump can be written out.
        EXPECT_FALSE(fields.toJson().empty());
        harness().runWithScene(scene);
        harness().frames(1);
    }
}

} // namespace
