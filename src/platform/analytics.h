#pragma once
// Analytics design events (a name and a number) for the publisher's kit. The game has no kit
// linked, so each running game records its events in an AnalyticsRecord (in its GameRuntime;
// tests and the headless runner read it) and writes them to the debug log. The Analytics
// functions reach the current game's record. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace soiree {

struct DesignEvent {
    std::string name;
    float value;
};

class AnalyticsRecord {
public:
    void SendDesignEvent(std::string_view name, float value);
    const std::vector<DesignEvent>& Events() const { return _events; }

private:
    std::vector<DesignEvent> _events;
};

namespace Analytics {

void SendDesignEvent(std::string_view name, float value);
const std::vector<DesignEvent>& Events();

}  // namespace Analytics
}  // namespace soiree
