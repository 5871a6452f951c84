// The level-result scene: title, coin total, how the level went, replay / level map / home, the settings
// overlay and the banner. GameOver and LevelCompleted are this scene with their own title.
#pragma once
#include "base/Geometry.h"
#include "scene/Scene.h"
#include "common/MenuScene.h"

namespace pf {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
class Event;
}

// What tells the two result scenes apart.
struct ResultTitle {
    const char* className = nullptr; // the class the dump names
    const char* picture = nullptr;   // the title picture
    bool won = false;                // after a win: stars pop in; after a loss: the calm backdrop, no stars
    bool coinLabelFirst = false; // the dump's field order: coinLabel before the overlay fields, or after titleSprite
};

class ResultScene : public MenuScene {
public:
    // Where the stars stand in the title picture's space, and how they pop in.
    static constexpr float STAR_Y = 310, STAR_STEP = 62, STAR_FIRST_DELAY = 0.35f, STAR_GAP = 0.3f;
    // The line of what the level served and earned, in the title picture's space.
    static constexpr float RESULT_LINE_X = 310, RESULT_LINE_Y = 172;

    explicit ResultScene(const ResultTitle& title);
    bool init() override;

    // The three items' callback: a click, then replay the level, open the level map, or go home.
    void btnCallBack(pf::Ref* item);

    const char* getDumpClassName() const override { return title_.className; }
    void dumpFields(pf::DumpFields& fields) const override;
    // Where its controls stand, for bigger touch targets: the overlay's and its own.
    void listControls(std::vector<pf::Rect>& out) const override;

    const ResultTitle& title() const { return title_; }

    pf::Label* coinLabel = nullptr;
    pf::Sprite* background = nullptr;
    pf::Sprite* titleSprite = nullptr;
    pf::MenuItemImage* replayItem = nullptr;
    pf::MenuItemImage* nextItem = nullptr;
    pf::MenuItemImage* homeItem = nullptr;
    pf::Menu* menu = nullptr;
    pf::Size visibleSize;

    // Added to the documented members: the calm backdrop after a loss, the result line, the stars.
    pf::Sprite* calmBackdrop = nullptr;
    pf::Label* resultLabel = nullptr;
    pf::Sprite* stars[3] = {nullptr, nullptr, nullptr};
    int starsWon = 0;

private:
    pf::MenuItemImage* makeItem(const pf::Vec2& position, const char* icon, const pf::Vec2& iconPosition);
    void addStars();
    ResultTitle title_;
};
