// The settings overlay of the four menu-like scenes: unfolding, folding, the two volume switches and the store link.
#include <functional>
#include <optional>

#include "GameTestFixture.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "services/OpenUrl.h"
#include "shell/MainScene.h"
#include "common/PageAddresses.h"
#include "common/SettingsOverlay.h"

namespace {

// Drives the settings overlay of four scenes with taps and simulated time, then checks the tags,
// positions, pictures, volumes and opened pages that result. Each table row supplies a scene's
// factory and the values expected of it, and the tests either loop over the table or pick a row by
// index. A test calls start first, which runs the scene and stores its overlay in the fixture; the
// tap helpers and visibility checks all work through that stored value. Reading the played effects
// also empties their log, so a click count covers what was played since the last reading.
struct OverlayCase {
    const char* name = nullptr;
    std::function<pf::Scene*()> make;
    pf::Vec2 position;
    int z = 0;
    const char* page = nullptr;
};

// The order matters, because tests pick rows by index: 0 is the main menu, 1 the level map, 2 and
// 3 the two result scenes. The name is also compared with the class name the running layer
// reports, so it has to match that text exactly.
const OverlayCase SCENES[] = {
    {"MainScene", [] { return MainScene::createScene(); }, {57.799377f, 521.4468f}, 0, pages::MAKER_STORE_PAGE},
    {"SelectionScene",
     [] { return SelectionScene::createScene(); },
     {904.8571f, 529.4336f},
     11,
     pages::GAME_STORE_PAGE},
    {"GameOver", [] { return GameOver::createScene(); }, {904.8571f, 529.4336f}, 0, pages::GAME_STORE_PAGE},
    {"LevelCompleted", [] { return LevelCompleted::createScene(); }, {904.8571f, 529.4336f}, 0, pages::GAME_STORE_PAGE},
};

using O = SettingsOverlay;

// The overlay of whichever of the four scenes `layer` is.
SettingsOverlay overlayOf(pf::Node* layer) {
    // The accessor is called on the concrete class, so each type is tried in turn. The last cast
    // is to a reference: a layer of some other type throws std::bad_cast there instead of yielding
    // a null pointer. The layer itself must not be null, which start checks beforehand.
    if (auto* s = dynamic_cast<MainScene*>(layer)) return s->settingsOverlay();
    if (auto* s = dynamic_cast<SelectionScene*>(layer)) return s->settingsOverlay();
    if (auto* s = dynamic_cast<GameOver*>(layer)) return s->settingsOverlay();
    return dynamic_cast<LevelCompleted&>(*layer).settingsOverlay();
}

class Overlay : public GameTest {
protected:
    // Can be called repeatedly within one test, as the loops over the scenes do; each call
    // replaces the stored overlay with that of the new scene.
    void start(const OverlayCase& c) {
        pf::Scene* scene = c.make();
        harness().runWithScene(scene);
        // When another scene is already running, the new one may not have taken over yet, so it
        // gets one frame to do so. The second frame below is run in either case, before the layer
        // is looked up.
        if (runningGameScene() != scene) harness().frames(1);
        harness().frames(1);
        ASSERT_NE(layer<pf::Node>(), nullptr);
        // Taken once per start, yet the tests see soundBtn and isSoundOn change after a tap, so
        // the stored value follows the scene's live state and is no snapshot. It belongs to this
        // scene and has to be renewed when the scene changes.
        overlay.emplace(overlayOf(layer<pf::Node>()));
    }
    void tapSettings() { tapAt(overlay->settingBtn->getPosition()); }
    // Taps where a child button stands when fully unfolded.
    void tapUnfolded(float y) { tapAt(overlay->settingBtn->convertToWorldSpace(pf::Vec2(O::CHILD_X, y))); }
    void tapAt(pf::Vec2 p) { harness().tap(p.x, p.y); }
    bool childrenVisible() const {
        return overlay->volumeBtn->isVisible() && overlay->soundBtn->isVisible() && overlay->linkBtn->isVisible();
    }
    // Not the opposite of childrenVisible: with only some of the three shown, both return false,
    // so a half-finished show or hide fails either check.
    bool childrenHidden() const {
        return !overlay->volumeBtn->isVisible() && !overlay->soundBtn->isVisible() && !overlay->linkBtn->isVisible();
    }
    // Drains the whole effect log, so other sounds played since the last reading are dropped along
    // with the clicks.
    int clicks() {
        int n = 0;
        for (const auto& path : takeEffects()) n += path == "sound/click.mp3" ? 1 : 0;
        return n;
    }
    // Empty until start has run, so every helper that dereferences it needs start first.
    std::optional<SettingsOverlay> overlay;
};

TEST_F(Overlay, EachSceneBuildsItFoldedInItsPlace) {
    for (const OverlayCase& c : SCENES) {
        SCOPED_TRACE(c.name);
        start(c);
        EXPECT_EQ(overlay->settingBtn->getPosition(), c.position);
        EXPECT_EQ(overlay->settingBtn->getLocalZOrder(), c.z);
        EXPECT_EQ(overlay->settingBtn->getTag(), O::FOLDED);
        EXPECT_EQ(overlay->settingBtn->getDumpPicture(), "setting btns/menue/1.png");
        EXPECT_TRUE(childrenHidden());
        for (pf::Sprite* child : {overlay->volumeBtn, overlay->soundBtn, overlay->linkBtn}) {
            EXPECT_EQ(child->getParent(), overlay->settingBtn);
            EXPECT_EQ(child->getPosition(), pf::Vec2(O::CHILD_X, O::FOLDED_Y));
        }
        // All three children share one spot while folded, and this z puts the link over the other
        // two.
        EXPECT_EQ(overlay->linkBtn->getLocalZOrder(), 1);
        EXPECT_TRUE(overlay->isSoundOn);
        EXPECT_TRUE(overlay->isVolumeOn);
        EXPECT_EQ(overlay->soundBtn->getDumpPicture(), "setting btns/sound/1.png");
        EXPECT_EQ(overlay->volumeBtn->getDumpPicture(), "setting btns/volume/1.png");
    }
}

TEST_F(Overlay, UnfoldsAndFoldsWithAClickAndTheLinkOpensTheScenesPage) {
    for (const OverlayCase& c : SCENES) {
        SCOPED_TRACE(c.name);
        start(c);
        // Building the scene may have played sounds, and the previous row opened a page; both logs
        // are emptied so that the counts below belong to this row's taps.
        takeEffects();
        pf::clearOpenedUrls();

        tapSettings();
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(overlay->settingBtn->getTag(), O::UNFOLDED);
        EXPECT_TRUE(childrenVisible());
        // Long enough for the unfolding to end. The heights are then compared exactly, so the
        // motion has to land on its target and not merely near it.
        harness().wait(0.7f);
        EXPECT_EQ(overlay->volumeBtn->getPositionY(), O::VOLUME_Y);
        EXPECT_EQ(overlay->soundBtn->getPositionY(), O::SOUND_Y);
        EXPECT_EQ(overlay->linkBtn->getPositionY(), O::LINK_Y);

        tapUnfolded(O::LINK_Y);
        EXPECT_EQ(clicks(), 1);
        ASSERT_EQ(pf::openedUrls().size(), 1u);
        EXPECT_EQ(pf::openedUrls()[0], c.page);
        EXPECT_EQ(std::string(layer<pf::Node>()->getDumpClassName()), c.name) << "the link left the scene";

        tapSettings();
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(overlay->settingBtn->getTag(), O::FOLDED);
        // The two waits bracket the hide: at 0.45 s the children still show, at 0.55 s they are
        // gone. The last 0.2 s brings the total to 0.75 s, by which time the fold motion has ended
        // as well.
        harness().wait(0.45f);
        EXPECT_TRUE(childrenVisible());
        harness().wait(0.1f);
        // Hidden half a second after the tap, while the fold motion still runs.
        EXPECT_TRUE(childrenHidden());
        EXPECT_NE(overlay->linkBtn->getPositionY(), O::FOLDED_Y);
        harness().wait(0.2f);
        EXPECT_EQ(overlay->linkBtn->getPositionY(), O::FOLDED_Y);
        EXPECT_EQ(overlay->volumeBtn->getPositionY(), O::FOLDED_Y);
    }
}

TEST_F(Overlay, ASwitchAnswersOnlyOnceFullyUnfolded) {
    start(SCENES[0]);
    tapSettings();
    harness().wait(0.3f);
    takeEffects();
    // These taps aim at the final spots while the children are still on their way, 0.3 s into the
    // unfolding. The switches, both volumes, the page log and the click log must all stay
    // untouched.
    tapUnfolded(O::SOUND_Y);
    tapUnfolded(O::VOLUME_Y);
    tapUnfolded(O::LINK_Y);
    EXPECT_TRUE(overlay->isSoundOn);
    EXPECT_TRUE(overlay->isVolumeOn);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(pf::openedUrls().empty());
    EXPECT_EQ(clicks(), 0);

    // Together with the first 0.3 s this makes 0.8 s, past the end of the unfolding, so the same
    // tap on the sound switch now counts.
    harness().wait(0.5f);
    tapUnfolded(O::SOUND_Y);
    EXPECT_FALSE(overlay->isSoundOn);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Overlay, TheSwitchesSetTheVolumesAndSwapTheirPictures) {
    start(SCENES[2]);
    tapSettings();
    harness().wait(0.7f);
    takeEffects();
    // Kept because a switch swaps in another sprite: after the tap soundBtn points to the new one,
    // and only this pointer still reaches the old.
    pf::Sprite* firstSound = overlay->soundBtn;

    tapUnfolded(O::SOUND_Y);
    EXPECT_FALSE(overlay->isSoundOn);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // The sound switch governs the music alone; the effects have their own switch, tapped further
    // down.
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_NE(overlay->soundBtn, firstSound);
    EXPECT_EQ(overlay->soundBtn->getDumpPicture(), "setting btns/sound/2.png");
    EXPECT_EQ(overlay->soundBtn->getPosition(), pf::Vec2(O::CHILD_X, O::SOUND_Y));
    EXPECT_TRUE(overlay->soundBtn->isVisible());
    // The old picture stays behind, hidden.
    EXPECT_EQ(firstSound->getParent(), overlay->settingBtn);
    EXPECT_FALSE(firstSound->isVisible());

    tapUnfolded(O::VOLUME_Y);
    EXPECT_FALSE(overlay->isVolumeOn);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    EXPECT_EQ(overlay->volumeBtn->getDumpPicture(), "setting btns/volume/2.png");
    // Both taps clicked, the second one too although it silenced the effects.
    EXPECT_EQ(clicks(), 2);

    // With effects off the clicks still play, at volume 0.
    tapUnfolded(O::SOUND_Y);
    EXPECT_TRUE(overlay->isSoundOn);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(overlay->soundBtn->getDumpPicture(), "setting btns/sound/1.png");
    EXPECT_EQ(clicks(), 1);

    tapUnfolded(O::VOLUME_Y);
    EXPECT_TRUE(overlay->isVolumeOn);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(overlay->volumeBtn->getDumpPicture(), "setting btns/volume/1.png");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Overlay, MusicOffKeepsTheMusicPlayingSilently) {
    start(SCENES[0]);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    tapSettings();
    harness().wait(0.7f);
    tapUnfolded(O::SOUND_Y);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // Off means volume 0, neither stopped nor paused, so the track runs on unheard and switching
    // it on again only has to raise the volume.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(audio().isMusicPaused());
}

TEST_F(Overlay, TheNextSceneShowsTheSwitchesAsTheyWereLeft) {
    start(SCENES[0]);
    tapSettings();
    harness().wait(0.7f);
    tapUnfolded(O::SOUND_Y);
    // The switches survive the scene change but the unfolding does not: each new overlay starts
    // folded, with the music shown as off and the effects as on.
    for (const OverlayCase& c : {SCENES[1], SCENES[2], SCENES[3]}) {
        SCOPED_TRACE(c.name);
        start(c);
        EXPECT_FALSE(overlay->isSoundOn);
        EXPECT_TRUE(overlay->isVolumeOn);
        EXPECT_EQ(overlay->settingBtn->getTag(), O::FOLDED);
        EXPECT_EQ(overlay->soundBtn->getDumpPicture(), "setting btns/sound/2.png");
        EXPECT_EQ(overlay->volumeBtn->getDumpPicture(), "setting btns/volume/1.png");
    }
}

TEST_F(Overlay, AVolumeNotExactlyFullShowsAsOff) {
    // Set before start, because the overlay takes its switches from the volumes when it is built.
    // Even 0.999 counts as off, since only exactly 1 is on.
    audio().setEffectsVolume(0.999f);
    audio().setBackgroundMusicVolume(0.5f);
    start(SCENES[3]);
    EXPECT_FALSE(overlay->isVolumeOn);
    EXPECT_FALSE(overlay->isSoundOn);
    EXPECT_EQ(overlay->volumeBtn->getDumpPicture(), "setting btns/volume/2.png");
    EXPECT_EQ(overlay->soundBtn->getDumpPicture(), "setting btns/sound/2.png");
    // Turning one on sets it to exactly full.
    tapSettings();
    harness().wait(0.7f);
    tapUnfolded(O::VOLUME_Y);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
}

TEST_F(Overlay, UnfoldingAgainBeforeTheHideKeepsTheButtonsShownAndAnswering) {
    start(SCENES[1]);
    tapSettings();
    harness().wait(0.7f);
    tapSettings(); // fold: the hide is due 0.5 s later
    harness().wait(0.2f);
    tapSettings(); // unfold again before it
    EXPECT_EQ(overlay->settingBtn->getTag(), O::UNFOLDED);
    // Counted from the fold tap this is 0.9 s, well past the 0.5 s at which the hide was due, so a
    // hide left pending would have shown by now.
    harness().wait(0.7f);
    EXPECT_TRUE(childrenVisible());
    tapUnfolded(O::SOUND_Y);
    EXPECT_FALSE(overlay->isSoundOn);
    EXPECT_TRUE(overlay->soundBtn->isVisible());
    // Leaves time for a late hide to strike after the switch has swapped its sprite.
    harness().wait(2);
    EXPECT_TRUE(childrenVisible());
}

TEST_F(Overlay, ATapAwayFromTheButtonsChangesNothing) {
    start(SCENES[2]);
    takeEffects();
    tapUnfolded(O::SOUND_Y); // folded: nothing stands there yet
    harness().tap(480, 600);
    EXPECT_EQ(overlay->settingBtn->getTag(), O::FOLDED);
    EXPECT_TRUE(childrenHidden());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(clicks(), 0);
}

} // namespace
