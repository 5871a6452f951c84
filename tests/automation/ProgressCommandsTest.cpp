// The command line's progress copies: saved and loaded between two data folders exactly, and every
// bad copy refused with one line, exit status 1 and the progress unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProgressCommands.h"
#include "levels/ProgressTransfer.h"
#include "levels/SavedProgress.h"
#include "services/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The status starts at -1, which is neither the 0 of success nor the 1 of a refusal, so a result
// never filled in fails either check.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// The commands run inside the test program, with string streams for the standard ones. playSomeWay
// fills a data folder through the store itself, run works on it as the command line would, and
// progressOf reads it back as text, so two folders are compared by comparing two strings.
class ProgressCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("scoopalo-copies-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The store is one object shared by the whole process. It is closed before its folder is
        // deleted, also when a failed check left it open.
        pf::SettingsStore::getInstance().close();
        fs::remove_all(dir_);
    }
    std::string folder(const std::string& name) const { return (dir_ / name).string(); }
    // The input stands for what is typed or piped in, and matters where an argument is "-".
    Outcome run(std::vector<const char*> args, const std::string& input = "") {
        args.insert(args.begin(), "scoopalo");
        host::Options options;
        std::string error;
        EXPECT_TRUE(host::parseOptions(int(args.size()), args.data(), options, error)) << error;
        std::istringstream in(input);
        std::ostringstream out, err;
        Outcome r;
        r.status = host::runProgressCommand(options, in, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // The data folder's whole store, as its .scoopalo file says it.
    std::string progressOf(const std::string& data) {
        // With "-" the copy itself goes to the output; with a file name the output is a message
        // about it.
        Outcome r = run({"--data-dir", data.c_str(), "--export-progress", "-"});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    void playSomeWay(const std::string& data) {
        fs::create_directories(data);
        auto& store = pf::SettingsStore::getInstance();
        ASSERT_TRUE(store.open(data + "/scoopalo.db"));
        store.setIntegerForKey(UNLOCKED_LEVEL_KEY, 31);
        store.setIntegerForKey(TOTAL_COIN_KEY, 987654);
        // These three items are the "3 of 24 store items" in the messages the tests expect.
        for (int item : {1, 5, 17}) store.setDoubleForKey(storeItemKey(item), 1.0);
        // Closed here because the commands that follow use the same shared store on folders of
        // their own.
        store.close();
    }
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(ProgressCommands, AFileAndACodeCarryTheProgressToAnotherDataFolder) {
    // These are only paths: away and phone do not exist yet, so the loads must also work for a
    // data folder with nothing in it.
    const std::string home = folder("home"), away = folder("away"), phone = folder("phone");
    playSomeWay(home);
    const std::string copy = (dir_ / "mine.scoopalo").string();
    Outcome saved = run({"--data-dir", home.c_str(), "--export-progress", copy.c_str()});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out,
              "scoopalo: saved a copy of the progress (level 31, 987654 coins, 3 of 24 store items) to " + copy + "\n");
    Outcome loaded = run({"--data-dir", away.c_str(), "--import-progress", copy.c_str()});
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    // Looking backwards from position 0 finds the text only at the very start, so what follows the
    // semicolon is left open.
    EXPECT_EQ(loaded.out.rfind("scoopalo: loaded level 31, 987654 coins, 3 of 24 store items;", 0), 0u) << loaded.out;
    EXPECT_EQ(progressOf(away), progressOf(home));

    Outcome code = run({"--data-dir", home.c_str(), "--export-code"});
    ASSERT_EQ(code.status, 0) << code.err;
    // Four groups of four characters with three dashes make 19, and the line's end makes 20. The
    // first 19 are what a player would type; the load from standard input further down gets all
    // 20.
    ASSERT_EQ(code.out.size(), 20u) << code.out;
    const std::string typed = code.out.substr(0, 19);
    EXPECT_EQ(run({"--data-dir", phone.c_str(), "--import-code", typed.c_str()}).status, 0);
    EXPECT_EQ(progressOf(phone), progressOf(home));
    // A code in a file, or on standard input, is read as well.
    EXPECT_EQ(run({"--data-dir", phone.c_str(), "--import-progress", "-"}, code.out).status, 0);
    EXPECT_EQ(progressOf(phone), progressOf(home));
    // What the loads replaced is kept, loadable.
    EXPECT_TRUE(fs::exists(fs::path(away) / "progress-before-last-load.scoopalo"));
}

TEST_F(ProgressCommands, BadCopiesAreRefusedWithOneLineAndTheProgressUnchanged) {
    const std::string home = folder("home");
    playSomeWay(home);
    const std::string good = progressOf(home);
    std::string flipped = good;
    // One bit changes in the middle byte and the length stays the same, so the damage can be told
    // only from the contents.
    flipped[good.size() / 2] ^= 0x20;
    struct Case {
        const char* what = nullptr;
        std::string bytes;
        const char* says = nullptr;
    };
    // "huge" begins with a whole good copy, so a sound beginning must not be enough. "hello" is
    // taken for a typed code and its five letters are counted without the line's end. The
    // picture's zero bytes are given by count, as a plain C string would stop at the first.
    const Case cases[] = {
        {"cut", good.substr(0, good.size() - 12), "cut short or damaged"},
        {"flipped byte", flipped, "damaged"},
        {"huge", good + std::string(200000, '#'), "too big"},
        {"not a copy", "hello\n", "a transfer code has 16 letters and digits, this one 5"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'), "not a Scoopalo progress copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path bad = dir_ / "bad.scoopalo";
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the command reads it.
        std::ofstream(bad, std::ios::binary) << c.bytes;
        Outcome r = run({"--data-dir", home.c_str(), "--import-progress", bad.c_str()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("scoopalo: " + bad.string() + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(progressOf(home), good);
        // The copy of the replaced progress belongs to a load that goes through; a refusal must
        // not leave one behind.
        EXPECT_FALSE(fs::exists(fs::path(home) / "progress-before-last-load.scoopalo"));
    }
    Outcome missing = run({"--data-dir", home.c_str(), "--import-progress", folder("nowhere").c_str()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read the progress copy"), std::string::npos) << missing.err;
    // This code has the right shape, 16 digits in four groups, so it must be refused for what it
    // says and not for its length.
    Outcome badCode = run({"--data-dir", home.c_str(), "--import-code", "0000-0000-0000-0000"});
    EXPECT_EQ(badCode.status, 1);
    EXPECT_EQ(std::count(badCode.err.begin(), badCode.err.end(), '\n'), 1) << badCode.err;
    EXPECT_EQ(progressOf(home), good);
}

} // namespace
