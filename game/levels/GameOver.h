// The result scene after the level clock ran out.
#pragma once
#include "levels/ResultScene.h"

class GameOver : public ResultScene {
public:
    static pf::Scene* createScene();
    static GameOver* create();
    const char* getDumpClassName() const override { return "GameOver"; }
    void dumpFields(pf::DumpFields& fields) const override;

protected:
    const char* titlePicture() const override { return "LastScene/gameover.png"; }
};
