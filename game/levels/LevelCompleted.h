// The result scene after a won level.
#pragma once
#include "levels/ResultScene.h"

class LevelCompleted : public ResultScene {
public:
    static pf::Scene* createScene();
    static LevelCompleted* create();
    const char* getDumpClassName() const override { return "LevelCompleted"; }
    void dumpFields(pf::DumpFields& fields) const override;

protected:
    const char* titlePicture() const override { return "LastScene/level-completed.png"; }
};
