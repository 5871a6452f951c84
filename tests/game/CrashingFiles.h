// A SQLite file layer for crash tests: the process ends, as a kill would, just before a chosen write.
#pragma once

namespace crashing_files {

// Makes the crashing layer SQLite's default for every database opened afterwards in this process.
void install();
// From now on, the `n`-th write, sync or truncation of any database file ends the process at once
// with exit status CRASHED, before that operation reaches the file. 0 disarms.
void armAt(int n);
constexpr int CRASHED = 77;

} // namespace crashing_files
