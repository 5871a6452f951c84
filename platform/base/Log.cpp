// The debug log: "<level>/<tag>: <message>" lines on standard error, and an optional sink for tests.
#include "base/Log.h"

#include <cstdio>

namespace pf {
namespace {

// Sends each message to standard error if its level reaches the minimum held here, and separately
// to the sink if one is set. The minimum and the sink live in function-local statics, created on
// first use, so logging works even during static initialisation.
LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

LogSink& sink() {
    // Never deleted, so code logging during program exit still finds it.
    static LogSink* s = new LogSink();
    return *s;
}

char levelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return 'D';
    case LogLevel::Info: return 'I';
    case LogLevel::Warn: return 'W';
    case LogLevel::Error: return 'E';
    }
    return '?';
}

} // namespace

void log(LogLevel level, const char* tag, const std::string& message) {
    // A null tag becomes empty text, since neither %s nor the sink's string can take null.
    const char* t = tag ? tag : "";
    if (static_cast<int>(level) >= static_cast<int>(minimumLevel()))
        std::fprintf(stderr, "%c/%s: %s\n", levelLetter(level), t, message.c_str());
    // Outside the level test, so the sink sees every level.
    if (sink()) sink()(level, t, message);
}

void logDebug(const char* tag, const std::string& message) { log(LogLevel::Debug, tag, message); }
void logInfo(const char* tag, const std::string& message) { log(LogLevel::Info, tag, message); }
void logWarn(const char* tag, const std::string& message) { log(LogLevel::Warn, tag, message); }
void logError(const char* tag, const std::string& message) { log(LogLevel::Error, tag, message); }

void setLogLevel(LogLevel level) { minimumLevel() = level; }
void setLogSink(LogSink s) { sink() = std::move(s); }

} // namespace pf
