// The game-over scene: the result scene with the game-over title.
#include "levels/GameOver.h"

#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "common/DumpHelpers.h"
#include "common/SceneSetup.h"

pf::Scene* GameOver::createScene() { return sceneHolding<GameOver>(); }

GameOver* GameOver::create() { return pf::createAutoreleased<GameOver>(); }

void GameOver::dumpFields(pf::DumpFields& fields) const {
    fields.set("coinLabel", coinLabel ? coinLabel->getString() : std::string());
    dumpSettingsOverlay(fields, this);
    dumpNode(fields, "background", background);
    dumpNode(fields, "titleSprite", titleSprite);
    dumpNode(fields, "replayItem", replayItem);
    dumpNode(fields, "nextItem", nextItem);
    dumpNode(fields, "homeItem", homeItem);
    dumpNode(fields, "menu", menu);
    dumpSize(fields, "visibleSize", visibleSize);
}
