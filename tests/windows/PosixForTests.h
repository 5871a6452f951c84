// What the shared test suites take from POSIX, for their Windows build (included before every file).
// mkdtemp is made of Windows' own calls; the process calls exist only so that the files compile:
// every test that needs them skips on Windows first (they end the program if one is ever reached).
#pragma once
#if defined(_WIN32)
#include <direct.h>
#include <io.h>
#include <process.h>
#include <sys/types.h>

#include <cstdlib>
#include <cstring>

inline char* mkdtemp(char* pattern) {
    if (_mktemp_s(pattern, std::strlen(pattern) + 1) != 0) return nullptr;
    return _mkdir(pattern) == 0 ? pattern : nullptr;
}

[[noreturn]] inline void notOnWindows() { std::abort(); }
inline int fork() { notOnWindows(); }
inline int pipe(int*) { notOnWindows(); }
inline int kill(int, int) { notOnWindows(); }
inline int mkfifo(const char*, int) { notOnWindows(); }
#ifndef SIGKILL
#define SIGKILL 9
#endif
#endif
