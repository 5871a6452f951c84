// The director's scheduler, action manager, event dispatcher and visible size, as nodes see them.
#include "core/DirectorRuntime.h"

#include "actions/ActionManager.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Scheduler.h"
#include "scene/NodeRuntime.h"

namespace pf {
namespace {

class DirectorRuntime final : public NodeRuntime {
public:
    Size getVisibleSize() const override { return Director::getInstance()->getVisibleSize(); }
    NodeTimers* getScheduler() const override { return Director::getInstance()->getScheduler(); }
    NodeActions* getActionManager() const override { return Director::getInstance()->getActionManager(); }
    NodeListeners* getEventDispatcher() const override { return Director::getInstance()->getEventDispatcher(); }
};

} // namespace

void installDirectorRuntime() {
    static DirectorRuntime runtime;
    NodeRuntime::install(&runtime);
}

} // namespace pf
