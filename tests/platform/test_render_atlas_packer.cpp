// Packing pictures on an atlas page: cells inside the page and apart, a full page says so, cells
// given back are reused, and a page whose cells are all back starts empty.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/AtlasPacker.h"

using namespace pf;

namespace {

bool overlap(const AtlasPacker::Cell& a, const AtlasPacker::Cell& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

TEST(AtlasPacker, CellsLieInsideThePageApartAndLargeEnoughUntilItIsFull) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> side(4, 120);
    AtlasPacker packer(512);
    std::vector<AtlasPacker::Cell> cells;
    int refused = 0;
    long area = 0;
    for (int i = 0; i < 400; ++i) {
        const int w = side(random), h = side(random);
        AtlasPacker::Cell cell;
        if (!packer.place(w, h, cell)) {
            ++refused;
            continue;
        }
        EXPECT_GE(cell.w, w);
        EXPECT_GE(cell.h, h);
        EXPECT_GE(cell.x, 0);
        EXPECT_GE(cell.y, 0);
        EXPECT_LE(cell.x + cell.w, 512);
        EXPECT_LE(cell.y + cell.h, 512);
        for (const AtlasPacker::Cell& other : cells) ASSERT_FALSE(overlap(cell, other));
        cells.push_back(cell);
        area += long(w) * h;
    }
    EXPECT_GT(refused, 0) << "400 pictures cannot all fit on one small page";
    EXPECT_EQ(packer.live(), int(cells.size()));
    EXPECT_GT(area, 512L * 512 / 2) << "the page is more than half used by pictures";
    AtlasPacker::Cell none;
    EXPECT_FALSE(packer.place(513, 10, none)) << "wider than the page";
}

TEST(AtlasPacker, GivenBackCellsAreReusedAndAnEmptiedPageStartsAfresh) {
    AtlasPacker packer(256);
    AtlasPacker::Cell a, b, c, again;
    ASSERT_TRUE(packer.place(40, 30, a));
    ASSERT_TRUE(packer.place(40, 30, b));
    packer.giveBack(a);
    ASSERT_TRUE(packer.place(38, 28, again)); // the changed text of about the same size
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    ASSERT_TRUE(packer.place(8, 8, c)); // too small to take a big cell: a new place
    EXPECT_FALSE(overlap(c, b));
    EXPECT_EQ(packer.live(), 3);
    for (const AtlasPacker::Cell& cell : {b, again, c}) packer.giveBack(cell);
    EXPECT_EQ(packer.live(), 0);
    AtlasPacker::Cell whole;
    ASSERT_TRUE(packer.place(256, 256, whole)) << "an emptied page has all its room back";
    EXPECT_EQ(whole.x, 0);
    EXPECT_EQ(whole.y, 0);
}
