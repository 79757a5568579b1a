#pragma once
// The runtime's log: four levels, written to standard error, and captures that tests install to
// read what was logged. Main thread only.
//
// Each running game has its own LogSinks (in its GameRuntime): its captures, its lowest level for
// standard error and its warn-once memory, so a new game warns afresh. A game's sinks hand lines
// they do not capture to the sinks of the game (or idle runtime) that was current when it started,
// so a capture made around a boot also hears the booted game. The Log functions write to the
// current game's sinks.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace soiree {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogCapture;

class LogSinks {
public:
    // `outer` receives the lines no capture here takes; nullptr: standard error. The outer sinks
    // must outlive these or be replaced first with SetOuter. The minimum level starts as the
    // outer's, so a level chosen before a game starts holds in it.
    explicit LogSinks(LogSinks* outer = nullptr)
        : _outer(outer), _minimumLevel(outer != nullptr ? outer->_minimumLevel : LogLevel::Info) {}
    // Captures still attached are let go; they keep what they recorded and record nothing more.
    ~LogSinks();
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

    // To the innermost capture here or, with none, in the outer sinks; else to standard error when
    // at or above this sinks' minimum level.
    void Write(LogLevel level, std::string_view message);
    // Writes a warning the first time `key` is given to these sinks; later calls write nothing.
    void WarningOnce(std::string_view key, std::string_view message);
    // Lowest level written to standard error (default: the outer's, else Info). Captures record
    // every level.
    void SetMinimumLevel(LogLevel level) { _minimumLevel = level; }
    LogLevel MinimumLevel() const { return _minimumLevel; }
    void SetOuter(LogSinks* outer) { _outer = outer; }

private:
    friend class LogCapture;
    LogSinks* _outer;
    LogCapture* _capture = nullptr;
    LogLevel _minimumLevel = LogLevel::Info;
    std::set<std::string, std::less<>> _warned;
};

namespace Log {
void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Once per `key` in the running game (a new game warns again).
void WarningOnce(std::string_view key, std::string_view message);
// Lowest level the current game writes to standard error (default: Info); games started later
// begin at this level.
void SetMinimumLevel(LogLevel level);
}  // namespace Log

// While alive, every line reaching the sinks it is attached to (by default the current game's)
// is recorded here instead of being written to standard error. Captures nest; the innermost one
// receives the lines.
class LogCapture {
public:
    LogCapture();
    explicit LogCapture(LogSinks& sinks);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Number of lines at `level` whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }
    void Clear() { _entries.clear(); }

private:
    friend class LogSinks;
    std::vector<LogEntry> _entries;
    LogSinks* _sinks;
    LogCapture* _outer;
};

const char* LogLevelName(LogLevel level);

}  // namespace soiree
