// Host services: the host bridge's look-ups and call record, opening web pages, and the settable clock.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "base/Log.h"
#include "services/Clock.h"
#include "services/HostBridge.h"
#include "services/OpenUrl.h"

namespace {

// Drives three services of the process through their public calls and checks what they return, log
// and remember. The bridge tests register lambdas under a class path, a name and a signature, call
// them, then read the call record; the URL tests swap the opener and read the list of requests;
// the clock test fixes the time and frees it again. Bridge, opener and log sink are shared by the
// whole process, so the two fixtures reset them before and after each test. Several lambdas
// capture locals by reference, which is why no registration may outlive its test.
const std::string HOST = "org/scoopalo/HostActivity";

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        bridge().clear();
        pf::setLogSink(
            [this](pf::LogLevel, const std::string&, const std::string& message) { logged_.push_back(message); });
    }
    void TearDown() override {
        bridge().clear();
        // The sink captured this fixture, so it has to go before the object does; a later log line
        // would otherwise write into a destroyed vector.
        pf::setLogSink({});
    }
    static pf::HostBridge& bridge() { return pf::HostBridge::getInstance(); }
    std::vector<std::string> logged_;
};

TEST_F(HostBridgeTest, OperationsAreFoundByClassPathNameAndSignature) {
    int banners = 0;
    bool closed = false;
    bridge().registerVoid(HOST, "showAddBanner", [&] { ++banners; });
    bridge().registerBool(HOST, "isInterstialClosed", [&] { return closed; });

    struct Case {
        std::string classPath, name, signature;
        bool found = false;
    };
    // The tests never pass a signature when registering: registerVoid files the operation under
    // ()V and registerBool under ()Z, so the same name with the other suffix is a different key.
    const Case cases[] = {
        {HOST, "showAddBanner", "()V", true},
        {HOST, "showAddBanner", "()Z", false},
        {HOST, "isInterstialClosed", "()Z", true},
        {HOST, "isInterstialClosed", "()V", false},
        {HOST, "isInterstitialClosed", "()Z", false}, // names match exactly as written
        {"org/other/Activity", "showAddBanner", "()V", false},
        {HOST, "showAddBanner", "(I)V", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bridge().has(c.classPath, c.name, c.signature), c.found)
            << c.classPath << " " << c.name << c.signature;

    EXPECT_TRUE(bridge().callVoid(HOST, "showAddBanner"));
    EXPECT_EQ(banners, 1);
    bool found = false;
    // This false is the operation's own answer, as closed is still false. Only the found flag
    // tells it from a failed look-up, which returns false too.
    EXPECT_FALSE(bridge().callBool(HOST, "isInterstialClosed", &found));
    EXPECT_TRUE(found);
    closed = true;
    EXPECT_TRUE(bridge().callBool(HOST, "isInterstialClosed", &found));

    // Registering again replaces the operation.
    bridge().registerVoid(HOST, "showAddBanner", [&] { banners += 10; });
    bridge().callVoid(HOST, "showAddBanner");
    // 1 from the first lambda plus 10 from its replacement; had both run on the second call, the
    // count would be 12.
    EXPECT_EQ(banners, 11);
}

TEST_F(HostBridgeTest, AFailedLookUpIsASilentNoOpAndAFlagCallReportsIt) {
    bridge().registerVoid(HOST, "hideAddBanner", [] {});
    EXPECT_FALSE(bridge().callVoid(HOST, "showExitDialogue"));
    // Starts as true so that the check below proves a failed look-up writes false instead of
    // leaving the flag alone.
    bool found = true;
    EXPECT_FALSE(bridge().callBool(HOST, "isInterstialClosed", &found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(bridge().callBool(HOST, "hideAddBanner")); // a ()V operation is no ()Z one
    EXPECT_TRUE(bridge().getCalls().empty());
    EXPECT_TRUE(logged_.empty());
}

TEST_F(HostBridgeTest, CallsThatFoundTheirOperationAreRecordedInOrderAndTaken) {
    bridge().registerVoid(HOST, "requestNewInterstitial", [] {});
    bridge().registerBool(HOST, "isInterstialClosed", [] { return true; });
    bridge().callVoid(HOST, "requestNewInterstitial");
    bridge().callVoid(HOST, "showAdmobInterstitial"); // not registered: not recorded
    bridge().callBool(HOST, "isInterstialClosed");

    using Call = std::pair<std::string, std::string>;
    const std::vector<Call> expected = {{"requestNewInterstitial", "()V"}, {"isInterstialClosed", "()Z"}};
    EXPECT_EQ(bridge().getCalls(), expected);
    // Taking returns the record and empties it, while getCalls only reads, so this line has to
    // follow the one above.
    EXPECT_EQ(bridge().takeCalls(), expected);
    EXPECT_TRUE(bridge().getCalls().empty());
    bridge().callBool(HOST, "isInterstialClosed");
    EXPECT_EQ(bridge().takeCalls(), (std::vector<Call>{{"isInterstialClosed", "()Z"}}));
}

TEST_F(HostBridgeTest, AnOperationMayClearOrReplaceTheBridgeWhileItRuns) {
    std::string seen = "before";
    // Clearing drops the registration that holds this very lambda, and the next statement still
    // uses its capture. That works only if the bridge keeps its own hold on the function during
    // the call.
    bridge().registerVoid(HOST, "showExitDialogue", [&seen] {
        bridge().clear();
        seen = "after clearing"; // the running operation is still alive
    });
    EXPECT_TRUE(bridge().callVoid(HOST, "showExitDialogue"));
    EXPECT_EQ(seen, "after clearing");
    EXPECT_FALSE(bridge().has(HOST, "showExitDialogue", "()V"));
}

TEST_F(HostBridgeTest, TheCallRecordStaysBoundedWhenNobodyTakesIt) {
    bridge().registerVoid(HOST, "showAdmobInterstitial", [] {});
    for (size_t i = 0; i < pf::HostBridge::MAX_RECORDED_CALLS * 3; ++i)
        bridge().callVoid(HOST, "showAdmobInterstitial");
    EXPECT_LE(bridge().getCalls().size(), pf::HostBridge::MAX_RECORDED_CALLS);
    // The lower bound lets the bridge drop old entries in blocks, but not throw away the whole
    // record when it is full.
    EXPECT_GE(bridge().getCalls().size(), pf::HostBridge::MAX_RECORDED_CALLS / 2);
}

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::clearOpenedUrls();
        pf::setUrlOpener({});
        pf::setLogSink(
            [this](pf::LogLevel, const std::string&, const std::string& message) { logged_.push_back(message); });
    }
    void TearDown() override {
        pf::setUrlOpener({});
        pf::clearOpenedUrls();
        pf::setLogSink({});
    }
    std::vector<std::string> logged_;
};

TEST_F(OpenUrlTest, TheHostsOpenerGetsTheAddressAndEveryRequestIsRemembered) {
    EXPECT_FALSE(pf::openUrl("https://example.org/privacy")); // no opener yet
    EXPECT_EQ(logged_.size(), 1u);

    std::vector<std::string> opened;
    bool accept = true;
    pf::setUrlOpener([&](const std::string& url) {
        // The opener's return value becomes the result of openUrl, and accept is captured by
        // reference, so one opener can both accept and refuse.
        opened.push_back(url);
        return accept;
    });
    EXPECT_TRUE(pf::openUrl("https://example.org/rate"));
    accept = false;
    EXPECT_FALSE(pf::openUrl("https://example.org/more"));
    EXPECT_FALSE(pf::openUrl("")); // refused before it reaches the host

    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate", "https://example.org/more"}));
    // Four requests are remembered but only two reached the opener: the first had none to go to,
    // and the empty one was turned back.
    EXPECT_EQ(pf::openedUrls(), (std::vector<std::string>{"https://example.org/privacy", "https://example.org/rate",
                                                          "https://example.org/more", ""}));
    pf::clearOpenedUrls();
    EXPECT_TRUE(pf::openedUrls().empty());
}

TEST(Clock, IsRealUntilFixedAndRealAgainAfterwards) {
    pf::clock::setFixed(1700000000);
    EXPECT_EQ(pf::clock::now(), 1700000000);
    // Zero is a valid fixed time, so the clock cannot use it to mean "not fixed".
    pf::clock::setFixed(0);
    EXPECT_EQ(pf::clock::now(), 0);
    pf::clock::useReal();
    int64_t real = static_cast<int64_t>(std::time(nullptr));
    // The two clocks are read one after the other, so a second may tick over in between.
    EXPECT_LE(std::abs(pf::clock::now() - real), 1);
}

} // namespace
