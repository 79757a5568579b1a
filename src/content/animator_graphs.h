#pragma once
// Loads the animation graphs from <contentDir>/animators/*.json; each file is one graph named by
// the file's stem. A file holds:
//
//   "parameters":   [{"name", "type": "bool" | "trigger" | "integer" | "float", "default"?}]
//   "states":       [{"name", "length" (seconds, > 0), "loop", "speed"? (default 1)}]
//   "defaultState": the name of a state
//   "transitions":  [{"from": a state's name or "*" (any state), "to", "conditions"?, "exitTime"?}]
//                   where a condition is {"parameter", "mode", "value"?}: modes "if" and "ifNot"
//                   test bools and triggers; "greater" and "less" integers and floats against
//                   "value"; "equals" and "notEqual" integers against "value".
//
// A field the loader does not know is refused, as are duplicate keys, so a typo never passes
// silently. The result is every graph or one message naming the file, the field and the fault,
// e.g. "content/animators/guest.json: transitions[3].to: no state named \"Sit\"". No exception
// leaves the loader.
#include <map>
#include <memory>
#include <string>

#include "platform/animation.h"

namespace soiree {

// The graphs the game's characters use: the avatar and staff, and the guests.
inline constexpr const char* kCharacterGraphName = "character";
inline constexpr const char* kGuestGraphName = "guest";

struct AnimatorGraphsLoadResult {
    std::map<std::string, std::shared_ptr<const AnimatorGraph>> graphs;  // by name, when all loaded
    std::string error;                                                   // otherwise the first fault

    bool Ok() const { return error.empty(); }
    // The graph of that name, or nullptr.
    std::shared_ptr<const AnimatorGraph> Find(const std::string& name) const;
};

// Every graph of the folder; both game graphs must be among them.
AnimatorGraphsLoadResult LoadAnimatorGraphs(const std::string& contentDir);
// One graph file, named by its stem; messages name the file as given.
AnimatorGraphsLoadResult LoadAnimatorGraphFile(const std::string& path);

}  // namespace soiree
