// Saved progress in the browser: asks the page to write the IDBFS data folder back to IndexedDB.
#include "SavedProgressSync.h"

#include <emscripten.h>

#include "services/SettingsStore.h"

namespace host {

namespace {
// The page keeps at most one copy running and runs one more after it when asked meanwhile
// (web/page/game.js).
EM_JS(void, syncSavesInPage, (), {
    const page = Module["scoopaloPage"];
    if (page) page.syncSaves();
});
} // namespace

void SavedProgressSync::syncNow() {
    syncedAt_ = pf::SettingsStore::getInstance().changeCount();
    syncSavesInPage();
}

void SavedProgressSync::syncIfChanged() {
    if (pf::SettingsStore::getInstance().changeCount() != syncedAt_) syncNow();
}

} // namespace host
