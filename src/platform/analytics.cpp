/*
 * Appends each design event to the running game's record and echoes it to the debug log; the free
 * functions forward to the record that CurrentRuntime() holds.
 */
#include "platform/analytics.h"

#include <sstream>

#include "platform/game_runtime.h"
#include "platform/log.h"

namespace soiree {

void AnalyticsRecord::SendDesignEvent(std::string_view name, float value) {
    // Copies the name, since the caller's view may not outlive the call.
    _events.push_back({std::string(name), value});
    std::ostringstream line;
    line << "analytics: " << name << " " << value;
    Log::Debug(line.str());
}

namespace Analytics {

void SendDesignEvent(std::string_view name, float value) {
    CurrentRuntime().analytics().SendDesignEvent(name, value);
}

const std::vector<DesignEvent>& Events() {
    return CurrentRuntime().analytics().Events();
}

}  // namespace Analytics
}  // namespace soiree
