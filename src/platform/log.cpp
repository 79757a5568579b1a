#include "platform/log.h"

#include <cstdio>

namespace soiree {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_minimumLevel = LogLevel::Info;
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

namespace Log {
void Write(LogLevel level, std::string_view message) {
    if (g_capture != nullptr) {
        g_capture->_entries.push_back({level, std::string(message)});
        return;
    }
    if (level < g_minimumLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}
void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetMinimumLevel(LogLevel level) { g_minimumLevel = level; }
}  // namespace Log

LogCapture::LogCapture() : _outer(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = _outer; }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int count = 0;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace soiree
