// The route table filled in: the scene behind each route, named here where every folder is in reach.
#include "shell/RouteTable.h"

#include "common/OptionsPage.h"
#include "common/Routes.h"
#include "levels/ProgressPage.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shop/PlayingScene.h"

namespace {
// The loading scene, told where to go when its countdown is over.
template<int SCENE_NUM>
pf::Scene* loadingTowards() {
    LoadingScene::sceneNum = SCENE_NUM;
    return LoadingScene::createScene();
}
} // namespace

void installRouteTable() {
    routes::install(Route::Playing, &PlayingScene::createScene);
    routes::install(Route::MainMenu, &MainScene::createScene);
    routes::install(Route::LevelCompleted, &loadingTowards<LoadingScene::TO_LEVEL_COMPLETED>);
    routes::install(Route::GameOver, &loadingTowards<LoadingScene::TO_GAME_OVER>);
    // The options button's pages beside the Assist page.
    OptionsPage::addKind({ProgressPage::TITLE, &ProgressPage::createContent});
}
