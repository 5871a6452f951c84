// The manifest against the generated tree, and every asset path the game's code names against the manifest.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "asset_tree.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

TEST(Manifest, ListsEachPathOnceAndOnlyKnownKinds) {
    // The loops over the manifest in these tests would pass on an empty list, so this floor keeps
    // them from succeeding without checking anything.
    ASSERT_GT(manifest().size(), 400u) << "the manifest lost most of its lines";
    std::set<std::string> seen;
    const std::regex kind(R"(.+\.(png|plist|ttf|mp3|wav)$)");
    for (const auto& p : manifest()) {
        // The insert reports false when the path is already in the set, and EXPECT lets the loop
        // go on, so one run names every duplicate.
        EXPECT_TRUE(seen.insert(p).second) << "listed twice: " << p;
        EXPECT_TRUE(std::regex_match(p, kind)) << "not an asset path: " << p;
        // Paths are joined as tree() / p, and std::filesystem drops the left side when the right
        // one is absolute, so a leading slash would lead out of the tree.
        EXPECT_NE(p.front(), '/') << p;
    }
}

TEST(Manifest, EveryPathIsGeneratedAndNotEmpty) {
    for (const auto& p : manifest()) {
        fs::path f = tree() / p;
        // This must be an ASSERT: file_size on the next line throws for a file that does not
        // exist.
        ASSERT_TRUE(fs::is_regular_file(f)) << "missing from the generated tree: " << p;
        EXPECT_GT(fs::file_size(f), 0u) << p;
    }
}

// The numbered families are written out whole.
TEST(Manifest, NumberedFamiliesAreComplete) {
    // A pattern takes exactly one int, and both ends of the range count: 13 to 24 asks for twelve
    // files.
    struct Family {
        const char* pattern = nullptr;
        int from = 0, to = 0;
    };
    const Family families[] = {
        {"selection/%d.png", 1, 45},
        {"selection/selector/%d.1.png", 1, 45},
        {"loading scene/bg/%d.png", 1, 6},
        {"loading scene/bar/%d.png", 1, 6},
        {"PlayingScene/store/%d.png", 1, 24},
        {"PlayingScene/store/%d.1.png", 1, 24},
        {"PlayingScene/store/%d.2.png", 1, 24},
        {"PlayingScene/store/disable/%d.png", 13, 24},
        {"PlayingScene/scene1/scoop/table/%d.png", 1, 12},
        {"PlayingScene/scene1/scoop/cone/%d.png", 1, 12},
        {"PlayingScene/characters/%d/sad.png", 1, 10},
        {"sound/child/%d.mp3", 1, 7},
        {"selection/bg/%d.png", 1, 4},
    };
    std::set<std::string> all(manifest().begin(), manifest().end());
    for (const auto& f : families)
        for (int i = f.from; i <= f.to; ++i) {
            char buf[128];
            std::snprintf(buf, sizeof buf, f.pattern, i);
            EXPECT_TRUE(all.count(buf)) << "missing " << buf;
        }
    // Five families, six slots and two sides make 60 paths, each looked up by its exact name.
    for (const char* family : {"bottles", "fruit", "jelly", "sprinkles", "wafer"})
        for (int i = 1; i <= 6; ++i)
            for (const char* side : {"table", "cone"})
                EXPECT_TRUE(all.count(std::string("PlayingScene/scene1/") + family + "/" + side + "/" +
                                      std::to_string(i) + ".png"))
                    << family << " " << side << " " << i;
}

// ---- the game's code ----

std::string regexFromPattern(const std::string& literal) {
    // Builds the regex text for a printf pattern and escapes the rest, so "cap%d.png" becomes
    // "cap[0-9]+\.png".
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        char c = literal[i];
        if (c == '%') {
            // Steps over a width or precision, so %02d is read like %d. A percent sign with any
            // other conversion or flag falls through and stands for itself.
            size_t j = i + 1;
            while (j < literal.size() && (std::isdigit(static_cast<unsigned char>(literal[j])) || literal[j] == '.'))
                ++j;
            if (j < literal.size() && (literal[j] == 'd' || literal[j] == 'i' || literal[j] == 'u')) {
                out += "[0-9]+";
                // Leaves i on the conversion letter; the loop's own increment then moves past it.
                i = j;
                continue;
            }
            // A %s stands for one or more characters within a single folder or file name, never
            // across a slash.
            if (j < literal.size() && literal[j] == 's') {
                out += "[^/]+";
                i = j;
                continue;
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// Frame names listed in the atlases of the manifest.
std::set<std::string> atlasFrameNames() {
    std::set<std::string> names;
    // Only keys ending in .png are taken, which passes over the other keys of a plist.
    const std::regex key(R"(<key>([^<]+\.png)</key>)");
    for (const auto& p : manifestWithExtension(".plist")) {
        std::ifstream in(tree() / p);
        std::stringstream ss;
        ss << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives the loop.
        std::string xml = ss.str();
        for (std::sregex_iterator it(xml.begin(), xml.end(), key), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// A literal names a manifest path whole, or ends one (a fragment joined to a folder in code),
// or names an atlas frame; a printf pattern must match at least one of those.
bool literalIsKnown(const std::string& literal, const std::set<std::string>& frames) {
    std::regex re(regexFromPattern(literal));
    // The literal must not be empty, since its first character decides how it is matched.
    bool fragment = literal.find('/') == std::string::npos || literal.front() == '/';
    for (const auto& p : manifest()) {
        if (std::regex_match(p, re)) return true;
        // A bare name must start right after a slash: "eyeBall.png" cannot match the end of a
        // longer file name. One that begins with a dot or slash may follow anything, so ".1.png"
        // fits "selection/selector/3.1.png".
        if (fragment) {
            // the last part of a path: a file name, or a suffix such as ".1.png"
            std::regex tail(".*" + std::string(literal.front() == '.' || literal.front() == '/' ? "" : "/") +
                            regexFromPattern(literal));
            if (std::regex_match(p, tail)) return true;
        }
    }
    for (const auto& f : frames)
        if (std::regex_match(f, re)) return true;
    return false;
}

TEST(GameCode, NamesOnlyPathsTheManifestHolds) {
    fs::path game = sourceDir() / "game";
    if (!fs::is_directory(game)) GTEST_SKIP() << "no game/ folder yet: nothing of the game's code to check";
    const std::set<std::string> frames = atlasFrameNames();
    // Captures a quoted string on one line whose extension stands right before the closing quote.
    // The raw string needs its own delimiter because the pattern itself contains a parenthesis
    // followed by a quote.
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|plist|ttf|mp3|wav))")re");
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(game)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        std::string code = ss.str();
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            std::string s = (*it)[1];
            // Counts the literals found, so that a scan that met none ends as skipped instead of
            // passed.
            ++checked;
            EXPECT_TRUE(literalIsKnown(s, frames)) << fs::relative(e.path(), sourceDir()).string() << " names \"" << s
                                                   << "\", which no manifest path matches";
        }
    }
    if (checked == 0) GTEST_SKIP() << "the game's code names no asset path yet";
}

// The matcher itself: patterns and fragments are read sensibly, and a typo is caught.
TEST(GameCode, PathMatcherTellsKnownFromUnknown) {
    // Fixed frame names keep the cap and lid cases independent of the atlases; the other cases are
    // matched against the real manifest.
    const std::set<std::string> frames = {"cap1.png", "cap2.png"};
    struct Case {
        const char* literal = nullptr;
        bool known = false;
    };
    const Case cases[] = {
        {"PlayingScene/characters/%d/character%d.png", true},
        {"PlayingScene/scene1/%s/table/%d.png", true},
        {"loading scene/bg/%d.png", true},
        {"sound/child/%d.mp3", true},
        {"cap%d.png", true},
        {".1.png", true},
        {"eyeBall.png", true},
        {"fonts/arial.ttf", true},
        {"PlayingScene/scene1/scoop/tabel/%d.png", false},
        {"sound/item appear.mp3", false},
        {"lid%d.png", false},
        {"PlayingScene/characters/%d/happy.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(literalIsKnown(c.literal, frames), c.known) << c.literal;
}

} // namespace
