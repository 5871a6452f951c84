// The level-completed scene: the result scene with the level-completed title.
#include "levels/LevelCompleted.h"

#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "common/DumpHelpers.h"
#include "common/SceneSetup.h"

pf::Scene* LevelCompleted::createScene() { return sceneHolding<LevelCompleted>(); }

LevelCompleted* LevelCompleted::create() { return pf::createAutoreleased<LevelCompleted>(); }

void LevelCompleted::dumpFields(pf::DumpFields& fields) const {
    dumpSettingsOverlay(fields, this);
    dumpNode(fields, "background", background);
    dumpNode(fields, "titleSprite", titleSprite);
    fields.set("coinLabel", coinLabel ? coinLabel->getString() : std::string());
    dumpNode(fields, "replayItem", replayItem);
    dumpNode(fields, "nextItem", nextItem);
    dumpNode(fields, "homeItem", homeItem);
    dumpNode(fields, "menu", menu);
    dumpSize(fields, "visibleSize", visibleSize);
}
