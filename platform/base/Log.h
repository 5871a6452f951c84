// The debug log: levelled lines with a tag, written to standard error.
#pragma once
#include <functional>
#include <string>

namespace pf {

enum class LogLevel { Debug, Info, Warn, Error };

// Writes "<level>/<tag>: <message>" to standard error (and to the sink, when one is set).
void log(LogLevel level, const char* tag, const std::string& message);
void logDebug(const char* tag, const std::string& message);
void logInfo(const char* tag, const std::string& message);
void logWarn(const char* tag, const std::string& message);
void logError(const char* tag, const std::string& message);

// Lowest level written to standard error (default Debug). Lines below it still reach the sink.
void setLogLevel(LogLevel level);
// Tests capture log lines here; pass an empty function to stop.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

} // namespace pf
