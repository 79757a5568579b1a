/*
 * Runs agents over a real Recast navigation mesh and checks where they walk, how they turn, what
 * distance they report and when they leave the crowd. Each scene is authored first, with floor
 * areas, obstacles and agents, then loaded, and only then is the mesh built. Destinations set
 * after that are followed as frames run, and the tests watch the transforms frame by frame. Cases
 * that need other settings or a broken layout build a scene of their own instead of using the
 * fixture's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/box2d/box2d_physics_world.h"
#include "backends/recast/recast_navigation_world.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Leaves height out, because agents move in the x-z plane and y stays as the game set it.
float PlaneDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A 20 x 10 room (x in [-10, 10], z in [-5, 5]) split by a wall at x = 0 that leaves a gap at
// z in [3, 5]: every walk from the left half to the right half goes round the wall's end.
class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() : scene("Navigation") {
        // The scene adopts the world; navigation only points at it for the tests to call.
        navigation = &scene.AdoptSystem(CreateRecastNavigationWorld(settings));
        GameObject& floor = scene.CreateObject("Floor");
        floor.AddComponent<NavFloorArea>().size = Vector2(20.0f, 10.0f);
    }

    void AddWall() {
        GameObject& wall = scene.CreateObject("Wall");
        // Centred at z = -1 with a depth of 8, the wall covers z from -5 to 3 and x from -0.5 to
        // 0.5, which leaves the gap.
        wall.transform().SetPosition(Vector3(0.0f, 0.0f, -1.0f));
        wall.AddComponent<NavObstacle>().size = Vector2(1.0f, 8.0f);
    }

    NavAgent& Agent(const std::string& name, Vector3 position) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<NavAgent>();
    }

    void LoadAndBuild() {
        // Load comes before Build, and tests add their floors, obstacles and agents before both,
        // since Build works from what the scene holds at that time.
        ASSERT_EQ(scene.Load(nullptr), "");
        ASSERT_EQ(navigation->Build(scene), "");
    }

    // Runs frames until `done` holds or `seconds` of game time pass; returns whether it held.
    template <class Done>
    bool RunUntil(Done&& done, float seconds) {
        // The condition is checked after each frame, so at least one frame runs even if it already
        // holds. Half a second is about 30 frames.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            scene.RunFrame(kFrame);
            if (done())
                return true;
        }
        return false;
    }

    NavMeshSettings settings;
    Scene scene;
    NavigationWorld* navigation = nullptr;
};

TEST_F(NavigationTest, AgentReachesItsDestinationAroundAnObstacleAndFacesItsWay) {
    AddWall();
    NavAgent& agent = Agent("Guest", Vector3(-6.0f, 0.0f, 0.0f));
    LoadAndBuild();
    const Vector3 goal(6.0f, 0.0f, 0.0f);

    std::vector<Vector3> corners;
    ASSERT_TRUE(navigation->CalculatePath(agent.transform().position(), goal, corners));
    // A straight walk has two corners, its start and its goal; a third means that the path bends.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const Vector3& c) { return c.z > 3.0f; }))
        << "the path turns round the wall's end";

    ASSERT_TRUE(agent.SetDestination(goal));
    float highestZ = 0.0f;
    bool facedMotion = true;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            highestZ = std::max(highestZ, p.z);
            // The agent's centre must stay its own radius away from the wall's face at x = 0.5,
            // with 0.05 of slack. From z = 3 on it is past the wall's end and may cross x = 0.
            EXPECT_FALSE(std::fabs(p.x) < 0.5f + settings.agentRadius - 0.05f && p.z < 3.0f)
                << "inside the wall";
            const Vector3 v = agent.velocity();
            // Judged only at speed, so a standing agent's zero velocity is never normalized. A dot
            // product above 0.5 allows up to 60 degrees between facing and motion, which leaves
            // room for turning at the corners.
            if (glm::length(v) > 2.0f)
                facedMotion &= glm::dot(glm::normalize(v), agent.transform().forward()) > 0.5f;
            return agent.remainingDistance() <= kArrivalTolerance;
        },
        20.0f);
    ASSERT_TRUE(arrived);
    // Arriving alone would not show which way it went; passing z = 3 shows that it went through
    // the gap.
    EXPECT_GT(highestZ, 3.0f);
    EXPECT_LE(PlaneDistance(agent.transform().position(), goal), kArrivalTolerance + 1e-3f);
    EXPECT_TRUE(facedMotion) << "agents turn towards their motion";
    // Arrival is noticed while the agent may still be rolling to a halt, so it gets one more frame
    // to stop.
    scene.RunFrame(kFrame);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f) << "an arrived agent stands";
}

// The world keeps its own copy of where each agent stands and faces; under a moved and turned
// parent that copy must stay in world space, and turns must keep to the angular speed.
TEST_F(NavigationTest, AgentUnderATurnedParentWalksInWorldSpaceAndTurnsAtItsAngularSpeed) {
    GameObject& group = scene.CreateObject("Guests");
    group.transform().SetPosition(Vector3(1.0f, 0.0f, -1.0f));
    group.transform().SetRotation(math::Euler(Vector3(0.0f, 90.0f, 0.0f)));
    GameObject& guest = scene.CreateObject("Guest");
    // With false the guest takes on its parent's turn, which the facing check below relies on. The
    // position is set afterwards, in world space.
    guest.transform().SetParent(&group.transform(), false);
    guest.transform().SetPosition(Vector3(-6.0f, 0.0f, 0.0f));
    NavAgent& agent = guest.AddComponent<NavAgent>();
    // 90 degrees a second is 1.5 degrees in a frame of 1/60 s, so the quarter turn takes about 60
    // frames.
    agent.angularSpeed = 90.0f;
    LoadAndBuild();
    ASSERT_GT(glm::dot(guest.transform().forward(), math::kRight), 0.99f)
        << "starts facing +x, its parent's way";

    const Vector3 goal(-6.0f, 0.0f, -4.0f);  // straight down -z: a quarter turn from its facing
    ASSERT_TRUE(agent.SetDestination(goal));
    Vector3 facing = guest.transform().forward();
    float widestTurn = 0.0f;
    bool facesMotion = false;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 now = guest.transform().forward();
            // Rounding can push the dot product of two unit vectors just past 1, where acos
            // returns NaN; the clamp prevents that.
            widestTurn = std::max(
                widestTurn, std::acos(std::clamp(glm::dot(now, facing), -1.0f, 1.0f)) * math::kRadToDeg);
            facing = now;
            // Overwritten on every frame above speed 1, not gathered, so the frames spent turning
            // may disagree and only the last one counts.
            if (glm::length(agent.velocity()) > 1.0f)
                facesMotion = glm::dot(glm::normalize(agent.velocity()), now) > 0.999f;
            return agent.remainingDistance() <= kArrivalTolerance;
        },
        10.0f);
    ASSERT_TRUE(arrived);
    EXPECT_LE(PlaneDistance(guest.transform().position(), goal), kArrivalTolerance + 1e-3f)
        << "in world space";
    // The widest step may be 1.5 degrees plus 0.05 for rounding. The check after it asks for more
    // than 0.75, so an agent that never turned cannot pass.
    EXPECT_LE(widestTurn, 90.0f * kFrame + 0.05f) << "never faster than the angular speed";
    EXPECT_GT(widestTurn, 0.5f * 90.0f * kFrame) << "it did turn";
    EXPECT_TRUE(facesMotion) << "the turn ends facing the motion";
    EXPECT_NEAR(glm::length(guest.transform().forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(guest.transform().forward().y, 0.0f, 1e-4f) << "turns about y only";
}

TEST_F(NavigationTest, RemainingDistanceFollowsThePathAndFallsToTheStoppingDistance) {
    AddWall();
    NavAgent& agent = Agent("Waiter", Vector3(-6.0f, 0.0f, 0.0f));
    agent.stoppingDistance = 1.0f;
    LoadAndBuild();
    EXPECT_EQ(agent.remainingDistance(), 0.0f) << "no destination";
    agent.SetDestination(Vector3(6.0f, 0.0f, 0.0f));
    // SetDestination only records the goal. Until an update has planned the path, the distance is
    // reported as unknown and not as 0, which would read as arrived.
    EXPECT_EQ(agent.remainingDistance(), NavigationWorld::kUnknownDistance) << "planned at the next update";
    std::vector<Vector3> corners;
    ASSERT_TRUE(navigation->CalculatePath(agent.transform().position(), Vector3(6.0f, 0.0f, 0.0f), corners));
    float pathLength = 0.0f;
    // Adds up the legs of the path to get the length the agent should report.
    for (size_t i = 1; i < corners.size(); ++i) pathLength += PlaneDistance(corners[i - 1], corners[i]);
    // Even a path touching the wall's corners, (-6, 0) to (-0.5, 3) to (0.5, 3) to (6, 0), is 6.26
    // + 1 + 6.26, about 13.5 long.
    ASSERT_GT(pathLength, 13.0f) << "round the wall, not the straight 12";
    scene.RunFrame(kFrame);
    const float first = agent.remainingDistance();
    EXPECT_NEAR(first, pathLength, 0.1f) << "measured along the path";

    float last = first;
    bool falling = true;
    RunUntil(
        [&] {
            const float now = agent.remainingDistance();
            // A rise of up to 0.05 between frames is accepted as jitter.
            falling &= now <= last + 0.05f;
            last = now;
            // Waits for standstill and not for a distance, so the checks below see where the agent
            // chose to stop.
            return glm::length(agent.velocity()) == 0.0f;
        },
        20.0f);
    EXPECT_TRUE(falling);
    EXPECT_LE(last, 1.0f);
    // The destination is kept after stopping, so the distance left stays just under 1 instead of
    // dropping to 0.
    EXPECT_GT(last, 0.8f) << "it stops at its stopping distance, not at the destination";
    EXPECT_TRUE(agent.hasDestination());
    const Vector3 stopped = agent.transform().position();
    // A condition that never holds simply runs the frames for half a second; the exact comparison
    // after it allows no drift.
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(agent.transform().position(), stopped);
}

TEST_F(NavigationTest, AgentsWithoutAvoidancePassThroughEachOtherAndWithAvoidanceKeepApart) {
    struct Case {
        ObstacleAvoidance avoidance;
        bool passThrough;
    };
    // Low looks least far round of the avoiding qualities: it must still react in time head on.
    for (const Case& c : {Case{ObstacleAvoidance::None, true}, Case{ObstacleAvoidance::Low, false},
                          Case{ObstacleAvoidance::High, false}}) {
        // Each case gets a fresh scene, so agents from the previous one are not in the way.
        Scene local("Avoidance");
        NavigationWorld& world = local.AdoptSystem(CreateRecastNavigationWorld(settings));
        local.CreateObject("Floor").AddComponent<NavFloorArea>().size = Vector2(20.0f, 10.0f);
        auto make = [&](const char* name, float x) -> NavAgent& {
            GameObject& object = local.CreateObject(name);
            object.transform().SetPosition(Vector3(x, 0.0f, 0.0f));
            NavAgent& agent = object.AddComponent<NavAgent>();
            agent.obstacleAvoidance = c.avoidance;
            return agent;
        };
        NavAgent& left = make("Left", -5.0f);
        NavAgent& right = make("Right", 5.0f);
        ASSERT_EQ(local.Load(nullptr), "");
        ASSERT_EQ(world.Build(local), "");
        // Each walks to the other's starting point along the same line, so they meet head on at x
        // = 0.
        left.SetDestination(Vector3(5.0f, 0.0f, 0.0f));
        right.SetDestination(Vector3(-5.0f, 0.0f, 0.0f));
        // Starts above any distance possible here; the agents begin 10 apart.
        float closest = 100.0f;
        // 300 frames are 5 seconds, in which both must also cover their 10 units, checked at the
        // end.
        for (int frame = 0; frame < 300; ++frame) {
            local.RunFrame(kFrame);
            closest =
                std::min(closest, PlaneDistance(left.transform().position(), right.transform().position()));
        }
        if (c.passThrough) {
            EXPECT_LT(closest, 0.1f) << "no avoidance";
        } else {
            // Two agents touch when their centres are one sum of radii apart; the factor 0.9
            // allows a slight overlap while they squeeze past.
            EXPECT_GT(closest, 0.9f * (left.radius + right.radius))
                << "avoidance " << static_cast<int>(c.avoidance);
        }
        EXPECT_LT(left.remainingDistance(), 0.5f)
            << "both still get there, avoidance " << static_cast<int>(c.avoidance);
        EXPECT_LT(right.remainingDistance(), 0.5f);
    }
}

TEST_F(NavigationTest, DisabledAgentLeavesTheObjectToTheGameAndReEnablingSnapsItWhereItStands) {
    NavAgent& agent = Agent("Guest", Vector3(-6.0f, 0.0f, 0.0f));
    LoadAndBuild();
    agent.SetDestination(Vector3(6.0f, 0.0f, 0.0f));
    RunUntil([] { return false; }, 0.5f);
    // Shows that the agent was really under way before it is disabled; it started at x = -6.
    ASSERT_GT(agent.transform().position().x, -5.5f);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(Vector3(0.0f))) << "a disabled agent takes no destination";
    // A tween moves the guest off the floor's walkable part (past its edge margin).
    agent.transform().SetPosition(Vector3(2.0f, 0.87f, 4.95f));
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(agent.transform().position(), Vector3(2.0f, 0.87f, 4.95f)) << "the crowd no longer moves it";

    // Enabling puts the agent back on the mesh at once, as the next line checks, but its object is
    // only seen to move after a frame has run.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasDestination()) << "enabling starts without a destination";
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    scene.RunFrame(kFrame);
    const Vector3 snapped = agent.transform().position();
    EXPECT_NEAR(snapped.x, 2.0f, 0.05f);
    // The mesh ends one agent radius inside the floor's edge at z = 5, so z = 4.95 is pulled back
    // to that line, give or take 0.05.
    EXPECT_LE(snapped.z, 5.0f - settings.agentRadius + 0.05f) << "snapped onto the mesh";
    EXPECT_EQ(snapped.y, 0.87f) << "the height stays the game's";

    // The agent must be fully usable again: it takes a new destination and walks there from the
    // snapped position.
    ASSERT_TRUE(agent.SetDestination(Vector3(-3.0f, 0.0f, -2.0f)));
    ASSERT_TRUE(RunUntil([&] { return agent.remainingDistance() <= kArrivalTolerance; }, 10.0f));
    EXPECT_LE(PlaneDistance(agent.transform().position(), Vector3(-3.0f, 0.0f, -2.0f)), 0.06f);
}

TEST_F(NavigationTest, AgentsCarryTheirCollidersIntoTriggers) {
    // The trigger callbacks come from the physics world, which the fixture leaves out; the
    // navigation world only moves the agent.
    scene.AdoptSystem(CreateBox2dPhysicsWorld());
    GameObject& zone = scene.CreateObject("SeatZone");
    zone.transform().SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    Collider& trigger = zone.AddComponent<Collider>();
    trigger.isTrigger = true;
    // A component on the zone's own object, so it receives the trigger's callbacks.
    struct Counter : Component {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    Counter& counter = zone.AddComponent<Counter>();
    NavAgent& agent = Agent("Guest", Vector3(-4.0f, 0.0f, 0.0f));
    Collider& body = agent.gameObject().AddComponent<Collider>();
    body.shape = ColliderShape::Capsule;
    body.radius = 0.3f;
    LoadAndBuild();
    agent.SetDestination(Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return counter.enters > 0; }, 10.0f));
    // The wait ends on the first frame with a count, so this rules out several calls for one
    // entry.
    EXPECT_EQ(counter.enters, 1);
}

TEST_F(NavigationTest, BuildErrorsNameTheFault) {
    struct Case {
        const char* label;
        // Lays out one faulty scene; the loop then adds the world, an agent and the build around
        // it.
        std::function<void(Scene&)> author;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"no floor", [](Scene&) {}, "marks no floor area"},
        {"flat floor",
         [](Scene& s) { s.CreateObject("Hall").AddComponent<NavFloorArea>().size = Vector2(0.0f, 3.0f); },
         "floor area \"Hall\": size must be positive"},
        {"bad obstacle",
         [](Scene& s) {
             s.CreateObject("Hall").AddComponent<NavFloorArea>().size = Vector2(4.0f, 4.0f);
             s.CreateObject("Crate").AddComponent<NavObstacle>().size = Vector2(-1.0f, 1.0f);
         },
         "obstacle \"Crate\": size must be positive"},
        {"covered floor",
         [](Scene& s) {
             s.CreateObject("Hall").AddComponent<NavFloorArea>().size = Vector2(4.0f, 4.0f);
             // A 5 x 5 obstacle over a 4 x 4 floor with the same centre leaves nothing to walk on.
             s.CreateObject("Stage").AddComponent<NavObstacle>().size = Vector2(5.0f, 5.0f);
         },
         "it is empty"},
        {"corridor narrower than an agent",
         [](Scene& s) { s.CreateObject("Hall").AddComponent<NavFloorArea>().size = Vector2(0.4f, 10.0f); },
         "it is empty"},
    };
    for (const Case& c : cases) {
        Scene local("Broken");
        NavigationWorld& world = local.AdoptSystem(CreateRecastNavigationWorld(settings));
        c.author(local);
        // Present in every case to check that a failed build takes no agent onto a mesh.
        NavAgent& agent = local.CreateObject("Guest").AddComponent<NavAgent>();
        ASSERT_EQ(local.Load(nullptr), "");
        const std::string error = world.Build(local);
        // Each message needs both parts: the prefix that tells where it comes from and the text
        // that names this fault.
        EXPECT_NE(error.find("navigation mesh: "), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
        EXPECT_FALSE(world.IsBuilt()) << c.label;
        EXPECT_FALSE(agent.isOnNavMesh()) << c.label;
        local.RunFrame(kFrame);  // a world without a mesh leaves agents be
    }
}

TEST_F(NavigationTest, CrowdCapacityRefusesTheAgentBeyondItWithAnError) {
    // Set before the local world is created from these settings; the fixture's own world was
    // created in the constructor and plays no part here.
    settings.maxAgents = 2;
    Scene local("Small");
    NavigationWorld& world = local.AdoptSystem(CreateRecastNavigationWorld(settings));
    local.CreateObject("Floor").AddComponent<NavFloorArea>().size = Vector2(10.0f, 10.0f);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        GameObject& object = local.CreateObject("Agent" + std::to_string(i));
        object.transform().SetPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        agents.push_back(&object.AddComponent<NavAgent>());
    }
    ASSERT_EQ(local.Load(nullptr), "");
    // Starts before Build, where the third agent is refused.
    LogCapture capture;
    ASSERT_EQ(world.Build(local), "");
    EXPECT_TRUE(agents[0]->isOnNavMesh());
    EXPECT_TRUE(agents[1]->isOnNavMesh());
    EXPECT_FALSE(agents[2]->isOnNavMesh());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Agent2\" is refused: the crowd holds at most 2"));
    agents[0]->SetEnabled(false);  // a disabled agent frees its place
    // The refused agent is still enabled and does not get the freed place by itself here;
    // switching it off and on makes it ask again.
    agents[2]->SetEnabled(false);
    agents[2]->SetEnabled(true);
    EXPECT_TRUE(agents[2]->isOnNavMesh());
}

}  // namespace
}  // namespace soiree
