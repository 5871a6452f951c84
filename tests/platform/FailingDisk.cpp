// SQLite's default file system, wrapped: writes and syncs refused on demand, everything else passed on.
#include "FailingDisk.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace testing_disk {

namespace {

// Puts a file system of its own between SQLite and the default one. install() keeps the default as
// gReal, fills the tables gVfs and gMethods and registers gVfs. SQLite then opens files through
// vfsOpen, which opens the real file in the same allocation, and later calls on that file reach
// the file functions here, which hand them to the real file's methods. fileWrite and fileSync look
// at the shared flags first. gReal is null until install() has run, and every VFS function here
// depends on it.
bool gFull = false, gSyncFails = false;
int gRefusals = 0;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// The wrapped file: ours first, the real file's object right after it.
struct File {
    // Has to stay the first member: SQLite only knows the sqlite3_file pointer, and self() casts
    // it back to File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* self(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

int fileClose(sqlite3_file* f) {
    // The real file can have no method table, as vfsOpen zeroes it before opening; closing then
    // has nothing to do.
    sqlite3_file* real = self(f)->real();
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return self(f)->real()->pMethods->xRead(self(f)->real(), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Refused before the real file is touched, so no part of the data lands. Reads and truncation
    // don't look at the flag and go on working.
    if (gFull) {
        ++gRefusals;
        return SQLITE_FULL;
    }
    return self(f)->real()->pMethods->xWrite(self(f)->real(), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return self(f)->real()->pMethods->xTruncate(self(f)->real(), size);
}
int fileSync(sqlite3_file* f, int flags) {
    // Only the sync is refused: writes made before it have already been passed to the real file.
    if (gSyncFails) {
        ++gRefusals;
        return SQLITE_IOERR_FSYNC;
    }
    return self(f)->real()->pMethods->xSync(self(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return self(f)->real()->pMethods->xFileSize(self(f)->real(), size);
}
int fileLock(sqlite3_file* f, int level) { return self(f)->real()->pMethods->xLock(self(f)->real(), level); }
int fileUnlock(sqlite3_file* f, int level) { return self(f)->real()->pMethods->xUnlock(self(f)->real(), level); }
int fileCheckLock(sqlite3_file* f, int* out) {
    return self(f)->real()->pMethods->xCheckReservedLock(self(f)->real(), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return self(f)->real()->pMethods->xFileControl(self(f)->real(), op, arg);
}
int fileSectorSize(sqlite3_file* f) { return self(f)->real()->pMethods->xSectorSize(self(f)->real()); }
int fileDevice(sqlite3_file* f) { return self(f)->real()->pMethods->xDeviceCharacteristics(self(f)->real()); }
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return self(f)->real()->pMethods->xShmMap(self(f)->real(), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return self(f)->real()->pMethods->xShmLock(self(f)->real(), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { self(f)->real()->pMethods->xShmBarrier(self(f)->real()); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return self(f)->real()->pMethods->xShmUnmap(self(f)->real(), deleteFlag);
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    // SQLite's buffer is cleared so that the real file's pMethods is null unless the real xOpen
    // sets it.
    std::memset(file->real(), 0, size_t(gReal->szOsFile));
    int rc = gReal->xOpen(gReal, name, file->real(), flags, outFlags);
    // SQLite calls xClose only on a file whose pMethods is set, so a failed open leaves it null.
    file->base.pMethods = rc == SQLITE_OK ? &gMethods : nullptr;
    return rc;
}
// The VFS functions ignore the pointer they are given, which is gVfs, and pass gReal, because the
// real functions expect their own object.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return gReal->xRandomness(gReal, size, out); }
int vfsSleep(sqlite3_vfs*, int micro) { return gReal->xSleep(gReal, micro); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int vfsLastError(sqlite3_vfs*, int size, char* out) { return gReal->xGetLastError(gReal, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

} // namespace

void install() {
    // A second pass would find gVfs as the default and make gReal point to it, so each call would
    // forward to itself without end.
    if (gReal) return;
    gReal = sqlite3_vfs_find(nullptr);
    gMethods = sqlite3_io_methods{};
    gMethods.iVersion = 2; // shared memory for the write-ahead log, no memory mapping
    gMethods.xClose = fileClose;
    gMethods.xRead = fileRead;
    gMethods.xWrite = fileWrite;
    gMethods.xTruncate = fileTruncate;
    gMethods.xSync = fileSync;
    gMethods.xFileSize = fileSize;
    gMethods.xLock = fileLock;
    gMethods.xUnlock = fileUnlock;
    gMethods.xCheckReservedLock = fileCheckLock;
    gMethods.xFileControl = fileControl;
    gMethods.xSectorSize = fileSectorSize;
    gMethods.xDeviceCharacteristics = fileDevice;
    gMethods.xShmMap = fileShmMap;
    gMethods.xShmLock = fileShmLock;
    gMethods.xShmBarrier = fileShmBarrier;
    gMethods.xShmUnmap = fileShmUnmap;
    gVfs = sqlite3_vfs{};
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file: File, then room for the real object
    // that real() points to. With an 8-byte File and a real size of 120, it is 128.
    gVfs.szOsFile = int(sizeof(File)) + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = "scoopalo-failing-disk";
    gVfs.xOpen = vfsOpen;
    gVfs.xDelete = vfsDelete;
    gVfs.xAccess = vfsAccess;
    gVfs.xFullPathname = vfsFullPathname;
    gVfs.xRandomness = vfsRandomness;
    gVfs.xSleep = vfsSleep;
    gVfs.xCurrentTime = vfsCurrentTime;
    gVfs.xGetLastError = vfsLastError;
    gVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes it the default. SQLite keeps the pointer, not a copy, which is why gVfs and its
    // name have static storage.
    sqlite3_vfs_register(&gVfs, 1);
}

// Read at each write, so it also takes effect on files that are already open.
void setFull(bool full) { gFull = full; }
void setSyncFails(bool fails) { gSyncFails = fails; }
// Nothing sets the count back to zero, so a test that follows another should compare the values
// before and after.
int refusals() { return gRefusals; }

} // namespace testing_disk
