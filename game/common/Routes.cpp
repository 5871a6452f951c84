// The route table: one scene maker per route, installed at start-up, looked up when a scene moves on.
#include "common/Routes.h"

#include <array>
#include <cassert>
#include <string>

#include "base/Log.h"
#include "common/GameLog.h"
#include "core/Director.h"
#include "core/Transition.h"

namespace routes {
namespace {
std::array<SceneMaker, ROUTE_COUNT> makers{};

SceneMaker& makerOf(Route route) { return makers[static_cast<size_t>(route)]; }
} // namespace

void install(Route route, SceneMaker make) { makerOf(route) = make; }

bool isInstalled(Route route) { return makerOf(route) != nullptr; }

void show(Route route, float fade) {
    SceneMaker make = makerOf(route);
    assert(make && "the shell installs every route before the first scene runs");
    if (!make) {
        pf::logError(GAME_LOG_TAG, "no scene installed for route " + std::to_string(static_cast<int>(route)));
        return;
    }
    pf::Director::getInstance()->replaceScene(pf::TransitionCrossFade::create(fade, make()));
}

} // namespace routes
