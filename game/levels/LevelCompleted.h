// The result scene after a won level.
#pragma once
#include "levels/ResultScene.h"

class LevelCompleted : public ResultScene {
public:
    static constexpr ResultTitle TITLE{"LevelCompleted", "LastScene/level-completed.png", true, false};
    LevelCompleted() : ResultScene(TITLE) {}
    static pf::Scene* createScene();
    static LevelCompleted* create();
};
