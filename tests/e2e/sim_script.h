#pragma once
// Runs a soiree-sim script in process and collects its JSON lines, for the end-to-end tests.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/runner.h"

namespace soiree::e2e {

struct ScriptRun {
    int code = -1;
    std::vector<nlohmann::json> dumps;  // one per dump line, in order
    std::string err;
};

inline ScriptRun RunSimScript(const std::string& script, std::vector<std::string> args = {}) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRun run;
    run.code = RunSim(args, in, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.dumps.push_back(nlohmann::json::parse(line));
    return run;
}

inline float X(const nlohmann::json& dump) {
    return dump["position"][0].get<float>();
}
inline float Z(const nlohmann::json& dump) {
    return dump["position"][2].get<float>();
}

}  // namespace soiree::e2e
