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
    for (const DrawCommand& c : list.inDrawingOrder()) {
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
    EXPECT_EQ(list.inDrawingOrder()[3].color.a, 128); // the group keeps its opacity with it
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
            ASSERT_EQ(list.inDrawingOrder().size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(list.inDrawingOrder()[i].order, expected[i].order) << i;
        }
}

// Quads wholly outside the view (or only touching its edge) are left out; any that reach into it
// stay, whatever their turn; groups always stay.
TEST(DrawListView, OnlyQuadsReachingIntoTheViewAreKept) {
    struct Case {
        const char* name = nullptr;
        AffineTransform toWorld;
        bool kept = false;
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
        EXPECT_EQ(list.inDrawingOrder().size(), c.kept ? 3u : 2u);
        EXPECT_EQ(list.getCulledCount(), c.kept ? 0u : 1u);
        list.clear();
        EXPECT_EQ(list.getCulledCount(), 0u);
    }
}

namespace {

// A random tree of quads and groups, drawn into a list and ordered by hand: each level sorted
// stably by z, groups as one unit.
struct Piece {
    float z = 0;
    uint8_t id = 0;
    bool group = false;
    std::vector<Piece> inside;
};

Piece randomPiece(std::mt19937& random, int depth, uint8_t& nextId) {
    Piece piece;
    piece.z = static_cast<float>(std::uniform_int_distribution<int>(-2, 2)(random));
    piece.group = depth < 3 && std::uniform_int_distribution<int>(0, 3)(random) == 0;
    if (!piece.group) {
        piece.id = static_cast<uint8_t>(nextId++ % 10);
        return piece;
    }
    const int members = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < members; ++i) piece.inside.push_back(randomPiece(random, depth + 1, nextId));
    return piece;
}

void emit(DrawList& list, const Piece& piece) {
    if (!piece.group) return quad(list, piece.z, piece.id);
    list.beginGroup(255, piece.z);
    for (const Piece& member : piece.inside) emit(list, member);
    list.endGroup(piece.z);
}

std::string expectedShape(std::vector<Piece> level) {
    std::stable_sort(level.begin(), level.end(), [](const Piece& a, const Piece& b) { return a.z < b.z; });
    std::string out;
    for (const Piece& piece : level) {
        if (!piece.group) {
            out += char('0' + piece.id);
            continue;
        }
        out += '(';
        out += expectedShape(piece.inside);
        out += ')';
    }
    return out;
}

} // namespace

TEST(DrawListOrder, NestedGroupsMatchAStableSortOfEveryLevel) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        uint8_t nextId = 0;
        std::vector<Piece> top;
        const int pieces = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < pieces; ++i) top.push_back(randomPiece(random, 0, nextId));
        DrawList list;
        for (const Piece& piece : top) emit(list, piece);
        list.sortByGlobalZ();
        ASSERT_EQ(shape(list), expectedShape(top)) << "round " << round;
    }
}

// Lists a caller left unbalanced: an unclosed group takes everything after it, an end with no
// group stands alone like a quad.
TEST(DrawListOrder, UnbalancedGroupsOrderAsBefore) {
    DrawList open;
    quad(open, 1, 0);
    open.beginGroup(255, 0);
    quad(open, 2, 1);
    quad(open, 0, 2);
    open.sortByGlobalZ();
    EXPECT_EQ(shape(open), "(210");

    DrawList stray;
    quad(stray, 1, 0);
    stray.endGroup(0);
    quad(stray, -1, 1);
    stray.sortByGlobalZ();
    EXPECT_EQ(shape(stray), "1)0");
}
