#pragma once
// Animation controllers: named parameters (bool, trigger, integer, float) driving a small state
// graph per character, and the current state with its normalised time for the renderer, which
// poses the character from them.
//
// A graph (AnimatorGraph) is authored content shared by every character that uses it. Each
// controller step (once per frame, in the controller's Update, by scaled time × playback speed ×
// the state's own speed) advances the current state's time and then takes at most one transition:
// transitions from any state first, then those of the current state, each in authored order; the
// first whose conditions all hold (and whose exit time has passed, if it has one) is taken, which
// restarts the time of the state it enters. A transition from any state never re-enters the
// current state. A trigger stays set until a transition that tests it is taken (or it is reset).
// Parameters keep their values across state changes.
//
// Parameters are named by text or by the identifier StringToHash gives for the name (what game
// components cache). A name the graph does not define, or a setter of the wrong kind, is logged
// once per graph and parameter and otherwise ignored.
//
// Ownership: an Animator is a component owned by its object; it shares its graph (shared_ptr to a
// const graph). Main thread only; setters may be called from any hook, handler or routine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace soiree {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

const char* AnimatorParameterTypeName(AnimatorParameterType type);
// "if" and "ifNot" test bools and triggers; "greater" and "less" integers and floats; "equals" and
// "notEqual" integers.
bool ConditionModeFits(AnimatorConditionMode mode, AnimatorParameterType type);

// `from` of a transition that may be taken from whatever state is current.
constexpr int kAnyState = -1;

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set; integers: truncated
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass at speed 1
    bool loop = true;     // looping states keep counting passes; others stop at their end
    float speed = 1.0f;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the graph's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  // compared with integer and float parameters
};

struct AnimatorTransition {
    int from = kAnyState;  // index of a state, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;  // normalised time the source state must have reached; negative: none
};

struct AnimatorGraph {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // Index of the parameter with that identifier or name, or -1.
    int FindParameter(int id) const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Empty when the graph is consistent (indices in range, names unique, lengths positive,
    // condition modes fitting their parameters' kinds, every transition with a condition or an
    // exit time); otherwise what is wrong, naming the state, transition or parameter.
    std::string Check() const;
};

class Animator : public Component {
public:
    // The identifier of a parameter name (stable across runs: a hash of the text).
    static int StringToHash(std::string_view name);

    // Uses `graph` from now on: parameters go back to their defaults and the default state starts.
    // A graph that fails its Check() is refused with an error and the old one is kept.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
    const AnimatorGraph* graph() const { return _graph.get(); }

    float speed() const { return _speed; }
    // Playback speed multiplier; a negative or non-finite speed is refused with an error.
    void SetSpeed(float speed);

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }

    // Current values; an unknown parameter reads as false / 0 (and is logged once).
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    // The state being played: its index in the graph (-1 without a graph) and name.
    int currentState() const { return _state; }
    const std::string& currentStateName() const;
    // Passes through the current state: grows past 1 in a looping state, stops at 1 otherwise.
    float normalizedTime() const;
    // Seconds spent in the current state, already multiplied by the speeds.
    float stateTime() const { return _stateTime; }

    // Advances by `deltaTime` seconds and takes at most one transition. Update calls it with the
    // frame's scaled time while the component is enabled.
    void Step(float deltaTime);
    void Update() override;

private:
    struct Value {
        float number = 0.0f;  // floats; integers; bools and triggers as 0 or 1
    };

    // Index of parameter `id` when it exists and is of kind `type` (reading a bool also accepts a
    // trigger); logs once and returns -1 otherwise. Compares with _ids: no name is hashed.
    int Resolve(int id, AnimatorParameterType type, bool reading) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state);

    std::shared_ptr<const AnimatorGraph> _graph;
    std::vector<Value> _values;
    std::vector<int> _ids;  // identifier of each parameter of the graph, hashed once in SetGraph
    int _state = -1;
    float _stateTime = 0.0f;
    float _speed = 1.0f;
};

}  // namespace soiree
