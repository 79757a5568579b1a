#pragma once
// The runtime's log: four levels, written to standard error, and a capture that tests install to
// read what was logged. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace soiree {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Lowest level written to standard error while no capture is installed (default: Info).
void SetMinimumLevel(LogLevel level);
}  // namespace Log

// While alive, every log line is recorded here instead of being written to standard error.
// Captures nest; the innermost one receives the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Number of lines at `level` whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }
    void Clear() { _entries.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> _entries;
    LogCapture* _outer;
};

const char* LogLevelName(LogLevel level);

}  // namespace soiree
