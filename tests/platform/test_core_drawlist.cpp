// The draw list's ordering: stable by global z, groups kept whole and ordered as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "render/DrawList.h"

using namespace pf;

namespace {

void quad(DrawList& list, float z, uint8_t id) {
    DrawCommand command;
    command.globalZ = z;
    command.color = Color4B{id, 0, 0, 255};
    list.addQuad(command);
}

// One letter per command: the quad's id as a digit, '(' and ')' for a group.
std::string shape(const DrawList& list) {
    std::string out;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::BeginGroup)
            out += '(';
        else if (c.kind == DrawCommand::Kind::EndGroup)
            out += ')';
        else
            out += static_cast<char>('0' + c.color.r);
    }
    return out;
}

} // namespace

TEST(DrawListOrder, QuadsSortByGlobalZKeepingTreeOrderAmongEquals) {
    DrawList list;
    const float zs[] = {0, 2, 1, 0, 2, -1, 1, 0};
    for (uint8_t i = 0; i < 8; ++i) quad(list, zs[i], i);
    list.sortByGlobalZ();
    EXPECT_EQ(shape(list), "50372614");
}

TEST(DrawListOrder, GroupsStayWholeSortAsOneByTheirZAndSortInside) {
    DrawList list;
    quad(list, 0, 0);
    list.beginGroup(128, 1);
    quad(list, 5, 1);
    quad(list, 0, 2);
    list.beginGroup(255, -1); // a nested group inside the first
    quad(list, 0, 3);
    list.endGroup(-1);
    list.endGroup(1);
    quad(list, 0.5f, 4);
    quad(list, -1, 5);
    list.sortByGlobalZ();
    EXPECT_EQ(shape(list), "504((3)21)");
    EXPECT_EQ(list.commands()[3].color.a, 128); // the group keeps its opacity with it
}

// A few z layers (ordered by counting) and many (ordered by merging) alike.
TEST(DrawListOrder, LongListsMatchAStableSort) {
    std::mt19937 random(7);
    for (const int spread : {3, 40})
        for (int size : {1, 2, 3, 17, 64, 1000, 1025}) {
            SCOPED_TRACE(size);
            SCOPED_TRACE(spread);
            std::uniform_int_distribution<int> z(-spread, spread);
            DrawList list;
            std::vector<DrawCommand> expected;
            for (int i = 0; i < size; ++i) {
                DrawCommand command;
                command.globalZ = static_cast<float>(z(random));
                list.addQuad(command);
                expected.push_back(list.commands().back());
            }
            std::stable_sort(expected.begin(), expected.end(),
                             [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
            list.sortByGlobalZ();
            ASSERT_EQ(list.commands().size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(list.commands()[i].order, expected[i].order) << i;
        }
}

// Quads wholly outside the view (or only touching its edge) are left out; any that reach into it
// stay, whatever their turn; groups always stay.
TEST(DrawListView, OnlyQuadsReachingIntoTheViewAreKept) {
    struct Case {
        const char* name;
        AffineTransform toWorld;
        bool kept;
    };
    const float turn = 0.70710678f; // 45 degrees
    const Case cases[] = {
        {"inside", {1, 0, 0, 1, 100, 100}, true},
        {"across the left edge", {1, 0, 0, 1, -10, 100}, true},
        {"beyond the right edge", {1, 0, 0, 1, 961, 100}, false},
        {"touching the top edge from above", {1, 0, 0, 1, 100, 640}, false},
        {"below the bottom", {1, 0, 0, 1, 100, -21}, false},
        {"turned, a corner reaching in", {turn, turn, -turn, turn, -12, 300}, true},
        {"turned, beyond the left edge", {turn, turn, -turn, turn, -40, 300}, false},
        {"mirrored back into the view", {-1, 0, 0, 1, 5, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.setView(Rect(0, 0, 960, 640));
        DrawCommand command;
        command.size = Size(20, 20);
        command.toWorld = c.toWorld;
        list.beginGroup(255, 0);
        list.addQuad(command);
        list.endGroup(0);
        EXPECT_EQ(list.commands().size(), c.kept ? 3u : 2u);
        EXPECT_EQ(list.getCulledCount(), c.kept ? 0u : 1u);
        list.clear();
        EXPECT_EQ(list.getCulledCount(), 0u);
    }
}
