// waitpid and its status macros, for the Windows build of the shared suites only: the tests that
// wait for a child skip on Windows, which has no fork (see PosixForTests.h).
#pragma once
#include <cstdlib>

inline int waitpid(int, int*, int) { std::abort(); }
#define WIFEXITED(status) ((status) >= 0)
#define WEXITSTATUS(status) ((status)&0xff)
#define WIFSIGNALED(status) ((status) < 0)
