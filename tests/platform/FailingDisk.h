// A disk that fails on demand, under the settings store: SQLite's default file system wrapped so a
// test can make every write answer "disk full" or every sync fail, as a full or dying disk does.
#pragma once

namespace testing_disk {

// Installed as SQLite's default file system for the rest of the process (idempotent); files opened
// afterwards go through it. Nothing fails until asked.
void install();

// While on, every write to a file opened through it fails as a full disk does (SQLITE_FULL).
void setFull(bool full);
// While on, every sync fails as a dying disk's does (SQLITE_IOERR_FSYNC).
void setSyncFails(bool fails);
// How many writes and syncs have been refused since install().
int refusals();

// Turns both failures on for its lifetime.
struct FullDisk {
    FullDisk() {
        install();
        setFull(true);
        setSyncFails(true);
    }
    ~FullDisk() {
        setFull(false);
        setSyncFails(false);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace testing_disk
