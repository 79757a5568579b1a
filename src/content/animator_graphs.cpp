/*
 * Reads animator graphs from JSON files and refuses a file at its first fault. LoadAnimatorGraphs
 * lists the folder and hands each file to LoadInto, where ReadGraph turns the root object into
 * parameters, then states, then transitions. That order matters, because transitions and their
 * conditions name states and parameters that are resolved to indexes in the lists already read.
 * Fail reports the path of the offending field, and the message ends up in the result's error. A
 * load that fails returns no graphs.
 */
#include "content/animator_graphs.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <vector>

#include "content/json_reader.h"

namespace soiree {
namespace {

using content::ElementPath;
using content::Fail;
using content::json;
using content::ObjectReader;
using content::Shown;
namespace fs = std::filesystem;

// A name field: text that is not empty.
std::string Name(const ObjectReader& object, std::string_view field) {
    std::string name = object.String(field);
    if (name.empty())
        Fail(object.PathOf(field), "must not be empty");
    return name;
}

AnimatorParameterType ReadParameterType(const ObjectReader& object) {
    const std::string type = object.String("type");
    if (type == "bool")
        return AnimatorParameterType::Bool;
    if (type == "trigger")
        return AnimatorParameterType::Trigger;
    if (type == "integer")
        return AnimatorParameterType::Int;
    if (type == "float")
        return AnimatorParameterType::Float;
    // Fail must not return: no value follows it, here or where later code relies on the check
    // before it.
    Fail(object.PathOf("type"),
         "must be \"bool\", \"trigger\", \"integer\" or \"float\" (got \"" + type + "\")");
}

AnimatorParameter ReadParameter(const json& entry, const std::string& path) {
    const ObjectReader object(entry, path, {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = Name(object, "name");
    parameter.type = ReadParameterType(object);
    // Without a default the parameter keeps the value it was created with.
    if (!object.Has("default"))
        return parameter;
    const json& value = object.Field("default");
    // Every type shares one float field, so true becomes 1 and false 0. The integer case needs its
    // own check, because a float would accept 2.5 without complaint.
    switch (parameter.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            parameter.defaultValue = object.Bool("default") ? 1.0f : 0.0f;
            break;
        case AnimatorParameterType::Int:
            if (!value.is_number_integer())
                Fail(object.PathOf("default"), "must be a whole number (got " + Shown(value) + ")");
            parameter.defaultValue = object.SignedFloat("default");
            break;
        case AnimatorParameterType::Float:
            parameter.defaultValue = object.SignedFloat("default");
            break;
    }
    return parameter;
}

// Shortest state, seconds: the state's time is divided by its length, and a shorter one overflows
// that time to infinity and NaN within a frame.
constexpr float kMinStateLength = 1e-3f;
// Fastest a state may play, times its natural speed; keeps the state's time finite too.
constexpr float kMaxStateSpeed = 100.0f;

AnimatorState ReadState(const json& entry, const std::string& path) {
    const ObjectReader object(entry, path, {"name", "length", "loop", "speed"});
    AnimatorState state;
    state.name = Name(object, "name");
    state.length = object.Float("length");
    // Written as a negated comparison so that NaN is refused too; a plain "less than" test would
    // let it through.
    if (!(state.length >= kMinStateLength))
        Fail(object.PathOf("length"),
             "must be at least 0.001 seconds (got " + Shown(object.Field("length")) + ")");
    state.loop = object.Bool("loop");
    if (object.Has("speed")) {
        state.speed = object.Float("speed");
        if (state.speed > kMaxStateSpeed)
            Fail(object.PathOf("speed"), "must be at most 100 (got " + Shown(object.Field("speed")) + ")");
    }
    return state;
}

// Ties the JSON spelling of a mode to its enum value and to whether a threshold must be given. A
// new mode needs a row in kModes and a mention in ReadCondition's error text.
struct ModeName {
    std::string_view name;
    AnimatorConditionMode mode;
    bool needsValue;
};
constexpr ModeName kModes[] = {
    {"if", AnimatorConditionMode::If, false},          {"ifNot", AnimatorConditionMode::IfNot, false},
    {"greater", AnimatorConditionMode::Greater, true}, {"less", AnimatorConditionMode::Less, true},
    {"equals", AnimatorConditionMode::Equals, true},   {"notEqual", AnimatorConditionMode::NotEqual, true},
};

AnimatorCondition ReadCondition(const json& entry, const std::string& path, const AnimatorGraph& graph) {
    const ObjectReader object(entry, path, {"parameter", "mode", "value"});
    AnimatorCondition condition;
    const std::string parameterName = Name(object, "parameter");
    condition.parameter = graph.FindParameter(std::string_view(parameterName));
    // A negative index means the name was not found, so this test has to come before the cast to
    // size_t.
    if (condition.parameter < 0)
        Fail(object.PathOf("parameter"), "no parameter named \"" + parameterName + "\"");
    const AnimatorParameter& parameter = graph.parameters[static_cast<size_t>(condition.parameter)];

    const std::string modeName = object.String("mode");
    const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                   [&](const ModeName& known) { return known.name == modeName; });
    if (mode == std::end(kModes)) {
        Fail(object.PathOf("mode"),
             "must be \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\" (got \"" +
                 modeName + "\")");
    }
    // The pairing is tested before the value is read, so a mode that cannot suit the parameter is
    // reported as such and not as a fault in its value.
    if (!ConditionModeFits(mode->mode, parameter.type)) {
        Fail(object.PathOf("mode"), "\"" + modeName + "\" cannot test " +
                                        AnimatorParameterTypeName(parameter.type) + " parameter \"" +
                                        parameter.name + "\"");
    }
    condition.mode = mode->mode;
    // A threshold for an integer parameter must be whole: 3 passes and 2.5 is refused. A value
    // given with "if" or "ifNot" is an error rather than being ignored.
    if (mode->needsValue) {
        condition.threshold = object.SignedFloat("value");
        if (parameter.type == AnimatorParameterType::Int && !object.Field("value").is_number_integer()) {
            Fail(object.PathOf("value"), "must be a whole number (got " + Shown(object.Field("value")) + ")");
        }
    } else if (object.Has("value")) {
        Fail(object.PathOf("value"), "not used by mode \"" + modeName + "\"");
    }
    return condition;
}

int StateIndex(const ObjectReader& object, std::string_view field, const AnimatorGraph& graph) {
    const std::string name = Name(object, field);
    // Works only once graph.states is filled, which is why ReadGraph reads the states before the
    // default state and the transitions.
    const int index = graph.FindState(name);
    if (index < 0)
        Fail(object.PathOf(field), "no state named \"" + name + "\"");
    return index;
}

AnimatorTransition ReadTransition(const json& entry, const std::string& path, const AnimatorGraph& graph) {
    const ObjectReader object(entry, path, {"from", "to", "conditions", "exitTime"});
    AnimatorTransition transition;
    // The star is tested before any lookup, so in "from" it always means any state, even if a
    // state bears that name. "to" has no such wildcard.
    transition.from = object.String("from") == "*" ? kAnyState : StateIndex(object, "from", graph);
    transition.to = StateIndex(object, "to", graph);
    if (object.Has("conditions")) {
        const json& conditions = object.Array("conditions");
        for (size_t index = 0; index < conditions.size(); ++index) {
            transition.conditions.push_back(
                ReadCondition(conditions[index], ElementPath(object.PathOf("conditions"), index), graph));
        }
    }
    if (object.Has("exitTime"))
        transition.exitTime = object.Float("exitTime");
    // Relies on exitTime being negative while it is unset. An exit time of 0 counts as given, so
    // it passes even without conditions.
    if (transition.conditions.empty() && transition.exitTime < 0.0f) {
        Fail(path, "needs a condition or an exit time, else it would be taken at every step");
    }
    return transition;
}

AnimatorGraph ReadGraph(const json& root, std::string name) {
    const ObjectReader object(root, "", {"parameters", "states", "defaultState", "transitions"});
    AnimatorGraph graph;
    graph.name = std::move(name);

    const json& parameters = object.Array("parameters");
    for (size_t index = 0; index < parameters.size(); ++index) {
        const std::string path = ElementPath("parameters", index);
        AnimatorParameter parameter = ReadParameter(parameters[index], path);
        // An equal name would also have an equal hash, so this test comes first to give a plain
        // duplicate the clearer message.
        if (graph.FindParameter(std::string_view(parameter.name)) >= 0) {
            Fail(path + ".name", "\"" + parameter.name + "\" is defined twice");
        }
        // Parameters can be looked up by hash as well as by name, and two names sharing a hash
        // could not be told apart that way.
        if (graph.FindParameter(Animator::StringToHash(parameter.name)) >= 0) {
            Fail(path + ".name", "\"" + parameter.name + "\" has the same identifier as another parameter");
        }
        graph.parameters.push_back(std::move(parameter));
    }

    const json& states = object.Array("states");
    // Without a state, defaultState could not name anything. The parameter and transition lists
    // may be empty.
    if (states.empty())
        Fail("states", "must not be empty");
    for (size_t index = 0; index < states.size(); ++index) {
        const std::string path = ElementPath("states", index);
        AnimatorState state = ReadState(states[index], path);
        if (graph.FindState(state.name) >= 0)
            Fail(path + ".name", "\"" + state.name + "\" is defined twice");
        graph.states.push_back(std::move(state));
    }
    graph.defaultState = StateIndex(object, "defaultState", graph);

    const json& transitions = object.Array("transitions");
    for (size_t index = 0; index < transitions.size(); ++index) {
        graph.transitions.push_back(
            ReadTransition(transitions[index], ElementPath("transitions", index), graph));
    }
    // An empty text from Check means no problem. Its findings concern the graph as a whole, so
    // they are reported without a field path.
    if (std::string problem = graph.Check(); !problem.empty())
        Fail("", problem);
    return graph;
}

// Loads one file into `result`; false (with the message set) on a fault.
bool LoadInto(const fs::path& path, AnimatorGraphsLoadResult& result) {
    // The file name without its extension becomes the graph's key, so walk.json is found as
    // "walk".
    const std::string name = path.stem().string();
    result.error = content::ReadContentFile(path, [&](const json& root) {
        // The graph is read before it is stored, but graphs from earlier files stay in the result
        // after a fault; the callers clear them.
        result.graphs[name] = std::make_shared<const AnimatorGraph>(ReadGraph(root, name));
    });
    return result.error.empty();
}

}  // namespace

std::shared_ptr<const AnimatorGraph> AnimatorGraphsLoadResult::Find(const std::string& name) const {
    const auto found = graphs.find(name);
    // An unknown name gives null. The shared pointer keeps a graph alive after the load result is
    // gone.
    return found != graphs.end() ? found->second : nullptr;
}

AnimatorGraphsLoadResult LoadAnimatorGraphFile(const std::string& path) {
    AnimatorGraphsLoadResult result;
    if (!LoadInto(path, result))
        result.graphs.clear();
    return result;
}

AnimatorGraphsLoadResult LoadAnimatorGraphs(const std::string& contentDir) {
    AnimatorGraphsLoadResult result;
    const fs::path folder = fs::path(contentDir) / "animators";
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code forms report failures instead of throwing. Moving to the next entry can fail
    // as well, so the error is tested on every round and once more after the loop.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".json")
            files.push_back(entry->path());
    }
    if (error) {
        result.error = folder.string() + ": cannot be read: " + error.message();
        return result;
    }
    // Directory order is not specified; sorting means that with several bad files the same one is
    // reported each time.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // One bad file ends the whole load and drops the graphs already read, so a caller gets
        // either the full set or none.
        if (!LoadInto(file, result)) {
            result.graphs.clear();
            return result;
        }
    }
    // Other graphs are optional, but these two must exist. The test comes after loading, so a
    // broken file is reported with its own fault and only an absent one as not found; an empty
    // folder ends here too.
    for (const char* needed : {kCharacterGraphName, kGuestGraphName}) {
        if (result.graphs.count(needed) == 0) {
            result.error = (folder / (std::string(needed) + ".json")).string() + ": file not found";
            result.graphs.clear();
            return result;
        }
    }
    return result;
}

}  // namespace soiree
