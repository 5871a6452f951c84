// The pictures' sizes fit the positions the game puts them at: button rows stay visible, customers hide
// behind the counter with their bubbles in view, eyes show through their holes, orders fit their bubbles.
#include <gtest/gtest.h>

#include "asset_tree.h"

using namespace assets_test;

namespace {

// Points on the game's 960 by 640 screen, y counted upwards. Button and slot positions start from
// the screen's lower left corner; the offsets in Look and Lock start from the lower left corner of
// the picture they belong to.
struct Pt {
    double x = 0, y = 0;
};

// Later tests pass screen positions straight to table 1's alphaUp. That works only while the
// picture is exactly 960 by 640 and centred, so that its corner falls on the screen's; this test
// holds that size.
TEST(LayoutFit, FullScreenAndLandscapePicturesHaveTheirSizes) {
    const char* screens[] = {"PlayingScene/scene1/bg/bg5/bgBack.png",
                             "PlayingScene/scene1/bg/bg5/bg.png",
                             "PlayingScene/scene1/table/1.png",
                             "main Scene/bg.png",
                             "main Scene/sky.png",
                             "selection/bg/sky.png",
                             "LastScene/bg.png",
                             "Privacy_Policy/privacy.png",
                             "PlayingScene/store/layer.png",
                             "PlayingScene/time/bg.png",
                             "loading scene/bg/1.png",
                             "loading scene/bg/6.png"};
    for (const char* p : screens) {
        // A picture that cannot be decoded comes back with width 0 and fails here, and the loop
        // still goes on to the remaining pictures.
        Picture pic = loadPicture(p);
        EXPECT_EQ(pic.w, 960) << p;
        EXPECT_EQ(pic.h, 640) << p;
    }
    for (int i = 1; i <= 4; ++i) {
        Picture pic = loadPicture("selection/bg/" + std::to_string(i) + ".png");
        // Twice the screen's width, at the same height as the screen.
        EXPECT_EQ(pic.w, 1920);
        EXPECT_EQ(pic.h, 640);
    }
    EXPECT_EQ(loadPicture("PlayingScene/top/topBar.png").w, 960);
}

// Table 1 draws over tables 2 and 3 and their buttons; table 2 draws over table 3's buttons.
TEST(LayoutFit, TableLayersLeaveTheButtonRowsVisible) {
    Picture t1 = loadPicture("PlayingScene/scene1/table/1.png"); // centred on the screen
    Picture t2 = loadPicture("PlayingScene/scene1/table/2.png"); // lower left corner at the origin
    ASSERT_GT(t1.w, 0);
    ASSERT_GT(t2.w, 0);
    const Pt table2Buttons[] = {
        {277.5718, 47.9212}, {367.0020, 45.9245}, {457.2761, 49.9180}, {704.9442, 66.8949}, {828.1219, 66.8949}};
    // These buttons lie lower than table 2's, so they are sampled 10 points up and down instead of
    // 15. The lowest, at 16.9769, is read down to 6.9769, still inside the pictures.
    const Pt table3Buttons[] = {{643.3555, 23.9655}, {768.2203, 24.9639}, {893.0855, 23.9655}, {551.3938, 16.9769}};
    for (const auto& b : table2Buttons)
        for (double dy : {-15.0, 0.0, 15.0})
            EXPECT_EQ(t1.alphaUp(b.x, b.y + dy), 0) << "table 1 hides the button at x " << b.x;
    for (const auto& b : table3Buttons)
        for (double dy : {-10.0, 0.0, 10.0}) {
            EXPECT_EQ(t1.alphaUp(b.x, b.y + dy), 0) << "table 1 hides the button at x " << b.x;
            EXPECT_EQ(t2.alphaUp(b.x, b.y + dy), 0) << "table 2 hides the button at x " << b.x;
        }
    // the worktop itself is solid where the tubs, cones and toppings stand
    for (const Pt& p : {Pt{40, 200}, Pt{480, 200}, Pt{860, 200}}) EXPECT_EQ(t1.alphaUp(p.x, p.y), 255);
}

// Where a customer's parts go. bodyY is the screen height of the middle of the body picture; eyes,
// lids and bubble are the middles of their own pictures, measured from the body picture's lower
// left corner. A change in the body picture's size therefore moves that corner and everything
// placed from it.
struct Look {
    double bodyY = 0;
    Pt eyes, sad, lids, bubble;
};
// Entry 0 belongs to picture folder 1, so the tests read kLooks[look - 1]. The order must follow
// the folder numbers.
const Look kLooks[10] = {
    {373.40228, {65.80725, 223.63223}, {65.80722, 185.69455}, {65.80728, 223.6322}, {188.86273, 239}},
    {349.44168, {91.11771, 275.54688}, {92.805084, 247.59277}, {91.11777, 275.54684}, {210.79858, 293}},
    {343.4515, {75.93143, 339.4418}, {75.93146, 297.5107}, {77.618835, 337.44507}, {198.98718, 325}},
    {389.376, {74.24408, 201.6684}, {69.18201, 165.72745}, {74.24411, 201.6684}, {202.36188, 211}},
    {325.4811, {89.43033, 373.38596}, {92.805145, 339.44174}, {87.74307, 373.38596}, {209.11115, 353}},
    {339.45807, {65.80725, 279.54028}, {60.74524, 245.59619}, {67.49469, 281.53702}, {187.17529, 291}},
    {373.40228, {65.80725, 223.63222}, {65.80734, 185.6947}, {65.80731, 223.63226}, {182.11316, 239}},
    {319.49094, {89.43042, 381.37277}, {91.11786, 345.43204}, {89.43039, 379.37616}, {205.73614, 367}},
    {323.4844, {82.68094, 319.4746}, {80.99365, 287.52728}, {82.68091, 321.47134}, {200.67401, 329}},
    {319.49097, {91.11774, 379.3761}, {91.11783, 345.4321}, {91.11777, 381.37283}, {204.04877, 367}},
};
// Screen x of the middle of the body at each waiting place. Every look is tried at all three.
const double kSlots[3] = {114.61676, 420.87357, 731.349};

// Each customer stands behind the counter: the lower body is hidden by table 1, the head and the
// order bubble are above it and below the top bar.
TEST(LayoutFit, CustomersWaitBehindTheCounterWithTheirBubbleInView) {
    Picture t1 = loadPicture("PlayingScene/scene1/table/1.png");
    Picture bar = loadPicture("PlayingScene/top/topBar.png");
    Picture grid = loadPicture("PlayingScene/characters/grid.png");
    ASSERT_GT(grid.w, 0);
    // The bar is taken to touch the top of the screen, so its lower edge is its height below 640:
    // a bar 60 high would end at 580.
    const double barBottom = 640 - bar.h;
    for (int look = 1; look <= 10; ++look) {
        const Look& L = kLooks[look - 1];
        Picture body = loadPicture("PlayingScene/characters/" + std::to_string(look) + "/character" +
                                   std::to_string(look) + ".png");
        ASSERT_GT(body.w, 0);
        for (double slot : kSlots) {
            // Turns the body's middle into its lower left corner, the origin of the Look offsets.
            // A body 200 wide at slot 420.87 would start at x 320.87.
            double left = slot - body.w / 2.0, bottom = L.bodyY - body.h / 2.0;
            // the body's lowest row is covered by the counter
            EXPECT_EQ(t1.alphaUp(slot, bottom + 2), 255) << "look " << look << " shows its feet";
            // the eyes are above the counter and below the top bar
            double eyeY = bottom + L.eyes.y;
            // Alpha 0 in table 1 means that the counter, which is drawn over the customer, leaves
            // this point open.
            EXPECT_EQ(t1.alphaUp(left + L.eyes.x, eyeY), 0) << "look " << look << " eyes hidden by the counter";
            EXPECT_LT(eyeY + 30, barBottom) << "look " << look;
            // the bubble (scale 1) is clear of the counter and of the top bar
            double bx = left + L.bubble.x, by = bottom + L.bubble.y;
            // Sampled 4 points inside the bubble's lower edge, on its middle column.
            EXPECT_EQ(t1.alphaUp(bx, by - grid.h / 2.0 + 4), 0)
                << "look " << look << " bubble bottom under the counter";
            EXPECT_LE(by + grid.h / 2.0, barBottom + 4) << "look " << look << " bubble under the top bar";
            // The bubble keeps the same offset from the body at every slot, so the leftmost slot
            // decides this check and the rightmost one the next.
            EXPECT_GE(bx - grid.w / 2.0, 0) << "look " << look;
            EXPECT_LE(bx + grid.w / 2.0, 960) << "look " << look;
        }
    }
}

// The eye whites and pupils sit behind the body: the body has holes there, the whites fill them,
// and the eyelids cover them when the customer blinks.
TEST(LayoutFit, EyesShowThroughHolesAndLidsCoverThem) {
    for (int look = 1; look <= 10; ++look) {
        const Look& L = kLooks[look - 1];
        std::string dir = "PlayingScene/characters/" + std::to_string(look) + "/";
        Picture body = loadPicture(dir + "character" + std::to_string(look) + ".png");
        Picture white = loadPicture(dir + "eyeBall.png");
        Picture lids = loadPicture(dir + "closeEyes.png");
        // The product is 0 as soon as one of the three pictures failed to load, which stops the
        // test before any of them is sampled.
        ASSERT_GT(body.w * white.w * lids.w, 0);
        int holes = 0;
        // Scans 61 by 33 points around the middle of the eyes, 2013 in all. Only fully clear
        // points inside the body picture count as holes; half-clear rims are skipped.
        for (double dx = -30; dx <= 30; dx += 1)
            for (double dy = -16; dy <= 16; dy += 1) {
                double x = L.eyes.x + dx, y = L.eyes.y + dy;
                if (x < 0 || x >= body.w || y < 0 || y >= body.h || body.alphaUp(x, y) != 0) continue;
                ++holes;
                // Moves the point into the eye white's own coordinates: distance from its middle
                // plus half its size, so dx = dy = 0 reads the middle of the white.
                EXPECT_GT(white.alphaUp(x - L.eyes.x + white.w / 2.0, y - L.eyes.y + white.h / 2.0), 200)
                    << "look " << look << ": a hole the eye white does not fill at " << dx << "," << dy;
                // The lids have their own middle, which can differ from that of the eyes. For look
                // 3 the eyes' middle falls about 1.7 left of and 2 above the lids' middle.
                EXPECT_GT(lids.alphaUp(x - L.lids.x + lids.w / 2.0, y - L.lids.y + lids.h / 2.0), 200)
                    << "look " << look << ": a hole the eyelids do not cover at " << dx << "," << dy;
            }
        // Without this, a body with no holes would pass, since the two checks above would never
        // run.
        EXPECT_GT(holes, 200) << "look " << look << " has no eye holes for its pupils";
    }
}

TEST(LayoutFit, OrderConeFitsItsBubbleAndItemsLandOnTheScoop) {
    Picture grid = loadPicture("PlayingScene/characters/grid.png");
    for (int shape = 1; shape <= 3; ++shape) {
        Picture cone = loadPicture("PlayingScene/scene1/cone/" + std::to_string(shape) + "/1.png");
        ASSERT_GT(cone.w, 0);
        // Accepts cones 82 to 89 pixels wide, as half the width must be within 2 of 42.78.
        EXPECT_NEAR(cone.w / 2.0, 42.78, 2.0) << "the scoop sits off the cone's middle";
        EXPECT_GT(cone.h, 100) << "the scoop at 122.8 would float above the cone";
        EXPECT_LT(cone.h, 140) << "the scoop at 122.8 would sink into the cone";
        // 61 is the x of the cone's middle within the bubble, so a cone 86 wide needs a bubble of
        // at least 104.
        EXPECT_LE(61 + cone.w / 2.0, grid.w) << "the order cone sticks out of its bubble";
    }
    Picture scoop = loadPicture("PlayingScene/scene1/scoop/cone/1.png");
    Picture fruit = loadPicture("PlayingScene/scene1/fruit/cone/1.png");
    Picture wafer = loadPicture("PlayingScene/scene1/wafer/cone/1.png");
    // 166.76 is the height of the fruit's middle in the bubble; a fruit 40 high would need a
    // bubble of at least 186.76.
    EXPECT_LE(166.76 + fruit.h / 2.0, grid.h) << "fruit on the order sticks out of the bubble";
    EXPECT_LE(152.78 + wafer.h / 2.0, grid.h) << "wafer on the order sticks out of the bubble";
    // the scoop's top meets the fruit, and the sauce hangs from just above the scoop
    EXPECT_NEAR(122.83 + scoop.h / 2.0, 160, 6);
    Picture sauce = loadPicture("PlayingScene/scene1/bottles/cone/1.png");
    // The sauce's top edge is at 160.33, so its middle moves down as the picture grows. Staying
    // within 3 of the scoop's middle at 122.83 allows heights from 69 to 81.
    EXPECT_NEAR(160.33 - sauce.h / 2.0, 122.83, 3) << "the sauce on an order and on a table cone would differ";
    // sprinkles cover the same spot as the scoop
    Picture sprinkles = loadPicture("PlayingScene/scene1/sprinkles/cone/1.png");
    EXPECT_EQ(sprinkles.w, scoop.w);
    EXPECT_EQ(sprinkles.h, scoop.h);
}

TEST(LayoutFit, TubsStandApartAndTheirLocksSitOnThem) {
    for (int i = 1; i <= 12; ++i) {
        Picture tub = loadPicture("PlayingScene/scene1/scoop/table/" + std::to_string(i) + ".png");
        // The limits leave at least 2 points between neighbours: 84 - 82 across and 70 - 68
        // between rows.
        EXPECT_LE(tub.w, 82) << "tubs 84 apart would overlap";
        EXPECT_LE(tub.h, 68) << "tub rows 70 apart would overlap";
        EXPECT_GT(tub.alphaUp(36.2784, 29.9507), 0) << "the lock of tub " << i << " would float off it";
    }
    // sold toppings carry their lock at the given offset, on the topping
    struct Lock {
        const char* family = nullptr;
        int slot = 0;
        Pt at;
    };
    // slot is the picture's number in its family's table folder, and at is the lock's position
    // from that picture's lower left corner.
    const Lock locks[] = {{"bottles", 1, {23.6231, 30.9491}},   {"fruit", 3, {29.5288, 24.9590}},
                          {"fruit", 5, {38.8095, 32.9458}},     {"fruit", 6, {37.1220, 38.9360}},
                          {"jelly", 4, {38.8094, 29.9507}},     {"jelly", 5, {37.9658, 35.9409}},
                          {"jelly", 6, {35.4346, 28.9524}},     {"sprinkles", 4, {39.6530, 28.9524}},
                          {"sprinkles", 5, {28.6851, 30.9491}}, {"sprinkles", 6, {33.7474, 26.9556}},
                          {"wafer", 4, {43.0278, 31.9474}},     {"wafer", 5, {32.9036, 28.9524}},
                          {"wafer", 6, {33.7473, 37.9376}}};
    for (const auto& l : locks) {
        Picture p =
            loadPicture(std::string("PlayingScene/scene1/") + l.family + "/table/" + std::to_string(l.slot) + ".png");
        // The lock has to sit near the middle of the topping. For bottles 1, at 23.6231, this
        // allows widths from 42 to 53.
        EXPECT_NEAR(p.w / 2.0, l.at.x, 3) << l.family << l.slot;
        EXPECT_NEAR(p.h / 2.0, l.at.y, 3) << l.family << l.slot;
    }
}

TEST(LayoutFit, StoreItemsFillTheirListRowsWithRoomForThePrice) {
    for (int n = 1; n <= 24; ++n) {
        Picture item = loadPicture("PlayingScene/store/" + std::to_string(n) + ".png");
        EXPECT_LE(item.w, 337) << "wider than its list";
        EXPECT_LE(item.h, 76) << "taller than its row";
        // With the upper limit of 337, this leaves widths from 304 to 337. It also catches an item
        // that failed to load, whose size of 0 passes the two checks before it.
        EXPECT_GT(item.w, 273.985 + 30) << "no room for the price label";
    }
    Picture win = loadPicture("PlayingScene/store/window.png");
    // 337 is the list width used for the items above, so the two must change together. The window
    // has to be at least 708 wide and 520 high, yet no larger than the screen.
    EXPECT_GE(win.w, 370.3769 + 337);
    EXPECT_GE(win.h, 499.1125 + 20);
    EXPECT_LE(win.w, 960);
    EXPECT_LE(win.h, 640);
    Picture time = loadPicture("PlayingScene/time/timeWindow.png");
    // Needs a window of at least 450 by 354: the furthest positions, 434.75 and 339, plus a margin
    // of 15 each way.
    EXPECT_GE(time.w, 434.75 + 15);
    EXPECT_GE(time.h, 339.0 + 15);
}

} // namespace
