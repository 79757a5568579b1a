#include "platform/analytics.h"

#include <sstream>

#include "platform/log.h"

namespace soiree {
namespace {

std::vector<DesignEvent>& Recorded() {
    static std::vector<DesignEvent> events;
    return events;
}

}  // namespace

namespace Analytics {

void SendDesignEvent(std::string_view name, float value) {
    Recorded().push_back({std::string(name), value});
    std::ostringstream line;
    line << "analytics: " << name << " " << value;
    Log::Debug(line.str());
}

const std::vector<DesignEvent>& Events() { return Recorded(); }

void Reset() { Recorded().clear(); }

}  // namespace Analytics
}  // namespace soiree
