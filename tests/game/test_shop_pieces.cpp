// The game pieces: made from picture files only, their fields in the automation dump, and the play scene's own dump.
#include <functional>
#include <string>
#include <vector>

#include "base/DumpFields.h"
#include "scene/SpriteFrame.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomButton.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "test_shop_support.h"

namespace {

using Pieces = ShopTest;

// Keeps the entries in the order they were dumped and drops their values, so comparing the result
// with a list checks order as well as presence.
std::vector<std::string> names(const pf::DumpFields& fields) {
    std::vector<std::string> out;
    for (const auto& [name, value] : fields.entries) out.push_back(name);
    return out;
}

// One row of the table below: the class name the piece must report, a factory taking a picture
// path, and the field names in the exact order the piece dumps them.
struct PieceCase {
    const char* className = nullptr;
    // Returns the base node type, so factories with different return types fit one table and the
    // test reaches each piece through virtual calls.
    std::function<pf::Node*(const std::string&)> make;
    std::vector<std::string> fields;
};

const PieceCase PIECES[] = {
    {"Cone",
     [](const std::string& p) { return Cone::createWithSpriteFrameName(p); },
     {"hasScoop", "shapeName", "placeName", "hasBottle", "hasFruit", "hasJelly", "hasSprinkles", "hasWafer"}},
    {"Scoop", [](const std::string& p) { return Scoop::createWithSpriteFrameName(p); }, {"scoopName"}},
    {"BtnScoop",
     [](const std::string& p) { return BtnScoop::createWithSpriteFrameName(p); },
     {"isUnlocked", "scoopName"}},
    {"Ingredient",
     [](const std::string& p) { return Ingredient::createWithSpriteFrameName(p); },
     {"isUnlocked", "ingredientName"}},
    {"CustomButton", [](const std::string& p) { return CustomButton::create(p); }, {"price", "isPurchased"}},
};

TEST_F(Pieces, AreMadeFromPictureFilesNotFromCachedFrameNames) {
    // "cap1.png" is a frame of the dustbin atlas, not a file.
    ASSERT_TRUE(pf::SpriteFrameCache::getInstance().addSpriteFramesWithFile("PlayingScene/dustBin/cap.plist"));
    // Without this check, a placeholder below could simply mean that the frame was never cached.
    ASSERT_NE(pf::SpriteFrameCache::getInstance().getSpriteFrameByName("cap1.png"), nullptr);
    for (const PieceCase& c : PIECES) {
        SCOPED_TRACE(c.className);
        pf::Node* placeholder = c.make("cap1.png"); // no such file: a placeholder, not the frame
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->getContentSize(), pf::Size(32, 32));
        // One real picture does for all five classes, since the factories take any path; a cone
        // picture does not make the piece a Cone.
        pf::Node* piece = c.make("PlayingScene/scene1/cone/1/1.png");
        ASSERT_NE(piece, nullptr);
        EXPECT_STREQ(piece->getDumpClassName(), c.className);
        EXPECT_GT(piece->getContentSize().width, 0);
        pf::DumpFields fields;
        piece->dumpFields(fields);
        // A missing, extra or reordered field fails here, so a change to a piece's dump needs the
        // same change in its table row.
        EXPECT_EQ(names(fields), c.fields);
    }
}

TEST_F(Pieces, AStoreButtonKeepsItsPriceAndPurchase) {
    CustomButton* item = CustomButton::create("PlayingScene/store/1.png");
    ASSERT_NE(item, nullptr);
    // Made from a single picture, the button reports empty paths for its other two states.
    EXPECT_EQ(item->getPressedPicture(), "");
    EXPECT_EQ(item->getDisabledPicture(), "");
    item->setPrice(110);
    item->setIsPurchased(true);
    EXPECT_EQ(item->getPrice(), 110);
    EXPECT_TRUE(item->getIsPurchased());
}

TEST_F(Pieces, ThePlaySceneDumpsItsClockPlacesAndTheLevelRecord) {
    PlayingScene* s = startLevel(11);
    harness().wait(1);
    pf::DumpFields fields;
    s->dumpFields(fields);
    EXPECT_STREQ(s->getDumpClassName(), "PlayingScene");
    // The level record is a single entry here, so its own keys are looked for in the JSON text
    // instead.
    EXPECT_EQ(names(fields), (std::vector<std::string>{"servedCustomerCount", "timeLeft", "timeBarScale", "levelTime",
                                                       "tickInterval", "conePlace", "levelInfo"}));
    const std::string json = fields.toJson();
    for (const char* key : {"isPlace1Free", "isPlace4Free", "numOfCustomer", "isConePlace2Unlock"})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    // This matches text, so it relies on the JSON having no space after the colon; 168 belongs to
    // level 11, started above.
    EXPECT_NE(json.find("\"levelTime\":168"), std::string::npos) << json;
}

} // namespace
