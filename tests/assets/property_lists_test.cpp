// The atlas property lists name their frames inside their sheets; the sparkle's particle definition is complete.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <map>

#include "asset_tree.h"

using namespace assets_test;

namespace {

// The value element that follows <key>name</key> in a dict.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& name) {
    // A property list dict is a flat run of siblings, each key directly followed by its value, so
    // the value is the node right after the matching key. The default pugixml parse keeps no
    // whitespace-only text nodes, so next_sibling() lands on the value element itself.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (name == k.text().get()) return k.next_sibling();
    // The empty node tests false, has no children and reads as "" or 0. Nested lookups through a
    // missing entry therefore end in a failed check and not in a crash.
    return {};
}

TEST(Atlases, FramesLieInsideTheirSheetAndAnimateVisibly) {
    struct Atlas {
        const char* plist = nullptr;
        const char* sheet = nullptr;
        std::vector<std::string> frames;
    };
    const Atlas atlases[] = {
        {"PlayingScene/dustBin/cap.plist", "cap.png", {"cap1.png", "cap2.png", "cap3.png", "cap4.png"}},
        {"PlayingScene/coins/animation 1.plist", "animation 1.png", {"firstCoin1.png", "firstCoin2.png"}},
        {"PlayingScene/coins/animation 2.plist", "animation 2.png", {"secondCoin1.png", "secondCoin2.png"}},
    };
    for (const auto& a : atlases) {
        pugi::xml_document doc;
        // A failed ASSERT leaves the whole test, so the atlases after this one are not looked at
        // in that run.
        ASSERT_TRUE(doc.load_file((tree() / a.plist).c_str())) << a.plist << " is not XML";
        pugi::xml_node root = doc.child("plist").child("dict");
        ASSERT_TRUE(root) << a.plist;
        pugi::xml_node meta = valueOf(root, "metadata");
        EXPECT_EQ(valueOf(meta, "format").text().as_int(), 2) << a.plist;
        EXPECT_STREQ(valueOf(meta, "textureFileName").text().get(), a.sheet) << a.plist;
        // Keeps the path up to and including the last slash: "PlayingScene/coins/animation
        // 1.plist" gives "PlayingScene/coins/". The sheet is thus looked for in the property
        // list's own folder.
        std::string dir = std::string(a.plist).substr(0, std::string(a.plist).rfind('/') + 1);
        Picture sheet = loadPicture(dir + a.sheet);
        ASSERT_GT(sheet.w, 0) << "no sheet beside " << a.plist;
        pugi::xml_node frames = valueOf(root, "frames");
        size_t count = 0;
        // With this count equal to the number of expected names, and each of those distinct names
        // found below, the list can hold no frame beyond the expected ones.
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) ++count;
        EXPECT_EQ(count, a.frames.size()) << a.plist;
        std::vector<std::vector<std::uint8_t>> crops;
        for (const auto& name : a.frames) {
            pugi::xml_node f = valueOf(frames, name);
            ASSERT_TRUE(f) << a.plist << " lacks " << name;
            int x, y, w, h, sw, sh;
            // The result 4 means that all four numbers were read, so none of them is used
            // uninitialised below. "{{2,4},{40,30}}" gives x 2, y 4, w 40, h 30.
            ASSERT_EQ(std::sscanf(valueOf(f, "frame").text().get(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << name;
            ASSERT_EQ(std::sscanf(valueOf(f, "sourceSize").text().get(), "{%d,%d}", &sw, &sh), 2) << name;
            EXPECT_STREQ(valueOf(f, "offset").text().get(), "{0,0}") << name;
            // A boolean in a property list is an empty element named true or false, so the
            // element's name is compared and not its text.
            EXPECT_STREQ(valueOf(f, "rotated").name(), "false") << name;
            // A source size equal to the frame's size, together with the zero offset, means that
            // no border was trimmed off the picture.
            EXPECT_EQ(sw, w) << name;
            EXPECT_EQ(sh, h) << name;
            // This has to stop the test, because the loop below turns these numbers into iterator
            // offsets into the sheet's pixels.
            ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= sheet.w && y + h <= sheet.h) << name << " lies outside its sheet";
            std::vector<std::uint8_t> crop;
            // A frame's rows are not adjacent in the sheet, so they are copied one by one at four
            // bytes a pixel. In a sheet 100 wide, row 2 of a frame with x 10 and w 5 runs from
            // byte (2 * 100 + 10) * 4 = 840 up to 860.
            for (int r = y; r < y + h; ++r)
                crop.insert(crop.end(), sheet.rgba.begin() + (long(r) * sheet.w + x) * 4,
                            sheet.rgba.begin() + (long(r) * sheet.w + x + w) * 4);
            crops.push_back(crop);
        }
        // consecutive frames differ, so the lid opens and the coins turn
        for (size_t i = 1; i < crops.size(); ++i) EXPECT_NE(crops[i], crops[i - 1]) << a.plist << " frame " << i + 1;
        // the lid keeps its last frame: it ends shut, as it started
        if (a.frames.size() == 4) {
            // Just the four-frame lid is held to this. In a two-frame list the first and last
            // frames are neighbours, which the loop above requires to differ.
            EXPECT_EQ(crops.back(), crops.front()) << "the dustbin lid ends open";
        }
    }
}

TEST(Particles, SparkleIsAShortFiniteBurstWithItsPicture) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((tree() / "sound/sound/flowerShine.plist").c_str()));
    pugi::xml_node d = doc.child("plist").child("dict");
    const char* numeric[] = {"emitterType",
                             "maxParticles",
                             "duration",
                             "angle",
                             "angleVariance",
                             "speed",
                             "speedVariance",
                             "particleLifespan",
                             "particleLifespanVariance",
                             "startParticleSize",
                             "finishParticleSize",
                             "startColorRed",
                             "startColorGreen",
                             "startColorBlue",
                             "startColorAlpha",
                             "finishColorRed",
                             "finishColorGreen",
                             "finishColorBlue",
                             "finishColorAlpha",
                             "gravityx",
                             "gravityy",
                             "radialAcceleration",
                             "tangentialAcceleration",
                             "blendFuncSource",
                             "blendFuncDestination",
                             "sourcePositionVariancex",
                             "sourcePositionVariancey"};
    std::map<std::string, double> v;
    for (const char* key : numeric) {
        // Each name has to be present here, because v[...] below would quietly make a 0 for a key
        // that was never stored.
        pugi::xml_node n = valueOf(d, key);
        ASSERT_TRUE(n) << "missing " << key;
        // The element's type is checked before the conversion, since as_double() turns text that
        // is not a number into 0 and would also accept a number kept in a string element.
        ASSERT_TRUE(std::string(n.name()) == "real" || std::string(n.name()) == "integer") << key;
        v[key] = n.text().as_double();
    }
    EXPECT_GT(v["duration"], 0) << "a sparkle that never stops";
    EXPECT_LT(v["duration"], 2);
    EXPECT_GT(v["maxParticles"], 0);
    EXPECT_GT(v["particleLifespan"], 0);
    // A particle born at the very end of the emission can still live its lifespan plus the
    // variance, so the three add up to the longest time on screen. For example 0.5 + 1 + 0.25
    // gives 1.75 seconds, within the limit.
    EXPECT_LT(v["duration"] + v["particleLifespan"] + v["particleLifespanVariance"], 3) << "not a short burst";
    for (const char* c : {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorAlpha"})
        EXPECT_TRUE(v[c] >= 0 && v[c] <= 1) << c;
    // The comparison is strict, so equal alphas fail, and so does a start alpha of 0, as the
    // finish alpha is at least 0.
    EXPECT_GT(v["startColorAlpha"], v["finishColorAlpha"]) << "sparkles should fade out";
    std::string texture = valueOf(d, "textureFileName").text().get();
    // A missing key also reads as an empty name, and without a name the path below would be just
    // the folder.
    ASSERT_FALSE(texture.empty());
    EXPECT_GT(loadPicture("sound/sound/" + texture).w, 0) << "no picture " << texture << " beside the definition";
}

} // namespace
