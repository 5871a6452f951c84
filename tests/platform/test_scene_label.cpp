// Labels: TrueType metrics without a window, empty text, missing fonts, and the text quad.
#include <gtest/gtest.h>

#include "core/Harness.h"
#include "scene/Label.h"
#include "render/TextRasterizer.h"
#include "render/Texture.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::LogCapture;

// Checks text labels from creation to drawing: the size a label takes from its font, the quad it
// adds to a draw list, and what is left of it without a usable font or a text backend. The
// LabelText tests build labels with createWithTTF, change them with setString, then read
// getContentSize or the commands that visit adds to a DrawList. The last test calls text::measure
// directly, with no harness. Expected sizes rest on the proportions of this one font, so it has to
// be installed at this absolute path.
const char* const FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class LabelText : public ::testing::Test {
protected:
    Harness harness_{SCOOPALO_TEST_DATA};
};

TEST_F(LabelText, SizeComesFromTheFontMetrics) {
    Label* label = Label::createWithTTF("1234", FONT, 30);
    ASSERT_NE(label, nullptr);
    // A copy, so the size of the first text is still there to compare with after setString changes
    // the label.
    const Size s = label->getContentSize();
    // Liberation Sans digits are 0.556 em wide: four at 30 points make about 67 points.
    EXPECT_NEAR(s.width, 4 * 0.556f * 30, 3);
    // 30 * 1.15 is 34.5, so a line height from 30.5 to 38.5 passes.
    EXPECT_NEAR(s.height, 30 * 1.15f, 4);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Twice as many digits of equal width double the line, while the height depends on the font
    // and the number of lines, so it must not change at all.
    label->setString("12345678");
    EXPECT_NEAR(label->getContentSize().width, 2 * s.width, 2);
    EXPECT_EQ(label->getContentSize().height, s.height);
    // Two equal lines are as wide as one. The factor 1.8 leaves some room below an exact doubling
    // of the height.
    label->setString("1234\n1234");
    EXPECT_NEAR(label->getContentSize().width, s.width, 1);
    EXPECT_GT(label->getContentSize().height, 1.8f * s.height);

    Label* bigger = Label::createWithTTF("1234", FONT, 60);
    EXPECT_NEAR(bigger->getContentSize().width, 4 * 0.556f * 60, 4);
}

TEST_F(LabelText, EmptyTextIsALabelOfZeroWidth) {
    Label* label = Label::createWithTTF("", FONT, 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize().width, 0);
    DrawList list;
    label->visit(list, AffineTransform::IDENTITY);
    EXPECT_TRUE(list.inDrawingOrder().empty());
    label->setString("x");
    EXPECT_GT(label->getContentSize().width, 0);
    // Going back to empty text must drop the width that "x" gave the label.
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(LabelText, WithoutATextBackendLabelsAreNullAndTheLogSaysSoOnce) {
    // The installed backend is shared by the whole program, so it is remembered here and put back
    // below; otherwise later tests would get null labels.
    TextRasterizer* backend = TextRasterizer::installed();
    ASSERT_NE(backend, nullptr) << "test programs start with the build's text backend";
    TextRasterizer::install(nullptr);
    LogCapture capture;
    EXPECT_EQ(Label::createWithTTF("hi", FONT, 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("again", FONT, 20), nullptr);
    // Put back before the log is checked. The EXPECT checks above do not leave the test when they
    // fail, so this line is reached either way.
    TextRasterizer::install(backend);
    EXPECT_EQ(capture.countMentioning("no text backend is installed"), 1);
    EXPECT_NE(Label::createWithTTF("hi", FONT, 20), nullptr);
}

// A font that cannot be had leaves a label that keeps its text, shows nothing, and is named in the
// log once however many labels ask for it.
TEST_F(LabelText, AMissingOrBrokenFontGivesAnEmptyLabelAndOneLogLine) {
    for (const char* font : {"fonts/none.ttf", "pictures/not a picture.png"}) {
        SCOPED_TRACE(font);
        LogCapture capture;
        Label* label = Label::createWithTTF("hi", font, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "hi");
        EXPECT_EQ(label->getContentSize(), Size::ZERO);
        // The text can still be changed without a font; the new string is stored although nothing
        // is drawn for it.
        label->setString("1234");
        EXPECT_EQ(label->getString(), "1234");
        DrawList list;
        label->visit(list, AffineTransform::IDENTITY);
        EXPECT_TRUE(list.inDrawingOrder().empty());
        // How many lines the first failure logs is left open, at least one. What counts is that a
        // second label with another text adds none, so the failure is remembered by font and not
        // by text.
        const int lines = capture.countMentioning(font);
        EXPECT_GE(lines, 1);
        ASSERT_NE(Label::createWithTTF("again", font, 20), nullptr);
        EXPECT_EQ(capture.countMentioning(font), lines);
    }
}

TEST_F(LabelText, DimensionsWrapTheTextAndSetTheBox) {
    Label* line = Label::createWithTTF("many words make a long line of text", FONT, 20);
    // A height of 0 leaves the height to the text. Passing 2.5 line heights means the text was
    // wrapped at 120 into at least three lines.
    Label* box =
        Label::createWithTTF("many words make a long line of text", FONT, 20, Size(120, 0), TextHAlignment::CENTER);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize().width, 120);
    EXPECT_GT(box->getContentSize().height, 2.5f * line->getContentSize().height);
    // With both sides given the box is exactly that size, however small the text.
    Label* fixed = Label::createWithTTF("x", FONT, 20, Size(200, 100));
    EXPECT_EQ(fixed->getContentSize(), Size(200, 100));
}

TEST_F(LabelText, DrawsOneTintedQuadOfItsTextRenderedOnce) {
    Label* label = Label::createWithTTF("Coins 12", FONT, 24);
    label->setTextColor(Color4B{255, 200, 0, 180});
    // With a zero anchor the quad's origin lies on the label's position, which is why its local
    // (0, 0) must map to x = 10 below.
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(10, 20);
    DrawList list;
    label->visit(list, AffineTransform::IDENTITY);
    ASSERT_EQ(list.inDrawingOrder().size(), 1u);
    // Copied, because list.clear() further down would leave a reference into the list dangling.
    const DrawCommand first = list.inDrawingOrder()[0];
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.color, (Color4B{255, 200, 0, 180}));
    EXPECT_NEAR(first.size.width, label->getContentSize().width, 1);
    EXPECT_EQ(first.toWorld.apply({0, 0}).x, 10);
    // White text: the colour comes from the tint; some pixels are covered.
    const auto& px = first.texture->getPixels();
    ASSERT_EQ(px.size(), size_t(first.texture->getPixelsWide() * first.texture->getPixelsHigh() * 4));
    // A fully transparent picture would pass the white check too, so at least one pixel must have
    // an alpha above 200.
    bool covered = false;
    for (size_t i = 0; i < px.size(); i += 4) {
        EXPECT_EQ(px[i], 255);
        covered = covered || px[i + 3] > 200;
    }
    EXPECT_TRUE(covered);

    // Visiting appends to the list; without clearing, index 0 would still be the command of the
    // earlier visit.
    list.clear();
    label->visit(list, AffineTransform::IDENTITY);
    EXPECT_EQ(list.inDrawingOrder()[0].texture, first.texture); // not rendered again per frame
    Label* twin = Label::createWithTTF("Coins 12", FONT, 24);
    list.clear();
    twin->visit(list, AffineTransform::IDENTITY);
    EXPECT_EQ(list.inDrawingOrder()[0].texture, first.texture); // one texture per font, size and text
    label->setString("Coins 13");
    list.clear();
    label->visit(list, AffineTransform::IDENTITY);
    EXPECT_NE(list.inDrawingOrder()[0].texture, first.texture);
}

TEST_F(LabelText, ALabelKeepsItsTextureWhenTheRasterCacheMovesOn) {
    Label* label = Label::createWithTTF("first", FONT, 16);
    DrawList list;
    label->visit(list, AffineTransform::IDENTITY);
    ASSERT_EQ(list.inDrawingOrder().size(), 1u);
    // Taken without a retain, so the test itself does nothing to keep the texture alive once the
    // cache lets it go.
    Texture2D* mine = list.inDrawingOrder()[0].texture;
    // Far more distinct texts than the cache keeps: "first" is dropped from it.
    for (int i = 0; i < 400; ++i)
        text::rasterize(label->getFontFile(), 16, "filler " + std::to_string(i), 0, TextHAlignment::LEFT);
    list.clear();
    label->visit(list, AffineTransform::IDENTITY);
    ASSERT_EQ(list.inDrawingOrder().size(), 1u);
    // Stops the test here if the label draws another texture, before the old pointer is followed.
    ASSERT_EQ(list.inDrawingOrder()[0].texture, mine);
    EXPECT_GT(mine->getPixelsWide(), 0); // still alive: the label holds it
    EXPECT_EQ(mine->getPixels().size(), size_t(mine->getPixelsWide() * mine->getPixelsHigh() * 4));
}

TEST(TextMetrics, MeasureWorksWithoutAWindowAndFailsOnAMissingFont) {
    Size size;
    ASSERT_TRUE(text::measure(FONT, 18, "Level 45", 0, size));
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 18);
    LogCapture capture;
    EXPECT_FALSE(text::measure("/nowhere/font.ttf", 18, "x", 0, size));
    EXPECT_EQ(capture.countMentioning("/nowhere/font.ttf"), 1);
    // asked again, the font that could not be opened is not retried, nor logged a second time
    EXPECT_FALSE(text::measure("/nowhere/font.ttf", 18, "y", 0, size));
    EXPECT_EQ(capture.countMentioning("/nowhere/font.ttf"), 1);
}

} // namespace
} // namespace pf
