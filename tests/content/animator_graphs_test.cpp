/*
 * Checks the animation graphs the game ships with and the loader that reads them from JSON. The
 * first half drives animators with the parameters the game sets and follows the state after each
 * short step. The second half writes small graph files to a temporary folder and loads them, most
 * with one piece of a good text swapped for a bad one. A load gives either graphs or a single
 * error, and a refused graph file leaves no graphs behind.
 */
#include "content/animator_graphs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soiree {
namespace {

namespace fs = std::filesystem;

AnimatorGraphsLoadResult Shipped() {
    AnimatorGraphsLoadResult result = LoadAnimatorGraphs(SOIREE_CONTENT_DIR);
    // An expectation and not an assertion, because an assertion returns nothing and this function
    // must return the result.
    EXPECT_TRUE(result.Ok()) << result.error;
    return result;
}

class ShippedGraphTest : public ::testing::Test {
protected:
    // The graph's name also names the object. An unknown name is reported here, before the state
    // checks that would fail because of it.
    Animator& Make(const char* graph) {
        Animator& animator = scene.CreateObject(graph).AddComponent<Animator>();
        animator.SetGraph(graphs.Find(graph));
        EXPECT_NE(animator.graph(), nullptr) << graph;
        return animator;
    }
    Scene scene{"Test"};
    AnimatorGraphsLoadResult graphs = Shipped();
};

TEST_F(ShippedGraphTest, TheAvatarRunsCarriesAndStopsAsItsComponentDrivesIt) {
    Animator& avatar = Make(kCharacterGraphName);
    EXPECT_EQ(avatar.currentStateName(), "Idle");
    // Each moving fixed step fires "Run" and clears "Idle"; the stale trigger must not restart
    // the run after a stop.
    auto moving = [&](bool carry) {
        // Parameters are set first and Step comes last, since the state is chosen during the step.
        // The bools keep their value between calls, so each helper sets only what it changes.
        avatar.SetBool("Carry", carry);
        avatar.SetTrigger("Run");
        avatar.SetBool("Idle", false);
        avatar.Step(0.02f);
    };
    auto standing = [&](bool carry) {
        avatar.SetBool("Carry", carry);
        avatar.SetBool("Idle", true);
        avatar.Step(0.02f);
    };
    moving(false);
    EXPECT_EQ(avatar.currentStateName(), "Run");
    // These steps fire "Run" while already running, when the trigger has nowhere to lead. Time
    // above zero shows that the state was not entered again.
    moving(false);
    moving(false);
    EXPECT_EQ(avatar.currentStateName(), "Run");
    EXPECT_GT(avatar.normalizedTime(), 0.0f) << "running on does not restart the state";
    moving(true);
    EXPECT_EQ(avatar.currentStateName(), "CarryRun");
    standing(true);
    EXPECT_EQ(avatar.currentStateName(), "CarryIdle");
    // "Run" was last fired before stopping and may still be set, yet the avatar must come to rest
    // in Idle.
    standing(false);
    EXPECT_EQ(avatar.currentStateName(), "Idle");
    avatar.SetBool("Wave", true);
    avatar.Step(0.02f);
    EXPECT_EQ(avatar.currentStateName(), "Wave");
    // "Wave" is still true here, so running with garbage has to win over waving.
    avatar.SetBool("Garbage", true);
    moving(false);
    EXPECT_EQ(avatar.currentStateName(), "GarbageRun");
}

TEST_F(ShippedGraphTest, AGuestWalksSitsCheersAndLeaves) {
    Animator& guest = Make(kGuestGraphName);
    auto step = [&] { guest.Step(0.02f); };
    guest.SetTrigger("Walk");
    guest.SetBool("Idle", false);
    step();
    EXPECT_EQ(guest.currentStateName(), "Walk");
    guest.SetTrigger("Walk");  // re-fired every fixed step on the way
    step();
    guest.SetFloat("StayF", 1.2f);
    // "Walk" was fired again just before, so sitting down must work even with that trigger still
    // waiting.
    guest.SetTrigger("Seat");
    step();
    EXPECT_EQ(guest.currentStateName(), "Seat");
    guest.SetBool("Idle", true);  // 1.5 s after sitting down
    step();
    EXPECT_EQ(guest.currentStateName(), "Seat") << "a seated guest stays seated when idle";
    guest.SetTrigger("Cheal");
    step();
    EXPECT_EQ(guest.currentStateName(), "Cheal");
    guest.SetBool("StandUp", true);
    step();
    EXPECT_EQ(guest.currentStateName(), "StandUp");
    // "StandUp" is a bool and stays true until cleared, unlike a trigger, which the transition
    // uses up.
    guest.SetBool("StandUp", false);
    guest.SetBool("Idle", false);
    guest.SetTrigger("Walk");
    step();
    EXPECT_EQ(guest.currentStateName(), "Walk");

    // Beer-pong guests stand and dance the variant drawn for them.
    Animator& player = Make(kGuestGraphName);
    // The variant is set before "Stay", so the first step already sees it and goes to Dance2.
    player.SetInteger("Dance", 2);
    player.SetBool("Stay", true);
    player.Step(0.02f);
    EXPECT_EQ(player.currentStateName(), "Dance2");
    // "Stay" remains true, so "Stay2" must be able to end the dance on its own.
    player.SetBool("Stay2", true);
    player.Step(0.02f);
    EXPECT_EQ(player.currentStateName(), "Stay2");
}

// A graph file written into a fresh temporary folder, removed afterwards.
class GraphFile {
public:
    explicit GraphFile(const std::string& text) {
        // mkdtemp writes the real name over the X characters, so it needs a string it may change.
        // The new folder is unique, which keeps tests running side by side apart.
        std::string pattern = (fs::temp_directory_path() / "soiree-graph-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a test loads it.
        std::ofstream(Path()) << text;
    }
    ~GraphFile() {
        // With an error code the removal does not throw on a file system error, which would end
        // the program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    GraphFile(const GraphFile&) = delete;
    GraphFile& operator=(const GraphFile&) = delete;
    // The file's stem, "walker", is the name the graph is found under after loading.
    std::string Path() const { return (_dir / "walker.json").string(); }

private:
    fs::path _dir;
};

// The smallest text that covers what the loader reads: a trigger and an integer with a default, a
// state with and one without a speed, and a transition from any state.
constexpr const char* kGood = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Level", "type": "integer", "default": 2}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 0.5, "loop": true, "speed": 2}],
  "defaultState": "Idle",
  "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "mode": "if"}]},
                  {"from": "*", "to": "Idle", "conditions": [{"parameter": "Level", "mode": "greater", "value": 5}]}]
})";

std::string Spoiled(const std::string& from, const std::string& to) {
    std::string text = kGood;
    const size_t at = text.find(from);
    // Without this check, a change to the good text could leave a case testing an unspoiled file.
    // Only the first match is replaced: "\"loop\": true}" hits Idle, because Walk has a speed
    // after its loop.
    if (at == std::string::npos)
        throw std::runtime_error("fragment not found: " + from);
    return text.replace(at, from.size(), to);
}

TEST(AnimatorGraphsLoader, ReadsAGraphFileNamedByItsStem) {
    const GraphFile file(kGood);
    const AnimatorGraphsLoadResult result = LoadAnimatorGraphFile(file.Path());
    ASSERT_TRUE(result.Ok()) << result.error;
    const std::shared_ptr<const AnimatorGraph> graph = result.Find("walker");
    ASSERT_NE(graph, nullptr);
    // Defaults are kept as floats whatever the parameter's type, so the integer 2 reads as 2.0.
    EXPECT_EQ(graph->parameters[1].defaultValue, 2.0f);
    EXPECT_EQ(graph->states[1].speed, 2.0f);
    ASSERT_EQ(graph->transitions.size(), 2u);
    EXPECT_EQ(graph->transitions[1].from, kAnyState);
    EXPECT_EQ(graph->transitions[1].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(graph->transitions[1].conditions[0].threshold, 5.0f);
}

TEST(AnimatorGraphsLoader, BadContentGivesOneMessageNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string message;  // after "<path>: "
    };
    // Each row breaks one rule, so its message cannot come from another. The "greater" row also
    // adds a value, for instance, or it could be refused for lacking one. The length 1e-45 is
    // above zero and still refused, which shows that the limit is 0.001 and not merely a positive
    // number.
    const Case cases[] = {
        {"{", "invalid JSON"},
        {Spoiled("\"defaultState\": \"Idle\"", "\"defaultState\": \"Sit\""),
         "defaultState: no state named \"Sit\""},
        {Spoiled("\"to\": \"Walk\"", "\"to\": \"Run\""), "transitions[0].to: no state named \"Run\""},
        {Spoiled("\"parameter\": \"Go\"", "\"parameter\": \"Goo\""),
         "transitions[0].conditions[0].parameter: no parameter named \"Goo\""},
        {Spoiled("\"mode\": \"if\"", "\"mode\": \"greater\", \"value\": 1"),
         "transitions[0].conditions[0].mode: \"greater\" cannot test trigger parameter \"Go\""},
        {Spoiled("\"mode\": \"greater\", \"value\": 5", "\"mode\": \"greater\""),
         "transitions[1].conditions[0].value: missing"},
        {Spoiled("\"mode\": \"if\"", "\"mode\": \"when\""),
         "transitions[0].conditions[0].mode: must be \"if\""},
        {Spoiled("\"type\": \"trigger\"", "\"type\": \"boolean\""), "parameters[0].type: must be \"bool\""},
        {Spoiled("\"length\": 0.5", "\"length\": 0"),
         "states[1].length: must be at least 0.001 seconds (got 0)"},
        // Shorter states overflow their time to NaN within a frame.
        {Spoiled("\"length\": 0.5", "\"length\": 1e-45"),
         "states[1].length: must be at least 0.001 seconds (got 1e-45)"},
        {Spoiled("\"speed\": 2", "\"speed\": 3e38"), "states[1].speed: must be at most 100 (got 3e+38)"},
        {Spoiled("\"loop\": true}", "\"loop\": true, \"looped\": true}"), "states[0].looped: unknown field"},
        {Spoiled("{\"name\": \"Walk\"", "{\"name\": \"Idle\""), "states[1].name: \"Idle\" is defined twice"},
        {Spoiled("\"conditions\": [{\"parameter\": \"Go\", \"mode\": \"if\"}]", "\"conditions\": []"),
         "transitions[0]: needs a condition or an exit time"},
        {Spoiled("\"defaultState\": \"Idle\",", "\"defaultState\": \"Idle\", \"defaultState\": \"Walk\","),
         "defaultState: appears twice"},
        {Spoiled("\"default\": 2", "\"default\": 2.5"),
         "parameters[1].default: must be a whole number (got 2.5)"},
    };
    for (const Case& c : cases) {
        const GraphFile file(c.text);
        const AnimatorGraphsLoadResult result = LoadAnimatorGraphFile(file.Path());
        EXPECT_FALSE(result.Ok()) << c.message;
        EXPECT_TRUE(result.graphs.empty()) << c.message;
        // rfind from position 0 tests that the error starts with the path and the message; more
        // detail may follow, as with a JSON parser's own words.
        EXPECT_EQ(result.error.rfind(file.Path() + ": " + c.message, 0), 0u) << result.error;
    }
}

TEST(AnimatorGraphsLoader, AFolderWithoutTheGameGraphsIsRefused) {
    // A sound graph under the wrong name, so the only thing left to refuse is the absent
    // character.json. The subfolder lies inside the temporary one and is removed with it.
    const GraphFile file(kGood);
    const std::string contentDir = fs::path(file.Path()).parent_path().string();
    fs::create_directory(fs::path(contentDir) / "animators");
    fs::copy_file(file.Path(), fs::path(contentDir) / "animators" / "walker.json");
    const AnimatorGraphsLoadResult result = LoadAnimatorGraphs(contentDir);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find("character.json: file not found"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace soiree
