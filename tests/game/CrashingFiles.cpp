// The crashing file layer: every call goes to SQLite's own, counting writes, syncs and truncations.
#include "CrashingFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "services/SettingsStore.h"

namespace crashing_files {

namespace {

// Puts a layer between SQLite and its own file system that can end the process just before a
// chosen change to a file, and drives repeated crash trials with it. install() registers a copy of
// the default layer whose open() wraps each file, and the wrapped calls pass straight to the inner
// file, with writes, syncs and truncations counted first. The counter and the armed number are
// shared by all files of the process. endAtEveryWrite() forks a child for each trial, which
// installs, opens the store and only then arms, while the parent checks what was left behind.
sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;
int armedAt = 0, counted = 0;

// `base` must stay the first member: SQLite knows only the sqlite3_file pointer, and the casts
// turn it back into a File.
struct File {
    sqlite3_file base;
    sqlite3_file* inner = nullptr; // SQLite's own file, stored right after this one
};

sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }

// With armAt(3) two operations pass and the third ends the process before it is forwarded. _exit
// runs no exit handlers or destructors, so nothing gets tidied up on the way out.
void countOne() {
    if (armedAt > 0 && ++counted == armedAt) _exit(CRASHED);
}

int close(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return inner(f)->pMethods->xRead(inner(f), p, n, at); }
int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    countOne();
    return inner(f)->pMethods->xWrite(inner(f), p, n, at);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    countOne();
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int sync(sqlite3_file* f, int flags) {
    countOne();
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int lock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
int unlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
int checkReserved(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int sectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int characteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int shmUnmap(sqlite3_file* f, int remove) { return inner(f)->pMethods->xShmUnmap(inner(f), remove); }
// No memory-mapped reads or writes: every change goes through write().
int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null pointer with SQLITE_OK means "not mapped" rather than an error, and SQLite then uses
    // read().
    return SQLITE_OK;
}
int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The entries go by position, and several share a signature (lock, unlock and sync), so a swapped
// pair would still compile.
const sqlite3_io_methods methods = {
    3,        close,         read,    write,      truncate,        sync,   fileSize, lock,
    unlock,   checkReserved, control, sectorSize, characteristics, shmMap, shmLock,  shmBarrier,
    shmUnmap, fetch,         unfetch};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* mine = reinterpret_cast<File*>(file);
    // The room behind File exists because install() adds the inner file's size to szOsFile.
    mine->inner = reinterpret_cast<sqlite3_file*>(mine + 1);
    int rc = real->xOpen(real, name, mine->inner, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so it is set only when the
    // inner file has methods to forward to.
    mine->base.pMethods = mine->inner->pMethods ? &methods : nullptr;
    return rc;
}

} // namespace

void install() {
    // A second run would find this layer as the default and wrap it in itself, and open() would
    // then call itself without end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the other entries, xDelete among them, so deleting a file is not counted.
    layer = *real;
    layer.zName = "crashing";
    layer.szOsFile = int(sizeof(File)) + real->szOsFile;
    layer.xOpen = open;
    sqlite3_vfs_register(&layer, 1);
}

void armAt(int n) {
    armedAt = n;
    counted = 0;
}

// If `act` and the closing make 3 counted operations, trials 1 to 3 are ended early, trial 4 runs
// through, and the answer is 3. The bound stops the loop after 199 trials.
int endAtEveryWrite(const std::string& storePath, const std::function<bool()>& act,
                    const std::function<void(bool ranToEnd)>& check) {
    pf::SettingsStore& store = pf::SettingsStore::getInstance();
    int crashes = 0;
    for (int point = 1; point < 200; ++point) {
        SCOPED_TRACE("ended at write " + std::to_string(point));
        pid_t child = fork();
        EXPECT_GE(child, 0);
        if (child < 0) return crashes;
        if (child == 0) {
            // Installing in the child leaves the parent's SQLite as it was.
            install();
            if (!store.open(storePath)) _exit(2);
            armAt(point);
            const bool done = act();
            // Still armed, so writes made while closing are crash points too.
            store.close();
            // The child must leave here and not return into the parent's test run. Statuses 2 and
            // 3 differ from 0 and CRASHED, so a failed open or act fails the trial and ends the
            // loop.
            _exit(done ? 0 : 3);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        const bool ranToEnd = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(ranToEnd || (WIFEXITED(status) && WEXITSTATUS(status) == CRASHED)) << "child status " << status;
        if (!store.open(storePath)) {
            ADD_FAILURE() << "the store does not open after the trial";
            return crashes;
        }
        check(ranToEnd);
        // Closed before the next fork, since an open SQLite connection must not be carried into a
        // child.
        store.close();
        if (ranToEnd || !WIFEXITED(status) || WEXITSTATUS(status) != CRASHED) break;
        ++crashes;
    }
    return crashes;
}

} // namespace crashing_files
