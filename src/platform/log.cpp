/*
 * Routes each log line to one place: the innermost capture of the nearest sinks that have one, or
 * else standard error. Sinks form a chain through `_outer`, and the captures on each sinks form a
 * stack through their own `_outer`. Sinks and captures point at each other without ownership, so
 * whichever ends first unhooks itself from the other.
 */
#include "platform/log.h"

#include <cstdio>

#include "platform/game_runtime.h"

namespace soiree {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

LogSinks::~LogSinks() {
    // Each capture on the stack loses its pointer here, which its destructor tests before touching
    // the sinks.
    for (LogCapture* capture = _capture; capture != nullptr; capture = capture->_outer) {
        capture->_sinks = nullptr;
    }
}

void LogSinks::Write(LogLevel level, std::string_view message) {
    // A capture on outer sinks is reached only when no nearer sinks have one; it takes the line
    // whatever its level.
    for (LogSinks* sinks = this; sinks != nullptr; sinks = sinks->_outer) {
        if (sinks->_capture != nullptr) {
            sinks->_capture->_entries.push_back({level, std::string(message)});
            return;
        }
    }
    // The level tested is that of the sinks first written to, not of the outer ones passed on the
    // way.
    if (level < _minimumLevel)
        return;
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void LogSinks::WarningOnce(std::string_view key, std::string_view message) {
    // The key is remembered even when the minimum level then drops the warning, so lowering the
    // level later does not bring it back.
    if (_warned.emplace(key).second)
        Write(LogLevel::Warning, message);
}

namespace Log {
void Write(LogLevel level, std::string_view message) {
    CurrentRuntime().log().Write(level, message);
}
void Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void WarningOnce(std::string_view key, std::string_view message) {
    CurrentRuntime().log().WarningOnce(key, message);
}
void SetMinimumLevel(LogLevel level) {
    CurrentRuntime().log().SetMinimumLevel(level);
}
}  // namespace Log

LogCapture::LogCapture() : LogCapture(CurrentRuntime().log()) {}

LogCapture::LogCapture(LogSinks& sinks) : _sinks(&sinks), _outer(sinks._capture) {
    // The previous top was saved in `_outer` by the initialiser list, before this line replaces
    // it.
    sinks._capture = this;
}

LogCapture::~LogCapture() {
    if (_sinks == nullptr)
        return;
    // Captures end in reverse order of creation as a rule; one that ends early is unlinked.
    LogCapture** link = &_sinks->_capture;
    while (*link != nullptr && *link != this) link = &(*link)->_outer;
    if (*link == this)
        *link = _outer;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int count = 0;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos)
            ++count;
    }
    return count;
}

}  // namespace soiree
