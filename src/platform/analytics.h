#pragma once
// Analytics design events (a name and a number) for the publisher's kit. The game has no kit
// linked, so events are recorded (tests and the headless runner read them) and written to the
// debug log. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace soiree {

struct DesignEvent {
    std::string name;
    float value;
};

namespace Analytics {

void SendDesignEvent(std::string_view name, float value);

const std::vector<DesignEvent>& Events();
// Forgets the record. For tests and new sessions.
void Reset();

}  // namespace Analytics
}  // namespace soiree
