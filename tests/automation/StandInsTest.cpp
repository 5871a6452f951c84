// The host's stand-ins: the interstitial card's life, the banner, the exit dialogue's buttons, the bridge.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "HostLayers.h"
#include "base/Log.h"
#include "StandIns.h"
#include "core/Harness.h"
#include "backends/Screenshot.h"
#include "WebPages.h"
#include "levels/FirstPlay.h"
#include "levels/SavedProgress.h"
#include "services/HostBridge.h"
#include "services/SettingsStore.h"

using host::StandIns;

namespace {

void tickFor(StandIns& s, float seconds) {
    // Rounds to the nearest tick: half a second is 30 ticks, and one sixtieth is 1 even if the
    // float product falls slightly under a whole number.
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) s.tick(1.0f / 60);
}

TEST(StandIns, TheCardLoadsAMomentAfterTheRequestShowsOnceAndReadsClosedOnlyWhenDismissed) {
    StandIns s(false);
    // Without a request there is no card that could have closed, so this reads false.
    EXPECT_FALSE(s.isInterstitialClosed());
    s.requestInterstitial();
    s.showInterstitial(); // not loaded yet: nothing shows
    EXPECT_FALSE(s.cardShowing());
    // The early show call above is not remembered: once loading ends, the card still waits for a
    // new call.
    tickFor(s, StandIns::LOAD_SECONDS);
    EXPECT_FALSE(s.cardShowing()) << "loading is not showing";
    s.showInterstitial();
    EXPECT_TRUE(s.cardShowing());
    EXPECT_TRUE(s.modal());
    EXPECT_FALSE(s.isInterstitialClosed());
    s.showInterstitial(); // repeated calls are harmless
    // Also shows that the second show call did not disturb the countdown.
    EXPECT_EQ(s.cardSecondsLeft(), int(StandIns::CARD_SECONDS));
    // Together with the half second below this makes exactly the card's full time, so the card
    // must still be up here and gone after the next stretch.
    tickFor(s, StandIns::CARD_SECONDS - 0.5f);
    EXPECT_TRUE(s.cardShowing());
    tickFor(s, 0.5f);
    EXPECT_FALSE(s.cardShowing()) << "closes by itself after a few seconds";
    EXPECT_TRUE(s.isInterstitialClosed());
    s.showInterstitial();
    EXPECT_FALSE(s.cardShowing()) << "never shown twice";

    // A new request takes back the closed reading left by the card before it.
    s.requestInterstitial(); // the next visit asks again
    EXPECT_FALSE(s.isInterstitialClosed());
}

// A store of its own in a temporary folder, holding the highest unlocked level given.
class TemporaryStore {
public:
    explicit TemporaryStore(int unlocked) {
        // The process id keeps test programs running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("scoopalo-lesson-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The store is one object for the whole process, so whatever it had open is closed before
        // it opens this file. For the same reason two TemporaryStore objects must not live at
        // once.
        pf::SettingsStore::getInstance().close();
        EXPECT_TRUE(pf::SettingsStore::getInstance().open((dir_ / "settings.db").string()));
        pf::SettingsStore::getInstance().setIntegerForKey(UNLOCKED_LEVEL_KEY, unlocked);
    }
    ~TemporaryStore() {
        // Closed before the folder goes, so that the database file is not deleted while in use.
        pf::SettingsStore::getInstance().close();
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

TEST(StandIns, DuringTheFirstPlaysTheCardIsTheLessonItsStepsComingUpInOrder) {
    struct Case {
        int unlocked = 0;
        bool guidance = false, hintsOff = false, lesson = false;
    };
    // The lesson needs three things at once: an unlocked level below 3, guidance on and the Hints
    // switch on. Levels 2 and 3 stand on either side of the limit.
    const Case cases[] = {
        {0, true, false, true}, {2, true, false, true}, {3, true, false, false}, {0, false, false, false}, // --no-hints
        {0, true, true, false}, // the player's Hints switch is off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + (c.guidance ? "" : ", --no-hints") +
                     (c.hintsOff ? ", hints off" : ""));
        // Lives for one turn of the loop, and the continue below destroys it too, so each case
        // opens a store of its own.
        TemporaryStore store(c.unlocked);
        if (c.hintsOff) first_play::setHintsSetting(false);
        // Clears the record of hints already shown; otherwise shown() would still hold the steps
        // of the case before.
        first_play::reset();
        first_play::setGuidanceOn(c.guidance);
        StandIns s(false);
        // Ready skips the loading wait, so the ticks counted below all belong to the card's time
        // on screen.
        s.setCardMode(StandIns::CardMode::Ready);
        s.requestInterstitial();
        s.showInterstitial();
        ASSERT_TRUE(s.cardShowing());
        EXPECT_EQ(s.cardIsLesson(), c.lesson);
        if (!c.lesson) {
            EXPECT_STRNE(s.cardTip(), "") << "a tip card";
            EXPECT_TRUE(first_play::shown().empty());
            continue;
        }
        EXPECT_STREQ(s.cardTip(), "");
        std::vector<std::string> expected = {"lesson1"};
        // The first step comes up together with the card, before any tick.
        EXPECT_EQ(s.lessonStepsShown(), 1);
        EXPECT_EQ(first_play::shown(), expected);
        for (int step = 2; step <= 4; ++step) {
            // Stops one tick short of the step's time; the single tick after it must bring the
            // step up. Three such waits lead from step 1 to step 4.
            tickFor(s, StandIns::LESSON_STEP_SECONDS - 1.0f / 60);
            EXPECT_EQ(s.lessonStepsShown(), step - 1) << "not yet step " << step;
            tickFor(s, 1.0f / 60);
            EXPECT_EQ(s.lessonStepsShown(), step);
            expected.push_back("lesson" + std::to_string(step));
            EXPECT_EQ(first_play::shown(), expected);
        }
        // The lesson keeps the card's own life: it closes by itself when any card would.
        tickFor(s, StandIns::CARD_SECONDS - 3 * StandIns::LESSON_STEP_SECONDS - 1.0f / 60);
        EXPECT_TRUE(s.cardShowing());
        tickFor(s, 1.0f / 60);
        EXPECT_FALSE(s.cardShowing());
        EXPECT_EQ(first_play::shown().size(), 4u) << "each step is shown once";
    }
    // The record outlives this test, so later tests would otherwise start with the lesson's steps
    // in it.
    first_play::reset();
}

TEST(StandIns, OnATouchScreenTheCardSaysTapToClose) {
    StandIns s(false);
    EXPECT_STREQ(s.closeWords(), "Click to close");
    s.setTouchScreen(true);
    EXPECT_STREQ(s.closeWords(), "Tap to close");
}

TEST(StandIns, TheCardClosesOnAClickOrTheBackKeyAndScriptsChooseItsBehaviour) {
    struct Case {
        const char* how = nullptr;
        // A plain function pointer is enough: the lambdas capture nothing and get the object as an
        // argument.
        void (*close)(StandIns&);
    };
    const Case cases[] = {
        {"click",
         [](StandIns& s) {
             s.touch(pf::InputKind::TouchBegan, {100, 100});
             // The release is far from the press and the card closes all the same; unlike the
             // dialogue's buttons, it does not ask for both in one place.
             s.touch(pf::InputKind::TouchEnded, {500, 500});
         }},
        {"back key", [](StandIns& s) { s.backKey(); }},
        {"script",
         [](StandIns& s) {
             std::string error;
             EXPECT_TRUE(s.closeCard(error));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StandIns s(false);
        s.setCardMode(StandIns::CardMode::Ready);
        s.requestInterstitial();
        s.showInterstitial();
        ASSERT_TRUE(s.cardShowing()) << "ready: shows at once";
        c.close(s);
        EXPECT_FALSE(s.cardShowing());
        EXPECT_TRUE(s.isInterstitialClosed());
        std::string error;
        // With the card already gone, closing fails and says why, so a script can tell a real
        // close from one that did nothing.
        EXPECT_FALSE(s.closeCard(error));
        EXPECT_EQ(error, "no interstitial card is showing");
    }

    StandIns never(false);
    never.setCardMode(StandIns::CardMode::Never);
    never.requestInterstitial();
    // Time alone does not load the card in this mode, and the reading stays not closed, since no
    // card was ever shown.
    tickFor(never, 20);
    never.showInterstitial();
    EXPECT_FALSE(never.cardShowing());
    EXPECT_FALSE(never.isInterstitialClosed());
    never.setCardMode(StandIns::CardMode::Ready); // a pending request becomes ready
    never.showInterstitial();
    EXPECT_TRUE(never.cardShowing());
}

TEST(StandIns, NoAdsHidesTheBannerAndEveryCardReadsClosedAtOnce) {
    // The constructor's flag means no advertisements. Both objects get the same calls, so any
    // difference below comes from the flag.
    StandIns ads(false), none(true);
    for (StandIns* s : {&ads, &none}) {
        s->showBanner();
        s->requestInterstitial();
        s->showInterstitial();
    }
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_FALSE(ads.isInterstitialClosed());
    EXPECT_FALSE(none.bannerVisible());
    EXPECT_FALSE(none.cardShowing());
    // Reads closed though no card was shown, so a caller that waits for the card to close can go
    // on at once.
    EXPECT_TRUE(none.isInterstitialClosed());
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
}

TEST(StandIns, TheExitDialogueStaysOrQuitsOnlyWhenAButtonIsPressedAndReleased) {
    // The buttons' middles come from the same rectangles the dialogue uses, so the test still
    // holds if a button moves.
    const pf::Vec2 stay{StandIns::stayButtonRect().getMidX(), StandIns::stayButtonRect().getMidY()};
    const pf::Vec2 quit{StandIns::quitButtonRect().getMidX(), StandIns::quitButtonRect().getMidY()};
    StandIns s(false);
    s.showExitDialogue();
    ASSERT_TRUE(s.dialogueShowing());
    auto press = [&](pf::Vec2 from, pf::Vec2 to) {
        s.touch(pf::InputKind::TouchBegan, from);
        s.touch(pf::InputKind::TouchEnded, to);
    };
    press({480, 600}, {480, 600}); // outside both buttons
    // Press and release must fall on the same button; here neither one counts and the dialogue
    // stays up.
    press(stay, quit);             // slid off one button onto the other
    EXPECT_TRUE(s.dialogueShowing());
    EXPECT_FALSE(s.quitRequested());
    press(stay, stay);
    EXPECT_FALSE(s.dialogueShowing());
    EXPECT_FALSE(s.quitRequested());

    s.showExitDialogue();
    s.backKey();
    EXPECT_FALSE(s.dialogueShowing()) << "Escape means stay";
    s.showExitDialogue();
    press(quit, quit);
    EXPECT_TRUE(s.quitRequested());
}

TEST(StandIns, RegisteredUnderTheExactNamesAndSignatures) {
    pf::HostBridge& bridge = pf::HostBridge::getInstance();
    // The bridge is shared by the whole process; clearing it first makes sure the names found
    // below were registered by s.
    bridge.clear();
    StandIns s(false);
    s.registerOn(bridge);
    for (const char* name :
         {"showAddBanner", "hideAddBanner", "requestNewInterstitial", "showAdmobInterstitial", "showExitDialogue"})
        EXPECT_TRUE(bridge.has(activity::CLASS_PATH, name, "()V")) << name;
    // The text in brackets is the JNI form of a signature: no arguments, with Z for a boolean
    // result and V for none. The bridge is asked for the exact name, which differs in spelling
    // from the C++ method's.
    EXPECT_TRUE(bridge.has(activity::CLASS_PATH, "isInterstialClosed", "()Z"));
    bridge.callVoid(activity::CLASS_PATH, "showAddBanner");
    EXPECT_TRUE(s.bannerVisible());
    bool found = false;
    // A false result could also mean that no such method exists, so found is checked as well.
    EXPECT_FALSE(bridge.callBool(activity::CLASS_PATH, "isInterstialClosed", &found));
    EXPECT_TRUE(found);
    bridge.callVoid(activity::CLASS_PATH, "showExitDialogue");
    EXPECT_TRUE(s.dialogueShowing());
    // The bridge outlives s, so its entries are taken out before s is destroyed.
    bridge.clear();
}

// The stand-ins drawn over the game: the strip at the top edge, the card over everything, the dialogue.
TEST(HostLayers, EachStandInIsDrawnWhereItBelongsAndOnlyWhileItShows) {
    pf::Harness harness(SCOOPALO_ASSET_DIR);
    std::string error;
    auto shot = pf::Screenshot::create(960, 640, error);
    ASSERT_TRUE(shot) << error;
    host::HostLayers layers;
    pf::DrawList list;
    // Builds the layers, renders them and reads one pixel. Points count y from the bottom edge and
    // pixels from the top, so y = 10 reads row 630; y must be above 0 to stay inside the picture.
    auto drawn = [&](const StandIns& s, float x, float y) {
        layers.build(s, list);
        shot->render({&list});
        return shot->pixel(int(x), int(640 - y));
    };
    auto isBlack = [](pf::Color4B c) { return c.r == 0 && c.g == 0 && c.b == 0; };

    StandIns s(false);
    layers.build(s, list);
    EXPECT_TRUE(list.inDrawingOrder().empty()) << "nothing shows: nothing drawn";
    s.showBanner();
    pf::Rect strip = StandIns::bannerRect();
    EXPECT_FALSE(isBlack(drawn(s, strip.getMinX() + 4, strip.getMidY())));
    EXPECT_GE(strip.getMinY(), 600) << "a slim strip along the top edge";
    EXPECT_TRUE(isBlack(drawn(s, 480, 320))) << "the game shows below it";

    s.setCardMode(StandIns::CardMode::Ready);
    s.requestInterstitial();
    s.showInterstitial();
    // Both points are read while the banner is still switched on; equal red at the strip and in
    // the far corner means the card is what shows in both places.
    pf::Color4B corner = drawn(s, 10, 10), top = drawn(s, strip.getMinX() + 4, strip.getMidY());
    EXPECT_FALSE(isBlack(corner)) << "the card covers the whole window";
    EXPECT_EQ(top.r, corner.r) << "no banner over the card";
    // Closes the card so that it does not take part in the dialogue's picture.
    s.backKey();

    s.showExitDialogue();
    pf::Rect stay = StandIns::stayButtonRect(), quit = StandIns::quitButtonRect();
    pf::Color4B green = drawn(s, stay.getMinX() + 5, stay.getMinY() + 5),
                red = drawn(s, quit.getMinX() + 5, quit.getMinY() + 5);
    // Only the balance between the channels is tested, so the exact shades may change.
    EXPECT_GT(green.g, green.r) << "Stay is green";
    EXPECT_GT(red.r, red.g) << "Quit is red";
}

TEST(WebPages, OnlyHttpsAddressesAreOpenedAndAMissingOpenerFailsCleanly) {
    for (const char* good : {"https://scoopalo.example/privacy", "HTTPS://example.org"})
        EXPECT_TRUE(host::isOpenableUrl(good)) << good;
    // Besides other schemes, this refuses an address with nothing after the scheme and ones with a
    // space or a line break inside, even when the beginning is right.
    for (const char* bad :
         {"http://example.org", "file:///etc/passwd", "https://", "https://a b", "javascript:x", "https://x\n--help"})
        EXPECT_FALSE(host::isOpenableUrl(bad)) << bad;
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it must be taken off again before the test returns.
    pf::setLogSink([&](pf::LogLevel, const std::string& tag, const std::string& message) {
        lines.push_back(tag + ": " + message);
    });
    auto said = [&] {
        std::vector<std::string> taken;
        // Swapping empties the shared list, so each check sees only the lines logged since the one
        // before.
        taken.swap(lines);
        return taken;
    };
    using V = std::vector<std::string>;
    EXPECT_FALSE(host::openWebPage("http://example.org"));
    EXPECT_EQ(said(), (V{"host: not opening 'http://example.org': only https addresses are opened"}));
    EXPECT_FALSE(host::openWebPage("https://example.org", "scoopalo-no-such-opener"));
    EXPECT_EQ(said(), (V{"host: cannot open https://example.org: scoopalo-no-such-opener is not installed"}))
        << "a missing opener: one line";
    // true is the standard command that does nothing and succeeds: the launch works, no browser
    // opens and nothing is logged.
    EXPECT_TRUE(host::openWebPage("https://example.org", "true"));
    EXPECT_TRUE(said().empty());
    EXPECT_TRUE(host::logWebPage("https://example.org"));
    EXPECT_EQ(said(), (V{"host: headless: not opening https://example.org (no browser without a window)"}));
    // Without a window the address is still checked, and a refused one leaves a single line too.
    EXPECT_FALSE(host::logWebPage("http://example.org"));
    EXPECT_EQ(said().size(), 1u);
    pf::setLogSink({});
}

// The opener gets the address as one argument, no input, and its output where errors go, so that
// nothing it prints can be taken for a script's answer on standard output.
TEST(WebPages, TheOpenerGetsTheAddressAloneAndItsOutputGoesToStandardError) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("scoopalo-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path opener = dir / "opener", seen = dir / "seen.txt";
    // $$ is the shell's own process id, so the links show the shell's descriptors, not those of
    // the command substitutions, whose output is a pipe. The report is written under another name
    // and then renamed, so the waiting loop cannot find it half written.
    std::ofstream(opener) << "#!/bin/sh\nin=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1); "
                             "err=$(readlink /proc/$$/fd/2)\n"
                             "printf '%s\\n' \"$#:$1\" \"$in\" \"$([ \"$out\" = \"$err\" ] && echo same)\" > "
                          << seen.string() << ".part\nmv " << seen.string() << ".part " << seen.string() << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    // This process's own input and output are made plain files of their own, so the child's can differ.
    std::ofstream(dir / "in.txt") << "driver's next command\n";
    // Copies of the real input and output, needed to put them back after the launch.
    int savedIn = dup(0), savedOut = dup(1);
    int in = open((dir / "in.txt").c_str(), O_RDONLY), out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_TRUE(savedIn >= 0 && savedOut >= 0 && in >= 0 && out >= 0);
    dup2(in, 0);
    dup2(out, 1);
    // The semicolon, ampersand and $(x) would each mean something to a shell; reaching the script
    // unchanged shows that none has read them.
    bool started = host::openWebPage("https://example.org/a;b&c$(x)", opener.c_str());
    // Put back before the next assertion, whose message would otherwise land in out.txt.
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    for (int fd : {savedIn, savedOut, in, out}) close(fd);
    ASSERT_TRUE(started);
    // The script may finish after openWebPage has returned, so this waits for its report, at most
    // 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream report(seen);
    std::string args, input, same;
    std::getline(report, args);
    std::getline(report, input);
    std::getline(report, same);
    EXPECT_EQ(args, "1:https://example.org/a;b&c$(x)") << "one argument, untouched by any shell";
    EXPECT_EQ(input, "/dev/null");
    EXPECT_EQ(same, "same") << "standard output is standard error";
    fs::remove_all(dir);
}

// Whatever the game holds open (a music file opened without close-on-exec, say) stays with the game:
// the opener starts with standard input, output and error only.
TEST(WebPages, TheOpenerInheritsNoDescriptorOfTheGame) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("scoopalo-fds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path opener = dir / "opener", seen = dir / "fds.txt";
    // /proc/self is the ls process itself, which inherits whatever the script's shell was given.
    std::ofstream(opener) << "#!/bin/sh\nls -l /proc/self/fd > " << seen.string() << ".part\nmv " << seen.string()
                          << ".part " << seen.string() << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    std::ofstream(dir / "music.mp3") << "ID3";
    int music = open((dir / "music.mp3").c_str(), O_RDONLY); // no O_CLOEXEC, as a library might
    // 0 to 2 are taken by the standard streams; this also catches a failed open, which gives -1.
    ASSERT_GE(music, 3);
    bool started = host::openWebPage("https://example.org", opener.c_str());
    // Closed only after the launch, so the descriptor was open at the moment it could have been
    // inherited.
    close(music);
    ASSERT_TRUE(started);
    for (int i = 0; i < 500 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream listing(seen);
    std::vector<std::string> inherited;
    int entries = 0;
    for (std::string line; std::getline(listing, line);) {
        size_t arrow = line.find(" -> ");
        // Lines without an arrow, such as the total at the head of the listing, describe no
        // descriptor.
        if (arrow == std::string::npos) continue;
        ++entries;
        std::string target = line.substr(arrow + 4);
        // The number is the last word before the arrow: for a line ending in "5 -> /tmp/x" the
        // search backwards stops at the space before 5. The target starts 4 characters after the
        // arrow's position, the length of " -> ".
        size_t nameAt = line.rfind(' ', arrow - 1) + 1;
        int fd = std::stoi(line.substr(nameAt, arrow - nameAt));
        // Beside 0 to 2, only the listing's own handle on the folder it lists.
        bool listingItself =
            target.rfind("/proc/", 0) == 0 && target.size() > 3 && target.compare(target.size() - 3, 3, "/fd") == 0;
        if (fd > 2 && !listingItself) inherited.push_back(std::to_string(fd) + " -> " + target);
    }
    // An empty or unreadable listing would also show nothing inherited, so at least the three
    // standard streams must have been found.
    EXPECT_GE(entries, 3) << "the opener listed its descriptors";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(inherited.empty()) << inherited.front();
    fs::remove_all(dir);
}

} // namespace
