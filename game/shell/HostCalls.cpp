// Calls into the host activity through the platform's bridge; a call the host lacks is skipped silently.
#include "shell/HostCalls.h"

#include <string>

#include "base/Log.h"
#include "scene/EventListener.h"
#include "services/HostBridge.h"
#include "shell/GameLog.h"

namespace host {
namespace {
// Made once: the loading scene calls the host on every tick, and a tick must not allocate.
const std::string& activityClass() {
    static const std::string path = ACTIVITY_CLASS;
    return path;
}

void callVoid(const std::string& name) { pf::HostBridge::getInstance().callVoid(activityClass(), name); }
}

void showAddBanner() {
    static const std::string name = "showAddBanner";
    callVoid(name);
}
void hideAddBanner() {
    static const std::string name = "hideAddBanner";
    callVoid(name);
}
void requestNewInterstitial() {
    static const std::string name = "requestNewInterstitial";
    callVoid(name);
}
void showAdmobInterstitial() {
    static const std::string name = "showAdmobInterstitial";
    callVoid(name);
}
void showExitDialogue() {
    static const std::string name = "showExitDialogue";
    callVoid(name);
}

bool isInterstialClosed(bool* found) {
    static const std::string name = "isInterstialClosed";
    bool wasFound = false;
    bool closed = pf::HostBridge::getInstance().callBool(activityClass(), name, &wasFound);
    if (found) *found = wasFound;
    return wasFound && closed;
}

void keyReleased(int keyCode) {
    if (keyCode == pf::KeyCode::BACK) showExitDialogue();
    pf::logDebug(GAME_LOG_TAG, "You pressed back button");
}

} // namespace host
