// The stand-ins drawn over the game, built from platform nodes: filled panels and text labels.
#include "HostLayers.h"

#include <string>

#include "StandIns.h"
#include "base/Log.h"
#include "scene/Label.h"
#include "levels/FirstPlay.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace host {

namespace {
constexpr const char* kFont = "fonts/arial.ttf";

// A plain filled rectangle of the node's content size.
class Panel : public pf::Node {
public:
    // The rectangle is split in two: its origin becomes the node's position and its size the
    // content size, so draw() needs no rectangle of its own. The new panel is already
    // autoreleased, which is why callers here pass it straight to addChild() and keep no pointer.
    static Panel* create(const pf::Rect& rect, pf::Color4B colour) {
        auto* panel = new Panel();
        panel->colour_ = colour;
        panel->setPosition(rect.origin);
        panel->setContentSize(rect.size);
        panel->autorelease();
        return panel;
    }
    // Emits one untextured quad of the content size. Where it lands comes only from nodeToWorld,
    // so moving a parent moves the panel too.
    void draw(pf::DrawList& list, const pf::AffineTransform& nodeToWorld) override {
        pf::DrawCommand command;
        command.texture = nullptr;
        command.size = getContentSize();
        command.toWorld = nodeToWorld;
        command.color = colour_;
        command.globalZ = getGlobalZOrder();
        list.addQuad(command);
    }

private:
    pf::Color4B colour_;
};

// Adds a label centred on `at` to the parent and returns it, or null when the font is missing.
// Callers that keep the pointer must test it before use, as build() does.
pf::Label* text(pf::Node* parent, const std::string& words, float size, pf::Vec2 at, pf::Color3B colour,
                float wrap = 0) {
    pf::Label* label = pf::Label::createWithTTF(words, kFont, size, pf::Size(wrap, 0), pf::TextHAlignment::CENTER,
                                                pf::TextVAlignment::CENTER);
    if (!label) return nullptr; // the platform has logged the missing font; the panels still show
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}
} // namespace

HostLayers::HostLayers() = default;
HostLayers::~HostLayers() = default;

// Builds the banner, card and dialogue trees once. Backgrounds are added before what lies on them,
// and each pink panel before the smaller cream one that leaves its edge showing as a border.
void HostLayers::make() {
    made_ = true;
    const pf::Color3B ink{74, 44, 42}, cream{255, 248, 235}, pink{226, 84, 130}, white{255, 255, 255};
    auto cream4 = pf::Color4B{cream.r, cream.g, cream.b, 255};

    pf::Rect strip = StandIns::bannerRect();
    banner_ = pf::Node::create();
    banner_->addChild(Panel::create(strip, {pink.r, pink.g, pink.b, 255}));
    banner_->addChild(
        Panel::create({strip.origin.x + 2, strip.origin.y + 2, strip.size.width - 4, strip.size.height - 4}, cream4));
    text(banner_.get(), "Scoopalo  -  new flavours in the store!", 16, {strip.getMidX(), strip.getMidY()}, ink);

    card_ = pf::Node::create();
    card_->addChild(Panel::create({0, 0, 960, 640}, {52, 30, 58, 240}));
    card_->addChild(Panel::create({150, 130, 660, 380}, {pink.r, pink.g, pink.b, 255}));
    card_->addChild(Panel::create({156, 136, 648, 368}, cream4));
    text(card_.get(), "Scoopalo tip", 40, {480, 450}, pink);
    // These two start as a blank and get their words from build(), so their pointers are kept.
    tip_ = text(card_.get(), " ", 28, {480, 330}, ink, 560);
    countdown_ = text(card_.get(), " ", 20, {480, 175}, {120, 100, 96});

    dialogue_ = pf::Node::create();
    pf::Rect box = StandIns::dialogueRect();
    dialogue_->addChild(Panel::create({0, 0, 960, 640}, {0, 0, 0, 150}));
    // Grown by 4 on each side, hence 8 in width and height, to leave a rim around the box.
    dialogue_->addChild(Panel::create({box.origin.x - 4, box.origin.y - 4, box.size.width + 8, box.size.height + 8},
                                      {pink.r, pink.g, pink.b, 255}));
    dialogue_->addChild(Panel::create(box, cream4));
    text(dialogue_.get(), "Leave Scoopalo?", 36, {box.getMidX(), box.getMaxY() - 65}, ink);
    pf::Rect stay = StandIns::stayButtonRect(), quit = StandIns::quitButtonRect();
    dialogue_->addChild(Panel::create(stay, {94, 170, 112, 255}));
    dialogue_->addChild(Panel::create(quit, {214, 80, 92, 255}));
    text(dialogue_.get(), "Stay", 30, {stay.getMidX(), stay.getMidY()}, white);
    text(dialogue_.get(), "Quit", 30, {quit.getMidX(), quit.getMidY()}, white);
}

// Kept apart from make() so that the lesson's pictures and labels are created only when a lesson
// is first shown.
void HostLayers::makeLesson() {
    const pf::Color3B ink{74, 44, 42}, pink{226, 84, 130};
    lesson_ = pf::Node::create();
    lesson_->addChild(Panel::create({0, 0, 960, 640}, {52, 30, 58, 240}));
    lesson_->addChild(Panel::create({40, 80, 880, 480}, {pink.r, pink.g, pink.b, 255}));
    lesson_->addChild(Panel::create({46, 86, 868, 468}, {255, 248, 235, 255}));
    text(lesson_.get(), "How to serve", 40, {480, 510}, pink);
    for (size_t i = 0; i < first_play::LESSON.size(); ++i) {
        const first_play::LessonStep& step = first_play::LESSON[i];
        pf::Node* column = pf::Node::create();
        column->setName(step.id);
        // Columns stand 220 apart: x is 150, 370, 590 and 810 for steps 0 to 3. Words wrap at 200,
        // which leaves 20 between neighbours.
        column->setPosition(150 + 220 * float(i), 0);
        if (pf::Sprite* picture = pf::Sprite::create(step.picture)) {
            picture->setPosition(0, 370);
            column->addChild(picture);
        }
        text(column, step.words, 22, {0, 240}, ink, 200);
        lesson_->addChild(column);
        // build() goes through entries 0 to 3 without a null test, so the lesson table has to fill
        // all four.
        lessonSteps_[i] = column;
    }
    lessonCountdown_ = text(lesson_.get(), " ", 20, {480, 120}, {120, 100, 96});
}

// Refills `out` from scratch on each call, so with nothing to show the list comes back empty and
// no stale layer stays over the game.
void HostLayers::build(const StandIns& standIns, pf::DrawList& out) {
    out.clear();
    if (!standIns.bannerVisible() && !standIns.cardShowing() && !standIns.dialogueShowing()) return;
    // Waits for the first visible layer because Host constructs this object before start() sets
    // the asset root and installs text, which the labels need.
    if (!made_) make();
    const pf::AffineTransform& identity = pf::AffineTransform::IDENTITY;
    // A card's backdrop has alpha 240 of 255, so a banner beneath it would faintly show through.
    if (standIns.bannerVisible() && !standIns.cardShowing()) banner_->visit(out, identity, true);
    const char* close = standIns.closeWords();
    if (standIns.cardIsLesson()) {
        if (!lesson_) makeLesson();
        // With two steps shown, columns 0 and 1 are visible and 2 and 3 hidden; the visible ones
        // keep their places.
        for (int i = 0; i < 4; ++i) lessonSteps_[i]->setVisible(i < standIns.lessonStepsShown());
        // The lesson remembers its own seconds and touch flag, apart from the tip card's. Sharing
        // them would let one label's update make the other look current while it still held old
        // words.
        if (lessonCountdown_ &&
            (shownLessonSeconds_ != standIns.cardSecondsLeft() || shownTouchScreen_ != standIns.touchScreen())) {
            shownLessonSeconds_ = standIns.cardSecondsLeft();
            shownTouchScreen_ = standIns.touchScreen();
            lessonCountdown_->setString(std::string(close) + "  -  closes by itself in " +
                                        std::to_string(shownLessonSeconds_) + " s");
        }
        lesson_->visit(out, identity, true);
    } else if (standIns.cardShowing()) {
        // Text is laid out again only when it changes.
        if (tip_ && shownTip_ != standIns.cardTip()) {
            shownTip_ = standIns.cardTip();
            tip_->setString(shownTip_);
        }
        if (countdown_ && (shownSeconds_ != standIns.cardSecondsLeft() || shownTouch_ != standIns.touchScreen())) {
            shownSeconds_ = standIns.cardSecondsLeft();
            shownTouch_ = standIns.touchScreen();
            countdown_->setString(std::string(close) + "  -  closes by itself in " + std::to_string(shownSeconds_) +
                                  " s");
        }
        card_->visit(out, identity, true);
    }
    // Visited last so that it covers the banner or card already in the list.
    if (standIns.dialogueShowing()) dialogue_->visit(out, identity, true);
}

} // namespace host
