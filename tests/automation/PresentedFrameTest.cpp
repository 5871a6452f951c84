// The window presents a frame only when its picture differs from the one it shows.
#include <gtest/gtest.h>

#include "PresentedFrame.h"
#include "base/RefPtr.h"
#include "render/DrawList.h"
#include "render/Texture.h"

namespace {

pf::DrawCommand quad(pf::Texture2D* texture, float x) {
    pf::DrawCommand c;
    c.texture = texture;
    c.source = pf::Rect(0, 0, 4, 4);
    c.size = pf::Size(4, 4);
    c.toWorld = pf::AffineTransform::translation(pf::Vec2(x, 10));
    c.color = pf::Color4B{255, 255, 255, 255};
    return c;
}

pf::Texture2D* makeTexture(const char* key) {
    return pf::Texture2D::createFromPixels(key, 1, 1, std::vector<unsigned char>(4, 255));
}

} // namespace

TEST(PresentedFrameTest, OnlyTheSamePictureIsSkipped) {
    pf::RefPtr<pf::Texture2D> a(makeTexture("a")), b(makeTexture("b"));
    // A texture is told apart by its serial too: a freed one's address may come back.
    EXPECT_NE(a->getSerial(), b->getSerial());
    pf::DrawList game, layers, other;
    game.addQuad(quad(a.get(), 1));
    game.addQuad(quad(b.get(), 2));
    game.sortByGlobalZ();
    host::PresentedFrame shown;
    EXPECT_FALSE(shown.same(game, layers)); // nothing shown yet
    shown.remember(game, layers);
    EXPECT_TRUE(shown.same(game, layers));

    // A change of place, tint, texture, order, count or in the host's layers is a new picture.
    struct Case {
        const char* what = "";
        void (*change)(pf::DrawList& list, pf::Texture2D* a, pf::Texture2D* b) = nullptr;
        bool inLayers = false;
    };
    const Case cases[] = {
        {"moved by a hundredth",
         [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D* b) {
             l.addQuad(quad(a, 1.01f));
             l.addQuad(quad(b, 2));
         },
         false},
        {"tinted",
         [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D* b) {
             pf::DrawCommand c = quad(a, 1);
             c.color.a = 254;
             l.addQuad(c);
             l.addQuad(quad(b, 2));
         },
         false},
        {"another texture",
         [](pf::DrawList& l, pf::Texture2D*, pf::Texture2D* b) {
             l.addQuad(quad(b, 1));
             l.addQuad(quad(b, 2));
         },
         false},
        {"drawn in the other order",
         [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D* b) {
             l.addQuad(quad(b, 2));
             l.addQuad(quad(a, 1));
         },
         false},
        {"one quad fewer", [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D*) { l.addQuad(quad(a, 1)); }, false},
        {"a layer over it", [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D*) { l.addQuad(quad(a, 0)); }, true},
    };
    for (const Case& c : cases) {
        other.clear();
        pf::DrawList changedGame;
        if (c.inLayers) {
            c.change(other, a.get(), b.get());
            EXPECT_FALSE(shown.same(game, other)) << c.what;
        } else {
            c.change(changedGame, a.get(), b.get());
            changedGame.sortByGlobalZ();
            EXPECT_FALSE(shown.same(changedGame, layers)) << c.what;
        }
    }
    EXPECT_TRUE(shown.same(game, layers));
    shown.forget(); // the window was exposed: its picture is drawn anew
    EXPECT_FALSE(shown.same(game, layers));
}
