/*
 * Builds a live venue for a test and gives it helpers to drive it. SetUp creates the services,
 * binds them in the container, authors the house and both placements, and only then loads the
 * scene and runs one frame. From there the helpers work in three ways: they run frames, fire
 * signals on the bus, or move transforms, and the test reads the outcome from the components
 * themselves. Object names carry meaning, because markers are found again by their slash-separated
 * path, so renaming an authored object breaks the helpers that look it up.
 */
#pragma once
// A small venue built in code: a guest flow director with four queue places, a sofa and a pool
// table with one seat each and their triggers, the exit markers, and guests cloned from a template
// through the container. Tests fire the flow director's signals by hand and move guests onto
// triggers themselves (there is no navigation mesh: agents keep their destinations but stay put).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/box2d/box2d_physics_world.h"
#include "content/animator_graphs.h"
#include "content/installers.h"
#include "frame/camera_controller.h"
#include "frame/prefabs_container.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/physics.h"
#include "platform/progress_saver.h"
#include "platform/store.h"
#include "platform/text_hash.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "presentation/stickman_animation_controller.h"
#include "presentation/stickman_hand.h"
#include "presentation/stickman_head.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"
#include "venue/house_manager.h"
#include "venue/seat.h"
#include "venue/seat_garbage_stop.h"
#include "venue/seat_rotate_point.h"
#include "venue/seat_stickman_collider.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"
#include "venue/stickman_progress_bar.h"

namespace soiree::testing_support {

// gtest constructs a new fixture object for each test, so the scene, bus, container and level data
// below start afresh and nothing a test does to them reaches the next one.
class VenueFixture : public ::testing::Test {
protected:
    // Ms converts milliseconds with a literal 60, so a different frame length here would make it
    // run the wrong amount of game time.
    static constexpr float kFrame = 1.0f / 60.0f;
    // Places are named Place0 to Place3, which makes 0 to 3 the valid range for QueuePlace and
    // EnterQueue.
    static constexpr int kQueuePlaces = 4;
    static constexpr float kQueueSpacing = 1.4f;
    static constexpr Vector3 kSofaAt{0.0f, 0.0f, 5.0f};
    static constexpr Vector3 kPoolAt{10.0f, 0.0f, 5.0f};
    static constexpr Vector3 kExitAt{-12.0f, 0.0f, -5.0f};
    static constexpr Vector3 kFinalExitAt{-14.0f, 0.0f, -8.0f};
    // Lies well outside the authored venue, whose objects stay within about 15 units of the
    // origin, so a guest spawned here touches no trigger until a test moves it.
    static constexpr Vector3 kFarAway{40.0f, 0.0f, 40.0f};

    // Level data a test may change before SetUp builds the venue.
    float chealSeconds = 5.0f;
    // Copied into the house by AuthorHouse, so a change made after SetUp no longer reaches it. A
    // derived fixture can set it in its constructor.
    int32_t seatsForGarbage = 12;
    // Copied into both placements as they are authored.
    int32_t garbageDropChange = 10;
    // Becomes the value of the single generatorValue entry that SetUp writes.
    float drinkValue = 6.0f;

    // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still calls
    // TearDown.
    void SetUp() override {
        scene.AdoptSystem(CreateBox2dPhysicsWorld());
        scene.AddSystem<TweenSystem>();
        GameSceneInstaller::BinsSignals(bus);
        configs.generatorValue = {{drinkValue, 0}};
        graphs = LoadAnimatorGraphs(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(graphs.Ok()) << graphs.error;
        // Has to follow the graph loading, because GuestTemplate looks up the "guest" graph right
        // away and would throw if it were absent.
        prefabs.stickman = GuestTemplate();

        // The tutorial director stands in a scene that never loads: its flags keep their defaults
        // (the tutorial runs) and it never wakes.
        tutorial = &offstage.CreateObject("Tutorial").AddComponent<TutorialManager>();
        // The bindings come before scene.Load, which receives the container.
        container.BindInstance(bus);
        container.BindInstance<KeyValueStore>(PlayerStore());
        saver.emplace(PlayerStore());
        container.BindInstance(*saver);
        container.BindInstance(configs);
        container.BindInstance(prefabs);
        container.BindInstance(*tutorial);

        // Comes before the placements are handed over, since it sets the house pointer that the
        // collectors assignment dereferences.
        AuthorHouse();
        sofa = &AuthorPlacement("Sofa", kSofaAt, PlacementType::Sofa);
        pool = &AuthorPlacement("Pool", kPoolAt, PlacementType::Pool);
        house->collectors = {sofa, pool};
        // The keys are the decimal text of each placement's hashed path, and the paths must match
        // the names given to AuthorPlacement. They are written before the load so that they are in
        // the store when the components wake.
        for (const char* path : {"Sofa", "Pool"}) PlayerStore().SetInt(std::to_string(TextHash(path)), 1);
        // Load returns an error text, empty on success. The container is initialized after it, and
        // one frame runs so that a test starts from a venue already in motion.
        ASSERT_EQ(scene.Load(&container), "");
        container.Initialize();
        Frames(1);
    }
    // Runs while the scene and its components still exist, as the members are destroyed only after
    // TearDown.
    void TearDown() override { container.Dispose(); }

    // A count of zero runs nothing, which Ms can ask for: 8 ms is 0.48 of a frame and rounds to 0,
    // while 10 ms is 0.6 and rounds to 1.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) scene.RunFrame(kFrame);
    }
    // Runs whole frames for `ms` milliseconds of game time (rounded to frames).
    void Ms(int ms) { Frames(static_cast<int>(static_cast<float>(ms) / 1000.0f * 60.0f + 0.5f)); }
    // Runs frames until `done` holds; returns the milliseconds that took (at most `limitMs`).
    int MsUntil(const std::function<bool()>& done, int limitMs = 20000) {
        // The condition is tested before the first frame, so one that already holds returns 0.
        // Elapsed time is checked only between frames, so the last frame may run slightly past the
        // limit.
        const double start = scene.time().time;
        while (!done() && (scene.time().time - start) * 1000.0 < limitMs) scene.RunFrame(kFrame);
        // Asks the condition once more, so `done` should have no side effects. A timeout is
        // recorded as a failure, yet the caller still gets the elapsed time.
        EXPECT_TRUE(done()) << "never happened";
        // Rounds to the nearest millisecond: a wait of one frame, 16.67 ms, gives 17.
        return static_cast<int>((scene.time().time - start) * 1000.0 + 0.5);
    }

    // The guest comes from the container and not from plain object creation, so it is built the
    // way the bound services expect. The reference is good only until the guest is destroyed.
    Stickman& SpawnGuest(const Vector3& at = kFarAway) {
        GameObject& clone = container.Instantiate(scene, prefabs.stickman, at, math::Identity());
        return *clone.GetComponent<Stickman>();
    }
    // Puts a guest somewhere else; its collider follows at the next fixed step.
    void Place(Stickman& guest, const Vector3& at) {
        guest.transform().SetPosition(at);
        // The progress bar test counts fifty fixed steps to a second, or 20 ms each. Two frames
        // last 33 ms and so hold at least one step, while a single frame of 16.7 ms may hold none.
        Frames(2);
    }
    // This and the two accessors below dereference without a check, relying on GuestTemplate to
    // add the component.
    static NavAgent& Agent(Stickman& guest) { return *guest.gameObject().GetComponent<NavAgent>(); }
    static StickmanAnimationController& Animation(Stickman& guest) {
        return *guest.gameObject().GetComponent<StickmanAnimationController>();
    }
    static Animator& AnimatorOf(Stickman& guest) { return *guest.gameObject().GetComponent<Animator>(); }

    // AuthorPlacement gives a placement exactly one seat, so the front one is the seat.
    Seat& SofaSeat() { return *sofa->Seats().front(); }
    Seat& PoolSeat() { return *pool->Seats().front(); }
    // The path must exist, since the lookup result is dereferenced unchecked.
    Transform& Marker(const std::string& path) { return scene.FindByPath(path)->transform(); }
    Transform& QueuePlace(int index) { return Marker("House/Queue/Place" + std::to_string(index)); }

    // The flow director's orders, as it gives them.
    void SendToSeat(Stickman& guest, Seat& seat, Transform* goal = nullptr) {
        // Without a goal the guest heads for the seat's own transform. The fourth field tells the
        // receiver whether a separate goal was given.
        bus.Fire(StickmanGoSignal{goal ? goal : &seat.transform(), guest, seat, goal != nullptr, false});
    }
    void EnterQueue(Stickman& guest, int place) {
        // The signal takes a list of places and a list of guests; here each holds one entry,
        // pairing this guest with this place.
        bus.Fire(QueueStartSignal{
            {QueuePlace(place).gameObject().GetComponent<StickmanQueuePoint>()}, {guest}, false});
    }
    // Sends a guest to a seat and walks it onto the sit trigger; it sits once the signal comes.
    void SitDown(Stickman& guest, Seat& seat) {
        // The order goes out first, so the guest is already bound for this seat when it reaches
        // the trigger. For the sofa the trigger's path is Sofa/Seat1/Sit.
        SendToSeat(guest, seat);
        Place(guest, Marker(seat.gameObject().Path() + "/Sit").position());
    }
    // A drink standing on the placement's first free slot, as a delivery leaves it.
    Resource& PutDrink(Collector& placement) {
        for (const Ref<ResourcePosition>& slot : placement.ResStickPoses) {
            if (slot->IsFilled())
                continue;
            // Marking the slot as filled makes the next call pass over it and take the following
            // one.
            slot->Fill(true);
            Resource& drink = Resource::Create(container, scene, DrinkTemplate(), &slot->transform(),
                                               slot->transform().position(), false);
            // Both links are needed: the drink knows its slot, and the placement lists the drink
            // among those for guests.
            drink.ResourcePosition = slot;
            placement.ResourcesForStickmans.emplace_back(drink);
            return drink;
        }
        // A function returning a reference has nothing to return here, and gtest's ASSERT macros
        // need a void function, so the failure is recorded and the throw ends the test.
        ADD_FAILURE() << "no free slot";
        throw std::logic_error("no free slot");
    }

    // A template pairs a name with a function that furnishes a clone's root. Child objects are
    // created through root.scene(), so they land in the same scene as the clone.
    static Template DrinkTemplate() {
        return {"Drink", [](GameObject& root) {
                    Resource& drink = root.AddComponent<Resource>();
                    drink.resourceType = ResourceTypes::Glass;
                    drink.jija = root.scene().CreateObject("Liquid", &root.transform());
                }};
    }
    static Template GarbageTemplate() {
        return {"Garbage", [](GameObject& root) {
                    root.AddComponent<Collider>().isTrigger = true;
                    root.AddComponent<Resource>().resourceType = ResourceTypes::Garbage;
                }};
    }
    Template GuestTemplate() {
        // The lambda keeps its own copy of this entry and captures nothing else of the fixture.
        auto graph = graphs.graphs.at("guest");
        return {"Guest", [graph](GameObject& root) {
                    Scene& at = root.scene();
                    root.AddComponent<NavAgent>();
                    Collider& body = root.AddComponent<Collider>();
                    body.shape = ColliderShape::Circle;
                    body.radius = 0.3f;
                    body.isTrigger = true;
                    root.AddComponent<Animator>().SetGraph(graph);
                    root.AddComponent<StickmanAnimationController>();
                    Stickman& guest = root.AddComponent<Stickman>();
                    for (const char* name : {"Look1", "Look2"}) {
                        GameObject& look = at.CreateObject(name, &root.transform());
                        // Both looks start switched off, and nothing in the template turns one on.
                        look.SetActive(false);
                        GameObject& hand = at.CreateObject("Hand", &look.transform());
                        hand.transform().SetLocalPosition({0.25f, 0.75f, 0.05f});
                        hand.AddComponent<StickmanHand>();
                        at.CreateObject("Head", &look.transform()).AddComponent<StickmanHead>();
                        guest.stickViews.emplace_back(look);
                    }
                    GameObject& bar = at.CreateObject("Bar", &root.transform());
                    bar.AddComponent<RectTransform>();
                    StickmanProgressBar& progress = bar.AddComponent<StickmanProgressBar>();
                    Image& fill = bar.AddComponent<Image>();
                    // The bar shows progress through fillAmount, which goes with the Filled image
                    // type. The object is left active here and hides itself on waking.
                    fill.type = ImageType::Filled;
                    progress._image = fill;
                }};
    }

    // Members are destroyed in reverse order: the scenes with their components go first, then the
    // container, and the saver, configs and bus after it. Moving a scene above them would let
    // components outlive what they use.
    SignalBus bus;
    UpgradeConfigs configs;
    PrefabsContainer prefabs;
    AnimatorGraphsLoadResult graphs;
    std::optional<ProgressSaver> saver;
    Container container;
    Scene offstage{"Offstage"};
    Scene scene{"Venue"};
    TutorialManager* tutorial = nullptr;
    HouseManager* house = nullptr;
    Collector* sofa = nullptr;
    Collector* pool = nullptr;

private:
    static Collider& Trigger(GameObject& object, float radius) {
        Collider& trigger = object.AddComponent<Collider>();
        trigger.shape = ColliderShape::Circle;
        trigger.radius = radius;
        trigger.isTrigger = true;
        return trigger;
    }
    // The position is relative to the parent, and the name becomes the next part of the path that
    // Marker searches.
    GameObject& Child(GameObject& parent, const char* name, const Vector3& local) {
        GameObject& child = scene.CreateObject(name, &parent.transform());
        child.transform().SetLocalPosition(local);
        return child;
    }

    void AuthorHouse() {
        GameObject& root = scene.CreateObject("House");
        house = &root.AddComponent<HouseManager>();
        // Zero although four places are built below: tests put guests in the queue themselves
        // through EnterQueue.
        house->stickmanQueueCount = 0;
        house->seatsForGarbage = seatsForGarbage;
        house->moneyPrefab = {"Money", [](GameObject& money) {
                                  money.AddComponent<Resource>().resourceType = ResourceTypes::Money;
                              }};
        GameObject& queue = Child(root, "Queue", {0.0f, 0.0f, 0.0f});
        for (int index = 0; index < kQueuePlaces; ++index) {
            GameObject& place = Child(queue, ("Place" + std::to_string(index)).c_str(),
                                      {-8.0f, 0.0f, -1.2f - kQueueSpacing * static_cast<float>(index)});
            place.AddComponent<StickmanQueuePoint>();
            Trigger(place, 0.3f);
        }
        for (const char* pile : {"MoneyPile", "TutorialPile"}) {
            GameObject& slots = Child(root, pile, {6.0f, 0.0f, 2.0f});
            for (int index = 0; index < 8; ++index) {
                GameObject& slot =
                    Child(slots, ("Slot" + std::to_string(index)).c_str(), {0.4f * index, 0.0f, 0.0f});
                Child(slot, "Marker", {});
                // The pile's first letter picks the slot component: MoneyPile gets
                // ResourcePosition and TutorialPile gets ResourcePosition2, so renaming a pile can
                // change its slots' type.
                if (pile[0] == 'M') {
                    slot.AddComponent<ResourcePosition>();
                } else {
                    slot.AddComponent<ResourcePosition2>();
                }
            }
        }
        GameObject& exit = scene.CreateObject("ExitMarker");
        exit.transform().SetPosition(kExitAt);
        exit.AddComponent<StickmanExit>();
        Trigger(exit, 0.5f);
        // Unlike the exit marker, this one has no trigger, so a guest standing on it causes no
        // overlap.
        GameObject& finalExit = scene.CreateObject("FinalExit");
        finalExit.transform().SetPosition(kFinalExitAt);
        finalExit.AddComponent<StickmanExit4>();
    }

    // One placement with one seat (sit, garbage and facing markers) and three table slots; a pool
    // table's seat stands on the table top and its jump point sits at the table's left end.
    Collector& AuthorPlacement(const char* name, const Vector3& at, PlacementType type) {
        // Created without a parent, so the name alone is the placement's path.
        GameObject& root = scene.CreateObject(name);
        root.transform().SetPosition(at);
        Collector& placement = root.AddComponent<Collector>();
        placement.stickmanChealTime = chealSeconds;
        placement.garbageDropChange = garbageDropChange;
        placement.view = Child(root, "View", {});
        placement.openObject = Child(root, "Site", {});
        const bool onTable = type == PlacementType::Pool;
        // Added to the placement's position, the sofa seat stands at (0, 0, 6.1) and the pool seat
        // at (10, 0.87, 5.35).
        GameObject& seatObject = Child(root, "Seat1", {0.0f, onTable ? 0.87f : 0.0f, onTable ? 0.35f : 1.1f});
        Seat& seat = seatObject.AddComponent<Seat>();
        seat._placementType = type;
        seat.garbage = GarbageTemplate();
        GameObject& sit = Child(seatObject, "Sit", {});
        sit.AddComponent<SeatStickmanCollider>();
        Trigger(sit, 0.25f);
        // One unit from the sit trigger, while the wait trigger and a guest together reach 0.6, so
        // a guest on the seat does not also touch the waiting spot.
        GameObject& wait = Child(seatObject, "Wait", {0.0f, 0.0f, 1.0f});
        wait.AddComponent<SeatCollider2>();
        Trigger(wait, 0.3f);
        seat.stickWaitPos = wait.transform();
        Child(seatObject, "Facing", {0.0f, 0.0f, -1.5f}).AddComponent<SeatRotatePoint>();
        seat.garbagePos = Child(seatObject, "GarbagePos", {0.0f, 0.0f, 0.0f}).transform();
        if (onTable) {
            GameObject& jump = Child(root, "Jump", {-1.9f, 0.0f, 0.35f});
            JumpPoint& point = jump.AddComponent<JumpPoint>();
            // Relative to the placement this is (-1.0, 0.87, 0.35), level with the seat and in
            // line with it; the other point is (-2.8, 0, 0.35), on the floor beyond the table's
            // end.
            point._transform = Child(jump, "OnTable", {0.9f, 0.87f, 0.0f}).transform();
            point._transform2 = Child(jump, "OffTable", {-0.9f, 0.0f, 0.0f}).transform();
            Collider& volume = jump.AddComponent<Collider>();
            volume.size = {0.9f, 1.0f, 1.0f};
            volume.isTrigger = true;
            seat.jumpPoint = jump;
        }
        placement.seats = {seat};
        GameObject& table = Child(root, "Table", {});
        for (int index = 0; index < 3; ++index) {
            // Slots are numbered from 1 here, unlike the queue places and piles, and stand at x
            // -0.8, 0 and 0.8.
            GameObject& slot = Child(table, ("Slot" + std::to_string(index + 1)).c_str(),
                                     {-0.8f + 0.8f * static_cast<float>(index), 0.8f, 0.0f});
            Child(slot, "Marker", {});
            slot.AddComponent<ResourcePosition>();
        }
        return placement;
    }
};

}  // namespace soiree::testing_support
