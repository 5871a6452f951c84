// A SQLite file layer for crash tests: the process ends, as a kill would, just before a chosen write.
#pragma once

#include <functional>
#include <string>

namespace crashing_files {

// Makes the crashing layer SQLite's default for every database opened afterwards in this process.
void install();
// From now on, the `n`-th write, sync or truncation of any database file ends the process at once
// with exit status CRASHED, before that operation reaches the file. 0 disarms.
void armAt(int n);
constexpr int CRASHED = 77;

// Runs `act` in a child process with the settings store at `storePath` open, ended just before its 1st,
// then 2nd, ... write of the store, until a trial runs to its end (`act` answering whether it did what it
// should). After each trial the store is open again in this process and `check(ranToEnd)` looks at it and
// puts it back as it was; the store is closed between trials. Returns how many trials were ended early.
int endAtEveryWrite(const std::string& storePath, const std::function<bool()>& act,
                    const std::function<void(bool ranToEnd)>& check);

} // namespace crashing_files
