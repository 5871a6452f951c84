// A progress copy: the file and the transfer code round trip, every kind of bad input is refused with
// one line and changes nothing, a newer version's copy keeps what it knows, and a load can be undone.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "GameTestFixture.h"
#include "levels/ProgressTransfer.h"
#include "levels/SavedProgress.h"

namespace {

class ProgressCopyTest : public GameTest {
protected:
    // A player some way into the game, with a few store items.
    void playSomeWay() {
        store().setIntegerForKey(UNLOCKED_LEVEL_KEY, 12);
        store().setIntegerForKey(TOTAL_COIN_KEY, 4321);
        for (int item : {2, 9, 10, 24}) store().setDoubleForKey(storeItemKey(item), 1.0);
    }
    // Each byte of the file with `what` instead, or `what` put in.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
    // A file's body with the check line a writer puts under it: CRC-32 (as zlib and every tool
    // computes it) of every byte before the line, in eight lower-case hexadecimal digits.
    static std::string checked(const std::string& body) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char byte : body) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        char line[32];
        std::snprintf(line, sizeof line, "check %08x\n", ~crc);
        return body + line;
    }
    static std::string bodyOf(const std::string& file) { return file.substr(0, file.rfind("check ")); }
    // A code with one symbol changed and its check digit made to fit again (Luhn over 32 symbols),
    // as someone who knows how the check digit works would edit it.
    static std::string editedWithFittingCheck(std::string code, size_t at) {
        const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
        code[at] = alphabet[(alphabet.find(code[at]) + 1) % 32];
        std::vector<int> symbols;
        for (char c : code)
            if (c != '-') symbols.push_back(int(alphabet.find(c)));
        symbols.pop_back();
        int sum = 0;
        bool twice = true;
        for (auto it = symbols.rbegin(); it != symbols.rend(); ++it, twice = !twice) {
            const int value = *it * (twice ? 2 : 1);
            sum += value / 32 + value % 32;
        }
        code.back() = alphabet[size_t((32 - sum % 32) % 32)];
        return code;
    }
};

TEST_F(ProgressCopyTest, AFileAndACodeCarryTheProgressExactly) {
    playSomeWay();
    const auto before = storedValues();
    const std::string file = storedProgressFile();
    const std::string code = storedProgressCode();
    EXPECT_EQ(file.rfind("Scoopalo progress 1.0\n", 0), 0u) << file;
    EXPECT_EQ(file.find('\r'), std::string::npos);
    ASSERT_EQ(code.size(), 19u) << code;
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ-"), std::string::npos) << code;

    for (const std::string& carried : {file, code}) {
        SCOPED_TRACE(carried);
        store().close();
        std::filesystem::remove_all(std::filesystem::path(storePath()).parent_path());
        std::filesystem::create_directories(std::filesystem::path(storePath()).parent_path());
        ASSERT_TRUE(store().open(storePath()));
        ProgressCopy copy;
        std::string error, message;
        ASSERT_TRUE(readProgressCopy(carried, copy, error)) << error;
        EXPECT_EQ(copy.summary(), "level 12, 4321 coins, 4 of 24 store items");
        ASSERT_TRUE(loadProgress(copy, message)) << message;
        EXPECT_EQ(message,
                  "loaded level 12, 4321 coins, 4 of 24 store items; the progress it replaced is kept, to undo");
        EXPECT_EQ(storedValues().size(), before.size());
        for (size_t i = 0; i < before.size() && i < storedValues().size(); ++i) {
            EXPECT_EQ(storedValues()[i].key, before[i].key);
            EXPECT_EQ(storedValues()[i].value, before[i].value) << before[i].key;
        }
        EXPECT_EQ(storedProgressFile(), file);
    }
    // A typed code: any case, spaces for dashes, O and I for 0 and 1.
    std::string typed;
    for (char c : code) typed += c == '-' ? ' ' : char(c == '0' ? 'o' : c == '1' ? 'i' : std::tolower(c));
    ProgressCopy copy;
    std::string error;
    EXPECT_TRUE(readProgressCopy(typed, copy, error)) << error;
    EXPECT_EQ(copy.coins(), 4321);
}

TEST_F(ProgressCopyTest, BadFilesAndCodesAreRefusedWithOneLineAndChangeNothing) {
    playSomeWay();
    const std::string file = storedProgressFile();
    const std::string code = storedProgressCode();
    std::string wrongCheck = code;
    wrongCheck.back() = wrongCheck.back() == '0' ? '1' : '0';
    std::string flipped = file;
    flipped[file.find("4321") + 1] ^= 0x01;
    struct Case {
        const char* what = nullptr;
        std::string input;
        const char* says = nullptr;
    };
    const Case cases[] = {
        {"empty", "", "a transfer code has 16 letters and digits, this one 0"},
        {"cut short", file.substr(0, file.size() / 2), "cut short or damaged"},
        {"cut before its last line feed", file.substr(0, file.size() - 1), "cut short or damaged"},
        {"a flipped byte", flipped, "damaged (its check does not match"},
        {"a changed value", replaced(file, "4321", "9999"), "damaged (its check does not match"},
        {"unknown major version", checked(replaced(bodyOf(file), "progress 1.0", "progress 2.0")),
         "made in format 2.0, which this version of Scoopalo cannot read"},
        {"a version no one writes", checked(replaced(bodyOf(file), "progress 1.0", "progress one")),
         "has a version (one) no Scoopalo writes"},
        {"a line that is no value", checked(bodyOf(file) + "i btnStore3\n"), "line 8 cannot be read"},
        {"a key twice", checked(bodyOf(file) + "i TOTALCOIN 5\n"), "line 8 cannot be read"},
        {"a level that is no level", checked(replaced(bodyOf(file), "i 1 12", "i 1 47")), "its level is not one"},
        {"negative coins", checked(replaced(bodyOf(file), "4321", "-4")), "coin total is not a number"},
        {"coins as text", checked(replaced(bodyOf(file), "i TOTALCOIN 4321", "t TOTALCOIN lots")),
         "coin total is not a number"},
        {"not a copy at all", std::string(200, 'x'), "not a Scoopalo progress copy"},
        {"huge", "Scoopalo progress 1.0\n" + std::string(PROGRESS_FILE_MAX_BYTES, 'i'), "too big"},
        {"wrong check digit", wrongCheck, "mistyped (its check digit"},
        {"edited code, its check digit made to fit", editedWithFittingCheck(code, 5), "it has been changed"},
        {"swapped neighbours",
         [&] {
             std::string swapped = code;
             std::swap(swapped[1], swapped[2]);
             return swapped == code ? code.substr(1) : swapped;
         }(),
         ""},
        {"a code one symbol short", code.substr(0, code.size() - 1), "this one 15"},
        {"a code with a symbol that is no code's", replaced(code, code.substr(0, 1), "U"), "neither a letter nor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressCopy copy;
        std::string error;
        EXPECT_FALSE(readProgressCopy(c.input, copy, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find("nothing changed"), std::string::npos) << error;
        EXPECT_EQ(storedProgressFile(), file);
    }
}

} // namespace

TEST_F(ProgressCopyTest, ANewerVersionsCopyKeepsTheKeysThisOneKnowsAndSaysSo) {
    playSomeWay();
    const std::string ours = storedProgressFile();
    std::string body = bodyOf(ours);
    body.replace(body.find("progress 1.0"), 12, "progress 1.7");
    body += "i hintsSeen 3\nz tubColour blue\nt playerName Ada%20L\n";
    ProgressCopy copy;
    std::string error, message;
    ASSERT_TRUE(readProgressCopy(checked(body), copy, error)) << error;
    EXPECT_TRUE(copy.newer);
    EXPECT_EQ(copy.summary(), "level 12, 4321 coins, 4 of 24 store items");
    store().setIntegerForKey(TOTAL_COIN_KEY, 5);
    ASSERT_TRUE(loadProgress(copy, message)) << message;
    EXPECT_NE(message.find("made by a newer Scoopalo: left out 2 keys this version does not know (hintsSeen, "
                           "playerName)"),
              std::string::npos)
        << message;
    EXPECT_EQ(storedProgressFile(), ours);
    // The same lines in a file of this version are no value of it: refused as damaged.
    std::string same = bodyOf(ours) + "z tubColour blue\n";
    EXPECT_FALSE(readProgressCopy(checked(same), copy, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(ProgressCopyTest, ALoadReplacesTheWholeProgressAndCanBeUndone) {
    playSomeWay();
    const std::string mine = storedProgressFile();
    EXPECT_FALSE(hasReplacedProgress());
    std::string message;
    EXPECT_FALSE(undoLastLoad(message));
    EXPECT_EQ(message, "no load to undo");

    // Someone else's early progress: one item, no level won, coins only.
    ProgressCopy theirs;
    std::string error;
    ASSERT_TRUE(readProgressCopy(checked("Scoopalo progress 1.0\nr btnStore1 1\ni TOTALCOIN 40\n"), theirs, error))
        << error;
    ASSERT_TRUE(loadProgress(theirs, message)) << message;
    EXPECT_EQ(storedProgress().summary(), "level 1, 40 coins, 1 of 24 store items");
    // Keys the copy does not hold are gone, not left over from before.
    EXPECT_FALSE(store().getBoolForKey(storeItemKey(24)));
    EXPECT_EQ(store().getIntegerForKey(UNLOCKED_LEVEL_KEY, -1), -1);
    ASSERT_TRUE(hasReplacedProgress());

    ASSERT_TRUE(undoLastLoad(message)) << message;
    EXPECT_EQ(storedProgressFile(), mine);
    // And the undo can be undone.
    ASSERT_TRUE(undoLastLoad(message)) << message;
    EXPECT_EQ(storedProgress().summary(), "level 1, 40 coins, 1 of 24 store items");
}

TEST_F(ProgressCopyTest, ALoadThatCannotKeepTheCurrentProgressFirstChangesNothing) {
    playSomeWay();
    const std::string mine = storedProgressFile();
    // The place of the kept copy taken by a folder: it cannot be written.
    std::filesystem::create_directories(replacedProgressPath());
    std::filesystem::create_directories(replacedProgressPath() + ".new");
    ProgressCopy theirs;
    std::string error, message;
    ASSERT_TRUE(readProgressCopy(checked("Scoopalo progress 1.0\ni TOTALCOIN 40\n"), theirs, error)) << error;
    EXPECT_FALSE(loadProgress(theirs, message));
    EXPECT_NE(message.find("the current progress cannot be kept first"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing changed"), std::string::npos) << message;
    EXPECT_EQ(storedProgressFile(), mine);
}
