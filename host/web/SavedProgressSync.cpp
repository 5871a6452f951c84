// Saved progress in the browser: the data folder copied out after the settings store has written.
#include "SavedProgressSync.h"

#include "backends/Browser.h"
#include "services/SettingsStore.h"

namespace host {

void SavedProgressSync::syncNow() {
    syncedAt_ = pf::SettingsStore::getInstance().changeCount();
    pf::backends::browser::saveDataFolder();
}

void SavedProgressSync::syncIfChanged() {
    if (pf::SettingsStore::getInstance().changeCount() != syncedAt_) syncNow();
}

} // namespace host
