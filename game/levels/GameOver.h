// The result scene after the level clock ran out.
#pragma once
#include "levels/ResultScene.h"

class GameOver : public ResultScene {
public:
    static constexpr ResultTitle TITLE{"GameOver", "LastScene/gameover.png", false, true};
    GameOver() : ResultScene(TITLE) {}
    static pf::Scene* createScene();
    static GameOver* create();
};
