/*
 * Checks the 2D physics world behind a scene by driving it one fixed step at a time and comparing
 * the trigger notifications and positions that come out. The tests build objects with colliders,
 * call Load(), then move or alter something between steps. Stepper and Walker supply motion from
 * FixedUpdate(), ahead of the physics step, while TriggerJournal records what the step delivers.
 * One frame holds one fixed step, so Stay counts can be compared directly with step counts. Many
 * tests start an object outside a zone and move it in after loading, because colliders that have
 * never moved do not notify each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backends/box2d/box2d_physics_world.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {
namespace {

// Writes every trigger notification its object receives as "Enter:Other", "Stay:Other", ...
class TriggerJournal : public Component {
public:
    std::vector<std::string> events;
    // Optional hook that lets a test act on the scene, or read the other object, in the middle of
    // delivery. Left empty, it is skipped.
    std::function<void(const std::string& phase, Collider& other)> onEvent;

    // Compares whole entries, so phase and object name must both match. The cast lets callers
    // compare with plain int literals.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(events.begin(), events.end(), entry));
    }

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    // The entry is stored before the hook runs, so the log keeps the delivery order whatever the
    // hook does. The name is copied into the entry, which therefore stays readable after the other
    // object has been freed.
    void Note(const std::string& phase, Collider& other) {
        events.push_back(phase + ":" + other.gameObject().name());
        if (onEvent)
            onEvent(phase, other);
    }
};

// Something of an object's own for a handler to look up.
class Marker : public Component {};

// Moves its object by a fixed offset in every fixed step, before the physics step.
class Stepper : public Component {
public:
    explicit Stepper(Vector3 step) : step(step) {}
    Vector3 step;
    // Writes the transform directly, with no body involved, so the physics world has to notice the
    // move by itself. Nothing blocks this motion.
    void FixedUpdate() override { transform().SetPosition(transform().position() + step); }
};

// Walks a Rigidbody at a constant velocity with MovePosition, as the avatar does.
class Walker : public Component {
public:
    explicit Walker(Vector3 velocity) : velocity(velocity) {}
    Vector3 velocity;
    void FixedUpdate() override {
        // The object must already carry a Rigidbody, since the result is dereferenced without a
        // check. Tests add the body before the first step that runs a Walker.
        Rigidbody& body = *gameObject().GetComponent<Rigidbody>();
        // The target is measured from where the body really is, so a blocked body does not build
        // up distance to catch up on. At speed 5 and 50 steps a second the target is 0.1 ahead in
        // each step.
        body.MovePosition(body.position() + velocity * kFixedDeltaTime);
    }
};

// GoogleTest builds a new fixture for each TEST_F, so every test has its own scene and world, and
// object names or layer settings do not carry over.
class PhysicsTest : public ::testing::Test {
protected:
    // The world is adopted before any object exists. The scene holds it from then on, and the
    // pointer kept here is only for queries such as the pair count and the layer matrix.
    PhysicsTest() : scene("Physics") { world = &scene.AdoptSystem(CreateBox2dPhysicsWorld()); }

    // The size is the full extent, not the half extent: a size of 2 centred on 0 spans -1 to 1. It
    // may also be called after Load() to add an object to a running scene.
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        Collider& collider = object.AddComponent<Collider>();
        collider.shape = ColliderShape::Box;
        collider.size = size;
        collider.isTrigger = trigger;
        return object;
    }

    // The position is in world space even with a parent, because it is set after the object is
    // attached. A child at x = -3 under a parent at x = -3 thus has no local x offset.
    GameObject& Circle(const std::string& name, Vector3 position, float radius, bool trigger,
                       Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetPosition(position);
        Collider& collider = object.AddComponent<Collider>();
        collider.shape = ColliderShape::Circle;
        collider.radius = radius;
        collider.isTrigger = trigger;
        return object;
    }

    // Scene::Load() returns an error text that is empty on success. ASSERT macros return from the
    // enclosing function, so this helper has to stay void.
    void Load() { ASSERT_EQ(scene.Load(nullptr), ""); }
    // One frame of exactly one fixed step.
    void Step(int steps = 1) {
        // Frames run to their end here, so objects destroyed during a step are also freed before
        // the next one begins.
        for (int i = 0; i < steps; ++i) scene.RunFrame(kFixedDeltaTime);
    }

    Scene scene;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, ColliderCrossingATriggerGetsOneEnterAStayPerOverlappingStepAndOneExit) {
    // The zone spans x in [-1, 1]; the circle (radius 0.5) moves 0.1 per step from x = -3.05, so it
    // overlaps at x = -1.45 .. 1.45: 30 fixed steps.
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(2.0f, 1.0f, 2.0f), true);
    // The odd start keeps positions half a step away from the touching points at x = -1.5 and 1.5,
    // so rounding cannot add or remove an overlapping step.
    GameObject& mover = Circle("Mover", Vector3(-3.05f, 0.0f, 0.0f), 0.5f, false);
    mover.AddComponent<Stepper>(Vector3(0.1f, 0.0f, 0.0f));
    auto& zoneLog = zone.AddComponent<TriggerJournal>();
    auto& moverLog = mover.AddComponent<TriggerJournal>();
    Load();

    // After 15 steps the mover is at x = -1.55, still 0.05 short of touching; the 16th brings it
    // to -1.45.
    Step(15);
    EXPECT_TRUE(zoneLog.events.empty());
    // The first overlapping step delivers both Enter and Stay, which is why 30 overlapping steps
    // give 30 stays and not 29.
    Step(1);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"Enter:Mover", "Stay:Mover"}));
    Step(60);
    EXPECT_EQ(zoneLog.Count("Enter:Mover"), 1);
    EXPECT_EQ(zoneLog.Count("Stay:Mover"), 30);
    EXPECT_EQ(zoneLog.Count("Exit:Mover"), 1);
    EXPECT_EQ(zoneLog.events.back(), "Exit:Mover");
    EXPECT_EQ(moverLog.Count("Enter:Zone"), 1) << "the other side hears of it too";
    EXPECT_EQ(moverLog.Count("Stay:Zone"), 30);
    EXPECT_EQ(moverLog.Count("Exit:Zone"), 1);
    // The world must forget the pair as well as report its end.
    EXPECT_EQ(world->OverlappingPairCount(), 0u);
}

// First spans x from -1 to 1 and Second from -0.5 to 1.5, so they overlap from the start. The
// item, itself a trigger, then joins both, which shows that two triggers do notify each other once
// one has moved.
TEST_F(PhysicsTest, OverlappingTriggersEachDeliverTheirOwnStayEveryStep) {
    GameObject& first = Box("First", Vector3(0.0f), Vector3(2.0f), true);
    Box("Second", Vector3(0.5f, 0.0f, 0.0f), Vector3(2.0f), true);
    GameObject& item = Circle("Item", Vector3(3.0f, 0.0f, 0.0f), 0.2f, true);
    auto& firstLog = first.AddComponent<TriggerJournal>();
    auto& itemLog = item.AddComponent<TriggerJournal>();
    Load();
    Step(5);
    EXPECT_TRUE(firstLog.events.empty()) << "triggers that never moved stay silent among themselves";

    item.transform().SetPosition(Vector3(0.3f, 0.0f, 0.0f));  // inside both
    Step(10);
    EXPECT_EQ(firstLog.Count("Stay:Item"), 10);
    EXPECT_EQ(itemLog.Count("Stay:First"), 10);
    EXPECT_EQ(itemLog.Count("Stay:Second"), 10);
    EXPECT_EQ(firstLog.Count("Stay:Second"), 0);
    // Within a step the pairs come in the order their colliders joined.
    EXPECT_EQ(std::vector<std::string>(itemLog.events.begin(), itemLog.events.begin() + 4),
              (std::vector<std::string>{"Enter:First", "Stay:First", "Enter:Second", "Stay:Second"}));
}

// Switching a collider or its object off and on only takes effect in the next step, and each
// return counts as a new Enter.
TEST_F(PhysicsTest, DisablingOrDeactivatingEndsThePairAtTheNextStepAndEnablingStartsItAgain) {
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(4.0f), true);
    GameObject& guest = Circle("Guest", Vector3(5.0f, 0.0f, 0.0f), 0.3f, false);
    auto& log = zone.AddComponent<TriggerJournal>();
    Load();
    guest.transform().SetPosition(Vector3(0.0f));
    Step(3);
    ASSERT_EQ(log.Count("Stay:Guest"), 3);

    Collider& collider = *guest.GetComponent<Collider>();
    collider.SetEnabled(false);
    EXPECT_EQ(log.Count("Exit:Guest"), 0) << "the change waits for the next fixed step";
    Step(1);
    EXPECT_EQ(log.Count("Exit:Guest"), 1);
    // The step that delivers the exit delivers no further stay, so the count remains at 3.
    EXPECT_EQ(log.Count("Stay:Guest"), 3);
    Step(2);
    collider.SetEnabled(true);
    Step(1);
    EXPECT_EQ(log.Count("Enter:Guest"), 2);

    guest.SetActive(false);
    Step(1);
    EXPECT_EQ(log.Count("Exit:Guest"), 2);
    guest.SetActive(true);
    Step(1);
    EXPECT_EQ(log.Count("Enter:Guest"), 3);
}

TEST_F(PhysicsTest, DestroyedColliderExitsAtOnceWhileItCanStillBeRead) {
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(4.0f), true);
    GameObject& guest = Circle("Guest", Vector3(5.0f, 0.0f, 0.0f), 0.3f, false);
    // The child gives the zone's handler something to find below the guest, proving that the whole
    // object is still intact when the exit arrives.
    scene.CreateObject("Hand", &guest.transform()).AddComponent<Marker>();
    std::vector<std::string> guestEvents;  // the guest's journal goes with the guest
    guest.AddComponent<TriggerJournal>().onEvent = [&](const std::string& phase, Collider&) {
        guestEvents.push_back(phase);
    };
    auto& log = zone.AddComponent<TriggerJournal>();
    bool sawHand = false;
    log.onEvent = [&](const std::string& phase, Collider& other) {
        if (phase == "Exit")
            sawHand = other.gameObject().GetComponentInChildren<Marker>() != nullptr;
    };
    Load();
    guest.transform().SetPosition(Vector3(0.0f));
    Step(2);
    // Destruction is deferred: two steps plus the frame of the destroy call make three stays, and
    // the exit follows within that same frame.
    scene.Destroy(guest);
    Step(1);  // the guest still stays this frame and is freed at its end
    EXPECT_EQ(log.Count("Stay:Guest"), 3);
    EXPECT_EQ(log.Count("Exit:Guest"), 1);
    EXPECT_TRUE(sawHand);
    EXPECT_EQ(std::count(guestEvents.begin(), guestEvents.end(), "Exit"), 0)
        << "the destroyed side is not told";
    // Further steps must not repeat the exit, which was already delivered when the guest was
    // freed.
    Step(2);
    EXPECT_EQ(log.Count("Exit:Guest"), 1);
    EXPECT_EQ(world->OverlappingPairCount(), 0u);
}

TEST_F(PhysicsTest, ColliderDestroyedAloneExitsToo) {
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(4.0f), true);
    GameObject& item = Circle("Item", Vector3(5.0f, 0.0f, 0.0f), 0.3f, false);
    auto& log = zone.AddComponent<TriggerJournal>();
    Load();
    item.transform().SetPosition(Vector3(0.0f));
    Step(1);
    // Only the component goes; the object lives on. As with a whole object, the collider still
    // gets its stay in this frame, so there are two stays in total and the exit comes at the
    // frame's end.
    scene.Destroy(*item.GetComponent<Collider>());
    Step(1);
    EXPECT_EQ(log.Count("Exit:Item"), 1);
    Step(1);
    EXPECT_EQ(log.Count("Stay:Item"), 2);
}

// Changes the scene from within delivery in four ways: destroying, disabling, moving and creating
// objects. Overlaps are settled before the handlers run, so moving Guest2 to x = 20 does not cost
// it the stay of that step, and its exit comes one step later.
TEST_F(PhysicsTest, HandlersMayDestroyDisableAndMoveObjectsWithoutBreakingDelivery) {
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(6.0f), true);
    std::vector<GameObject*> guests;
    for (int i = 0; i < 3; ++i) {
        guests.push_back(&Circle("Guest" + std::to_string(i), Vector3(10.0f + i, 0.0f, 0.0f), 0.3f, false));
    }
    auto& log = zone.AddComponent<TriggerJournal>();
    log.onEvent = [&](const std::string& phase, Collider& other) {
        if (phase != "Enter")
            return;
        const std::string& name = other.gameObject().name();
        if (name == "Guest0")
            scene.Destroy(other.gameObject());
        if (name == "Guest1")
            other.SetEnabled(false);
        if (name == "Guest2")
            other.transform().SetPosition(Vector3(20.0f, 0.0f, 0.0f));
        // Creating an object on each Enter checks that delivery survives the scene growing under
        // it. The spawned objects add no entries to the log.
        scene.Instantiate(Template{"Spawned", nullptr}, Vector3(0.0f), math::Identity());
    };
    Load();
    for (GameObject* guest : guests) guest->transform().SetPosition(Vector3(0.0f));
    Step(1);
    // Guest0 leaves with the end of the frame, so its exit comes at once.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Enter:Guest0", "Stay:Guest0", "Enter:Guest1",
                                                    "Enter:Guest2", "Stay:Guest2", "Exit:Guest0"}))
        << "a collider disabled inside a handler gets no stay in that step";
    Step(1);
    EXPECT_EQ(log.Count("Exit:Guest0"), 1);
    EXPECT_EQ(log.Count("Exit:Guest1"), 1);
    EXPECT_EQ(log.Count("Exit:Guest2"), 1);
    // Six entries from the first step plus the exits of Guest1 and Guest2 make eight, so nothing
    // else was delivered.
    EXPECT_EQ(log.events.size(), 8u);
}

TEST_F(PhysicsTest, BodyIsBlockedByAWallAndSlidesAlongIt) {
    // A wall along z at x = 2 (its near face at x = 1.5); the avatar has radius 0.3.
    Box("Wall", Vector3(2.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 40.0f), false);
    GameObject& avatar = Circle("Avatar", Vector3(0.0f), 0.3f, false);
    avatar.AddComponent<Rigidbody>();
    auto& walker = avatar.AddComponent<Walker>(Vector3(5.0f, 0.0f, 0.0f));
    Load();

    Step(50);  // straight at the wall for a second: 5 units of intended travel
    // The wall's near face minus the avatar's radius gives 1.2, where the centre should come to
    // rest. The tolerance leaves room for a small contact gap.
    const float contactX = 1.5f - 0.3f;
    EXPECT_NEAR(avatar.transform().position().x, contactX, 0.03f);
    EXPECT_NEAR(avatar.transform().position().z, 0.0f, 0.01f);

    walker.velocity = Vector3(3.0f, 0.0f, 3.0f);  // into the wall at 45 degrees
    Step(50);
    EXPECT_NEAR(avatar.transform().position().x, contactX, 0.03f) << "never through the wall";
    // One second at speed 3 along z gives 3 units. The wall reaches z = 20, so the avatar cannot
    // slip round its end.
    EXPECT_NEAR(avatar.transform().position().z, 3.0f, 0.2f) << "the part along the wall is kept";
    // The simulation is flat, so the height must come back exactly unchanged, hence no tolerance.
    EXPECT_EQ(avatar.transform().position().y, 0.0f);
}

// Covers the three ways game code steers a body: velocity, a requested turn, and writing the
// transform directly, which the body must adopt rather than overwrite with its old place.
TEST_F(PhysicsTest, BodyVelocityTurnAndTeleportFollowTheGame) {
    GameObject& avatar = Circle("Avatar", Vector3(0.0f), 0.3f, false);
    Rigidbody& body = avatar.AddComponent<Rigidbody>();
    Load();
    body.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Step(50);
    EXPECT_NEAR(avatar.transform().position().x, 1.0f, 1e-3f);
    // Velocity persists from step to step, so it is cleared before the teleport. Left at 1, it
    // would add 0.02 in the step after, far above the 1e-4 tolerance.
    body.SetVelocity(Vector3(0.0f));
    body.MoveRotation(math::Euler(Vector3(0.0f, 90.0f, 0.0f)));
    Step(1);
    EXPECT_NEAR(avatar.transform().forward().x, 1.0f, 1e-4f) << "a turn of +90 about y faces +x";
    avatar.transform().SetPosition(Vector3(-4.0f, 0.5f, 2.0f));
    Step(1);
    EXPECT_NEAR(avatar.transform().position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(avatar.transform().position().z, 2.0f, 1e-4f);
    EXPECT_EQ(avatar.transform().position().y, 0.5f) << "heights are the game's";
}

TEST_F(PhysicsTest, ColliderOnAChildOfAMovingObjectTriggers) {
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(1.0f), true);
    GameObject& carrier = scene.CreateObject("Carrier");
    carrier.transform().SetPosition(Vector3(-3.0f, 0.0f, 0.0f));
    carrier.AddComponent<Stepper>(Vector3(0.25f, 0.0f, 0.0f));
    // The tray sits at height 1 while the zone only reaches 0.5, yet they must meet: overlap is
    // judged on the x-z plane and ignores height.
    Circle("Tray", Vector3(-3.0f, 1.0f, 0.0f), 0.2f, false, &carrier.transform());
    auto& log = zone.AddComponent<TriggerJournal>();
    Load();
    Step(40);
    EXPECT_EQ(log.Count("Enter:Tray"), 1);
    // Zone half width 0.5 plus radius 0.2 means overlap while x is within 0.7 of zero. Steps of
    // 0.25 land on -0.5, -0.25, 0, 0.25 and 0.5, so at least five stays are due.
    EXPECT_GE(log.Count("Stay:Tray"), 5);
    EXPECT_EQ(log.Count("Exit:Tray"), 1);
}

// The avatar has the body but no collider of its own, while the collider sits on its child. Both
// objects must hear of the zone, and equally often. After 30 steps of 0.1 the avatar is at the
// zone's centre, so no exit is expected.
TEST_F(PhysicsTest, BodyTriggerReachesTheBodysObjectAndColliderObject) {
    Box("Zone", Vector3(0.0f), Vector3(2.0f), true);
    GameObject& avatar = scene.CreateObject("Avatar");
    avatar.transform().SetPosition(Vector3(-3.0f, 0.0f, 0.0f));
    avatar.AddComponent<Rigidbody>();
    avatar.AddComponent<Walker>(Vector3(5.0f, 0.0f, 0.0f));
    auto& avatarLog = avatar.AddComponent<TriggerJournal>();
    GameObject& feet = Circle("Feet", Vector3(-3.0f, 0.0f, 0.0f), 0.3f, true, &avatar.transform());
    auto& feetLog = feet.AddComponent<TriggerJournal>();
    Load();
    Step(30);
    EXPECT_EQ(avatarLog.Count("Enter:Zone"), 1);
    EXPECT_EQ(feetLog.Count("Enter:Zone"), 1);
    EXPECT_EQ(avatarLog.Count("Stay:Zone"), feetLog.Count("Stay:Zone"));
    EXPECT_GT(feetLog.Count("Stay:Zone"), 0);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichPairsMeetAndAChangeEndsPairs) {
    CollisionLayers& layers = world->layers();
    // SetName() returns an error text, empty on success. A duplicate name and the index
    // kMaxLayers, one past the end, are both refused.
    ASSERT_EQ(layers.SetName(3, "Items"), "");
    EXPECT_NE(layers.SetName(4, "Items"), "") << "names are unique";
    EXPECT_NE(layers.SetName(CollisionLayers::kMaxLayers, "Far"), "");
    EXPECT_EQ(layers.Find("Items"), 3);
    EXPECT_EQ(layers.Find("Default"), CollisionLayers::kDefaultLayer);

    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(4.0f), true);
    GameObject& item = Circle("Item", Vector3(9.0f, 0.0f, 0.0f), 0.3f, false);
    item.GetComponent<Collider>()->layer = 3;
    auto& log = zone.AddComponent<TriggerJournal>();
    Load();
    item.transform().SetPosition(Vector3(0.0f));
    Step(2);
    ASSERT_EQ(log.Count("Stay:Item"), 2);

    layers.SetMeets(3, CollisionLayers::kDefaultLayer, false);
    // The matrix is symmetric: the pair was set as (3, default) and is read back the other way
    // round.
    EXPECT_FALSE(layers.Meets(CollisionLayers::kDefaultLayer, 3));
    Step(2);
    EXPECT_EQ(log.Count("Exit:Item"), 1);
    EXPECT_EQ(log.Count("Stay:Item"), 2);
    layers.SetMeets(3, CollisionLayers::kDefaultLayer, true);
    // Nothing has moved since the exit, so the new Enter comes from the matrix change alone.
    Step(1);
    EXPECT_EQ(log.Count("Enter:Item"), 2);
}

TEST_F(PhysicsTest, UnusableFootprintIsReportedWithItsPathAndLeftOut) {
    // Must exist before Load() so that it catches errors reported from there on.
    LogCapture capture;
    // The x size of 0 leaves the box without usable width, so the zone takes no part until it is
    // corrected.
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(0.0f, 1.0f, 2.0f), true);
    auto& log = zone.AddComponent<TriggerJournal>();
    GameObject& item = Circle("Item", Vector3(9.0f, 0.0f, 0.0f), 0.3f, false);
    item.GetComponent<Collider>()->layer = 40;
    // Creeps 0.001 per step, so it remains well inside the zone's place and is there to be met
    // once the zone becomes usable.
    Circle("Other", Vector3(0.0f), 0.3f, false).AddComponent<Stepper>(Vector3(0.0f, 0.0f, 0.001f));
    Load();
    Step(3);
    EXPECT_EQ(capture.Count(LogLevel::Error, "\"Zone\""), 1) << "reported once";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "thinner than"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "\"Item\""), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "layer 40"));
    EXPECT_TRUE(log.events.empty());

    zone.GetComponent<Collider>()->size = Vector3(2.0f);  // fixed content applies at the next step
    Step(1);
    EXPECT_EQ(log.Count("Enter:Other"), 1);
}

// The two circles share a centre and overlap in every step, so silence here comes from their
// belonging to one tree, not from their positions.
TEST_F(PhysicsTest, BodylessCollidersOfOneMovingTreeDoNotNotifyEachOther) {
    GameObject& guest = Circle("Guest", Vector3(0.0f), 0.4f, false);
    guest.AddComponent<Stepper>(Vector3(0.05f, 0.0f, 0.0f));
    Circle("Sensor", Vector3(0.0f), 0.6f, true, &guest.transform());
    auto& log = guest.AddComponent<TriggerJournal>();
    Load();
    Step(10);
    EXPECT_TRUE(log.events.empty());
}

// A footprint is never kept stale: after the scene settles, each change below must show in the very
// next fixed step, whether it moves the object, an ancestor, or only changes an authored field.
TEST_F(PhysicsTest, EveryChangeOfPlacementOrShapeIsSeenAtTheNextStep) {
    struct Case {
        const char* what;
        // Selects the item's starting place and also the expected outcome: an item that starts
        // inside must exit, one that starts outside must enter.
        bool startsInside;
        std::function<void(GameObject& zone, GameObject& item)> change;
    };
    // The zone reaches 0.5 in x and 3 in z; the item has radius 0.3 and starts at x = 3 or 0.7.
    // Moving its parent by -2.5 puts it at 0.5, scaling by 10 gives radius 3, and shrinking to
    // 0.05 leaves its edge at 0.65, outside. A zone of size 5.5 reaches 2.75, just past the item's
    // edge at 2.7, and a turned zone reaches 3. Made solid, the zone leaves the pair with no
    // trigger, so it ends.
    const Case cases[] = {
        {"item moved in", false,
         [](GameObject&, GameObject& item) { item.transform().SetPosition(Vector3(0.5f, 0, 0)); }},
        {"item moved out", true,
         [](GameObject&, GameObject& item) { item.transform().SetPosition(Vector3(3, 0, 0)); }},
        {"item parent moved", false,
         [](GameObject&, GameObject& item) { item.transform().parent()->SetPosition(Vector3(-2.5f, 0, 0)); }},
        {"item scaled", false,
         [](GameObject&, GameObject& item) { item.transform().SetLocalScale(Vector3(10.0f)); }},
        {"item radius grown", false,
         [](GameObject&, GameObject& item) { item.GetComponent<Collider>()->radius = 2.5f; }},
        {"item radius shrunk", true,
         [](GameObject&, GameObject& item) { item.GetComponent<Collider>()->radius = 0.05f; }},
        {"item center shifted", false,
         [](GameObject&, GameObject& item) { item.GetComponent<Collider>()->center = Vector3(-2.5f, 0, 0); }},
        {"zone size grown", false,
         [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->size = Vector3(5.5f); }},
        {"zone turned", false,
         [](GameObject& zone, GameObject&) { zone.transform().SetRotation(math::Euler(Vector3(0, 90, 0))); }},
        {"zone made solid", true,
         [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->isTrigger = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate scene per case keeps one change from affecting the next.
        Scene local("Stale");
        local.AdoptSystem(CreateBox2dPhysicsWorld());
        // A long zone along z: turned, it reaches along x to the item.
        GameObject& zone = local.CreateObject("Zone");
        Collider& zoneCollider = zone.AddComponent<Collider>();
        zoneCollider.size = Vector3(1.0f, 1.0f, 6.0f);
        zoneCollider.isTrigger = true;
        auto& log = zone.AddComponent<TriggerJournal>();
        GameObject& holder = local.CreateObject("Holder");
        GameObject& item = local.CreateObject("Item", &holder.transform());
        Collider& itemCollider = item.AddComponent<Collider>();
        itemCollider.shape = ColliderShape::Circle;
        itemCollider.radius = 0.3f;
        ASSERT_EQ(local.Load(nullptr), "");
        // The item moves once so that it meets the fixed zone, then everything rests.
        item.transform().SetPosition(Vector3(c.startsInside ? 0.7f : 3.0f, 0.0f, 0.0f));
        for (int i = 0; i < 3; ++i) local.RunFrame(kFixedDeltaTime);
        ASSERT_EQ(log.Count("Enter:Item"), c.startsInside ? 1 : 0);
        // Clears the settling entries so that the counts below reflect the change alone.
        log.events.clear();

        c.change(zone, item);
        local.RunFrame(kFixedDeltaTime);
        if (c.startsInside) {
            EXPECT_EQ(log.Count("Exit:Item"), 1);
        } else {
            EXPECT_EQ(log.Count("Enter:Item"), 1);
        }
    }
}

// A collider carried by a body moves with it at every write-back; a move of its own on the body
// (here, after the step has placed the body) must still reach its fixtures.
TEST_F(PhysicsTest, CarriedColliderMovedOnItsBodyIsSeenAtTheNextStep) {
    GameObject& zone = Box("Zone", Vector3(0.0f), Vector3(2.0f), true);
    auto& log = zone.AddComponent<TriggerJournal>();
    GameObject& avatar = scene.CreateObject("Avatar");
    avatar.transform().SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    avatar.AddComponent<Rigidbody>();
    GameObject& hand = Circle("Hand", Vector3(4.0f, 0.0f, 0.0f), 0.3f, true, &avatar.transform());
    Load();
    Step(3);
    ASSERT_TRUE(log.events.empty());

    // The avatar rests at x = 4, so a local offset of -4 puts the hand at the zone's centre. The
    // body itself does not move, so only the child's own offset can reveal the change.
    hand.transform().SetLocalPosition(Vector3(-4.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(log.Count("Enter:Hand"), 1);
    hand.GetComponent<Collider>()->radius = 0.01f;
    // Now at world x = 2, outside the zone's edge at 1. Shape and place change together and must
    // both be taken up in one step.
    hand.transform().SetLocalPosition(Vector3(-2.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(log.Count("Exit:Hand"), 1);
}

// An item that moved once and then rests is left alone by the step (it sleeps), yet whatever
// comes to it later is met as if it were stepped: a trigger made over it, a body walking into it,
// and its own next move.
TEST_F(PhysicsTest, RestingMovedItemStillMeetsWhatComesLater) {
    GameObject& item = Box("Item", Vector3(0.0f), Vector3(1.0f), false);
    GameObject& avatar = Circle("Avatar", Vector3(-4.0f, 0.0f, 0.0f), 0.3f, false);
    avatar.AddComponent<Rigidbody>();
    Load();
    // This single move places the item at x = 1.5 to 2.5, and the 60 steps give it time to fall
    // asleep.
    item.transform().SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    Step(60);

    // The zone's near edge (x = 2) lies beyond where the item stops the avatar (x = 1.2).
    GameObject& zone = Box("Zone", Vector3(2.5f, 0.0f, 0.0f), Vector3(1.0f), true);
    auto& log = zone.AddComponent<TriggerJournal>();
    Step(30);
    EXPECT_EQ(log.Count("Enter:Item"), 1) << "a trigger made over the resting item";
    // Stays must keep coming in every step even though the item itself is at rest.
    EXPECT_EQ(log.Count("Stay:Item"), 30);

    avatar.AddComponent<Walker>(Vector3(5.0f, 0.0f, 0.0f));
    // Unhindered, 75 steps of 0.1 would carry the avatar from -4 to 3.5, well past the item.
    Step(75);
    EXPECT_NEAR(avatar.transform().position().x, 1.5f - 0.3f, 0.03f) << "stopped by the resting item";
    EXPECT_EQ(log.Count("Enter:Avatar"), 0);

    item.transform().SetPosition(Vector3(8.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(log.Count("Exit:Item"), 1);
    // With the item gone, about 21 steps of 0.1 take the avatar from 1.2 to roughly 3.3, through
    // the zone that it could not reach before.
    Step(20);
    EXPECT_GT(avatar.transform().position().x, 2.5f) << "the way is free once it is gone";
    EXPECT_EQ(log.Count("Enter:Avatar"), 1);
}

}  // namespace
}  // namespace soiree
