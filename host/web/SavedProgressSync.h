// Saved progress in the browser: the data folder lives in memory and is copied to IndexedDB.
#pragma once

namespace host {

// Copies the data folder out to the browser's storage whenever the settings store has written
// since the last copy; called once a frame, it costs one comparison when nothing changed.
class SavedProgressSync {
public:
    // A copy now, whatever the store did (after start-up: a fresh or moved-aside database).
    void syncNow();
    // A copy when the store wrote or flushed since the last one.
    void syncIfChanged();

private:
    unsigned long long syncedAt_ = 0;
};

} // namespace host
