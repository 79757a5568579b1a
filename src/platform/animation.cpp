/*
 * Checks authored state graphs and runs them on a component. SetGraph admits only a graph that
 * passes Check, which is why the stepping code indexes states and parameters without testing
 * ranges. Setters and getters go through Resolve, which turns a name's hash into one index that
 * serves the graph's parameters, _ids and _values alike. Step advances the time, picks a
 * transition with the help of Holds, clears the triggers it tested and calls Enter. The closing
 * part exposes the component and its live values to the authoring system.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/authored_json.h"
#include "platform/log.h"
#include "platform/text_hash.h"

namespace soiree {
namespace {

// Names seen by StringToHash, so messages about an identifier can name the parameter.
std::unordered_map<int, std::string>& KnownNames() {
    // Built at first use, so names hashed while other files initialise their statics still find a
    // map to go into.
    static std::unordered_map<int, std::string> names;
    return names;
}

// Only names that went through StringToHash are known here; an id obtained another way is shown as
// its number, such as "with id 42".
std::string NameOf(int id) {
    const auto found = KnownNames().find(id);
    return found != KnownNames().end() ? "'" + found->second + "'" : "with id " + std::to_string(id);
}

// Logs a parameter fault once per graph, parameter and fault in the running game.
void WarnOnce(const std::string& graph, int id, const std::string& fault, const std::string& message) {
    // The newlines keep the parts of the key apart: without them graph 'a1' with id 2 and graph
    // 'a' with id 12 would share a key and one warning would hide the other.
    Log::WarningOnce("animator parameter\n" + graph + "\n" + std::to_string(id) + "\n" + fault, message);
}

}  // namespace

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Float:
            return "float";
    }
    // Reached only by a value outside the enumeration, since every kind returns above.
    return "?";
}

bool ConditionModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

// ---- AnimatorGraph ----

int AnimatorGraph::FindParameter(int id) const {
    // Hashes the names one by one until one matches, which costs more than the search through
    // stored ids in Resolve.
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (TextHash(parameters[index].name) == id)
            return static_cast<int>(index);
    }
    return -1;
}

int AnimatorGraph::FindParameter(std::string_view parameterName) const {
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (parameters[index].name == parameterName)
            return static_cast<int>(index);
    }
    return -1;
}

// Returns the first match, which Check relies on to notice a repeated name.
int AnimatorGraph::FindState(std::string_view stateName) const {
    for (size_t index = 0; index < states.size(); ++index) {
        if (states[index].name == stateName)
            return static_cast<int>(index);
    }
    return -1;
}

// Stops at the first fault. Parameters and states are checked before the transitions that refer to
// them, and each index is range-checked before it is used.
std::string AnimatorGraph::Check() const {
    const std::string where = "graph '" + name + "': ";
    if (states.empty())
        return where + "has no states";
    const int stateCount = static_cast<int>(states.size());
    const int parameterCount = static_cast<int>(parameters.size());
    for (int index = 0; index < parameterCount; ++index) {
        const AnimatorParameter& parameter = parameters[static_cast<size_t>(index)];
        if (parameter.name.empty())
            return where + "parameter " + std::to_string(index) + " has no name";
        // The lookup returns the first parameter with this id, so a repeat finds an earlier index:
        // with 'open' at 0 and 2, index 2 gets 0 back. Different names with equal ids are refused
        // too, because Resolve could reach only the first of them.
        if (FindParameter(TextHash(parameter.name)) != index) {
            return where + "parameter '" + parameter.name + "' is defined twice (or its name's id collides)";
        }
        if (!std::isfinite(parameter.defaultValue))
            return where + "parameter '" + parameter.name + "' default is not finite";
    }
    for (int index = 0; index < stateCount; ++index) {
        const AnimatorState& state = states[static_cast<size_t>(index)];
        if (state.name.empty())
            return where + "state " + std::to_string(index) + " has no name";
        if (FindState(state.name) != index)
            return where + "state '" + state.name + "' is defined twice";
        // Written as a negated comparison so that NaN fails as well. normalizedTime divides by the
        // length, so zero must not get through.
        if (!(state.length > 0.0f) || !std::isfinite(state.length)) {
            return where + "state '" + state.name + "' length must be positive";
        }
        // Zero is allowed: the state's time then stands still and only conditions, or an exit time
        // already reached, can lead out of it.
        if (!(state.speed >= 0.0f) || !std::isfinite(state.speed)) {
            return where + "state '" + state.name + "' speed must not be negative";
        }
    }
    if (defaultState < 0 || defaultState >= stateCount)
        return where + "default state is out of range";
    for (size_t index = 0; index < transitions.size(); ++index) {
        const AnimatorTransition& transition = transitions[index];
        const std::string which = where + "transition " + std::to_string(index) + " ";
        // kAnyState is itself negative, so it has to be let through before the range test.
        if (transition.from != kAnyState && (transition.from < 0 || transition.from >= stateCount)) {
            return which + "starts at no state";
        }
        if (transition.to < 0 || transition.to >= stateCount)
            return which + "leads to no state";
        // With neither, Holds would be true on every step and the state would be left at once. An
        // exit time of 0 counts as having one.
        if (transition.conditions.empty() && transition.exitTime < 0.0f) {
            return which + "needs a condition or an exit time";
        }
        for (const AnimatorCondition& condition : transition.conditions) {
            if (condition.parameter < 0 || condition.parameter >= parameterCount) {
                return which + "tests no parameter";
            }
            const AnimatorParameter& parameter = parameters[static_cast<size_t>(condition.parameter)];
            // Holds applies the mode without looking at the parameter's kind, so a mismatch has to
            // be stopped here.
            if (!ConditionModeFits(condition.mode, parameter.type)) {
                return which + "tests " + AnimatorParameterTypeName(parameter.type) + " '" + parameter.name +
                       "' with a mode that does not fit it";
            }
        }
    }
    return {};
}

// ---- Animator ----

int Animator::StringToHash(std::string_view text) {
    const int id = TextHash(text);
    // Leaves an existing entry alone, so the first text seen for an id is the one messages show,
    // and the text is copied only when the id is new.
    KnownNames().try_emplace(id, text);
    return id;
}

// Both refusals come before any member changes, so a rejected graph leaves values, state and time
// as they were. The playback speed is kept even when the new graph is accepted.
void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
    if (graph == nullptr) {
        Log::Error("Animator on '" + gameObject().Path() + "': no graph given; the old one is kept");
        return;
    }
    if (std::string problem = graph->Check(); !problem.empty()) {
        Log::Error("Animator on '" + gameObject().Path() + "': " + problem + "; the graph is refused");
        return;
    }
    _graph = std::move(graph);
    _values.assign(_graph->parameters.size(), {});
    // Rebuilt in the order of the graph's parameters, so that a position found in _ids is also
    // valid in _values.
    _ids.clear();
    for (const AnimatorParameter& parameter : _graph->parameters) _ids.push_back(TextHash(parameter.name));
    for (size_t index = 0; index < _values.size(); ++index) {
        const AnimatorParameter& parameter = _graph->parameters[index];
        float value = parameter.defaultValue;
        // Whole numbers are needed for the equality modes to match: 2.7 starts as 2 and -2.7 as
        // -2.
        if (parameter.type == AnimatorParameterType::Int)
            value = std::trunc(value);
        if (parameter.type == AnimatorParameterType::Bool ||
            parameter.type == AnimatorParameterType::Trigger) {
            // Any non-zero default becomes exactly 1, the same value SetBool and SetTrigger store.
            value = value != 0.0f ? 1.0f : 0.0f;
        }
        _values[index].number = value;
    }
    // Runs even when the same graph is set again, so its default state restarts. Check has already
    // proved the index in range.
    Enter(_graph->defaultState);
}

void Animator::SetSpeed(float speed) {
    // The negated comparison refuses NaN, which a plain test for a negative speed would let
    // through.
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
        Log::Error("Animator on '" + gameObject().Path() +
                   "': playback speed must be a non-negative number (got " + std::to_string(speed) + ")");
        return;
    }
    _speed = speed;
}

// The single gate between callers and _values: setters drop the call on -1, and getters return
// false or 0. It is const and changes no value, so a bad id costs only a log entry.
int Animator::Resolve(int id, AnimatorParameterType type, bool reading) const {
    if (_graph == nullptr) {
        WarnOnce("", id, "no graph",
                 "Animator on '" + gameObject().Path() + "': parameter " + NameOf(id) +
                     " used before a graph was set");
        return -1;
    }
    // At most one entry can match, because Check refuses graphs in which two parameters share an
    // id.
    const auto found = std::find(_ids.begin(), _ids.end(), id);
    const int index = found != _ids.end() ? static_cast<int>(found - _ids.begin()) : -1;
    if (index < 0) {
        WarnOnce(_graph->name, id, "unknown",
                 "Animator graph '" + _graph->name + "' defines no parameter " + NameOf(id) + "; ignored");
        return -1;
    }
    const AnimatorParameterType actual = _graph->parameters[static_cast<size_t>(index)].type;
    // Reading lets GetBool look at a pending trigger, while SetBool on a trigger is still refused.
    // For integers and floats the flag makes no difference.
    const bool fits = actual == type || (reading && type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        // The wanted kind is part of the key, so a mistaken SetBool and a mistaken SetFloat on the
        // same integer are each reported once.
        WarnOnce(_graph->name, id, AnimatorParameterTypeName(type),
                 "Animator graph '" + _graph->name + "': parameter " + NameOf(id) + " is a " +
                     AnimatorParameterTypeName(actual) + ", not a " + AnimatorParameterTypeName(type) +
                     "; ignored");
        return -1;
    }
    return index;
}

void Animator::SetBool(int id, bool value) {
    const int index = Resolve(id, AnimatorParameterType::Bool, false);
    if (index >= 0)
        _values[static_cast<size_t>(index)].number = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(int id) {
    const int index = Resolve(id, AnimatorParameterType::Trigger, false);
    if (index >= 0)
        _values[static_cast<size_t>(index)].number = 1.0f;
}

void Animator::ResetTrigger(int id) {
    const int index = Resolve(id, AnimatorParameterType::Trigger, false);
    if (index >= 0)
        _values[static_cast<size_t>(index)].number = 0.0f;
}

// Integers share the float storage, which holds whole numbers exactly up to 16,777,216 in size.
void Animator::SetInteger(int id, int value) {
    const int index = Resolve(id, AnimatorParameterType::Int, false);
    if (index >= 0)
        _values[static_cast<size_t>(index)].number = static_cast<float>(value);
}

void Animator::SetFloat(int id, float value) {
    const int index = Resolve(id, AnimatorParameterType::Float, false);
    if (index >= 0)
        _values[static_cast<size_t>(index)].number = value;
}

bool Animator::GetBool(int id) const {
    const int index = Resolve(id, AnimatorParameterType::Bool, true);
    return index >= 0 && _values[static_cast<size_t>(index)].number != 0.0f;
}

int Animator::GetInteger(int id) const {
    const int index = Resolve(id, AnimatorParameterType::Int, true);
    return index >= 0 ? static_cast<int>(_values[static_cast<size_t>(index)].number) : 0;
}

float Animator::GetFloat(int id) const {
    const int index = Resolve(id, AnimatorParameterType::Float, true);
    return index >= 0 ? _values[static_cast<size_t>(index)].number : 0.0f;
}

const std::string& Animator::currentStateName() const {
    // A static string, so the returned reference stays valid when there is no state to name.
    static const std::string none;
    if (_graph == nullptr || _state < 0)
        return none;
    return _graph->states[static_cast<size_t>(_state)].name;
}

float Animator::normalizedTime() const {
    if (_graph == nullptr || _state < 0)
        return 0.0f;
    const AnimatorState& state = _graph->states[static_cast<size_t>(_state)];
    // For a length of 2 seconds and a state time of 5, a looping state gives 2.5 and any other
    // gives 1.
    const float passes = _stateTime / state.length;
    return state.loop ? passes : std::min(passes, 1.0f);
}

// The exit time and all conditions must hold together. The exit time is compared with total
// passes, so in a looping state 0.75 is met from then on, not once per pass. Without conditions
// the exit time decides alone.
bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.exitTime >= 0.0f && normalizedTime() < transition.exitTime)
        return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        const float value = _values[static_cast<size_t>(condition.parameter)].number;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The stored integer is whole, so the threshold is truncated to match: 3.9 tests
                // for 3.
                holds = value == std::trunc(condition.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != std::trunc(condition.threshold);
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Time restarts from zero; whatever the old state ran past its exit time is not carried over.
void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0.0f;
}

void Animator::Step(float deltaTime) {
    if (_graph == nullptr)
        return;
    // Time moves before the transitions are tested, so an exit time reached in this step counts in
    // this step. A delta of 0.02 at playback speed 2 in a state of speed 0.5 adds 0.02. With a
    // graph set, _state is valid because SetGraph entered the default state.
    _stateTime += deltaTime * _speed * _graph->states[static_cast<size_t>(_state)].speed;

    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& transition : _graph->transitions) {
        // Skipping the current state matters for conditions that stay true: a bool left set would
        // otherwise restart its state on every step.
        if (transition.from == kAnyState && transition.to != _state && Holds(transition)) {
            taken = &transition;
            break;
        }
    }
    if (taken == nullptr) {
        for (const AnimatorTransition& transition : _graph->transitions) {
            // _state is never negative here, so transitions from kAnyState cannot match again.
            // Unlike above, a transition back to its own state is allowed and restarts it.
            if (transition.from == _state && Holds(transition)) {
                taken = &transition;
                break;
            }
        }
    }
    if (taken == nullptr)
        return;
    // Only triggers tested by the chosen transition are used up. Clearing them in Holds instead
    // would lose a trigger whose transition then failed on another condition. Bools and numbers
    // keep their values.
    for (const AnimatorCondition& condition : taken->conditions) {
        if (_graph->parameters[static_cast<size_t>(condition.parameter)].type ==
            AnimatorParameterType::Trigger) {
            _values[static_cast<size_t>(condition.parameter)].number = 0.0f;
        }
    }
    Enter(taken->to);
}

// A step of 0 seconds moves no time, yet still takes a transition whose conditions hold.
void Animator::Update() {
    Step(scene().time().deltaTime);
}

namespace {

std::string GraphName(const Animator& animator) {
    return animator.graph() != nullptr ? animator.graph()->name : "";
}

// Gives an empty object without a graph. Values are read through the public getters, and GetBool
// accepts triggers, so a trigger shows as true while it waits to be used.
AuthoredJson ShowParameters(const Animator& animator) {
    AuthoredJson parameters = AuthoredJson::object();
    const AnimatorGraph* graph = animator.graph();
    if (graph == nullptr)
        return parameters;
    for (const AnimatorParameter& parameter : graph->parameters) {
        switch (parameter.type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                parameters[parameter.name] = animator.GetBool(parameter.name);
                break;
            case AnimatorParameterType::Int:
                parameters[parameter.name] = animator.GetInteger(parameter.name);
                break;
            case AnimatorParameterType::Float:
                parameters[parameter.name] = animator.GetFloat(parameter.name);
                break;
        }
    }
    return parameters;
}

}  // namespace

// Graph and speed are written through their setters, so authored values meet the same checks as
// code. The authored range stops at 100, while SetSpeed itself takes any finite speed from 0 up.
SOIREE_AUTHORED(Animator, AssetProperty<AnimatorGraph>("graph", &Animator::SetGraph, GraphName),
                Property("speed", &Animator::speed, &Animator::SetSpeed, Between(0, 100)),
                Shown("state", &Animator::currentStateName), Shown("time", &Animator::normalizedTime),
                Shown("enabled", &Animator::enabled), Shown("parameters", ShowParameters))

}  // namespace soiree
