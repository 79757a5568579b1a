/*
 * Pins down the order of component hooks, the fixed-step loop, object ids, searches and transform
 * placement of a Scene. The tests author objects, call Load to wake them where hooks or ids
 * matter, and then advance time with RunFrame. Recorder components append each hook to a journal
 * owned by the test, which is compared with the expected order and often cleared between phases so
 * that only the latest step shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records every hook it receives into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal.push_back(_label + ":" + hook); }
    // Held by reference, so the journal must outlive the component. The tests declare it before
    // the scene, which means it is destroyed after the scene and a hook that runs during teardown
    // still has somewhere to write.
    std::vector<std::string>& _journal;
    std::string _label;
};

// Drops lines containing the fragment anywhere, label included, and keeps the order of the rest.
// The tests use it to leave out FixedUpdate: a frame of 1/60 s is shorter than the 1/50 s fixed
// step, so whether a step falls into a particular frame depends on the time accumulated so far.
std::vector<std::string> Without(const std::vector<std::string>& journal, const std::string& fragment) {
    std::vector<std::string> kept;
    for (const auto& line : journal) {
        if (line.find(fragment) == std::string::npos)
            kept.push_back(line);
    }
    return kept;
}

TEST(SceneLifecycle, AuthoredObjectsWakeAtLoadAndStartBeforeTheirFirstUpdate) {
    std::vector<std::string> journal;
    Scene scene("Test");
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is authored";
    ASSERT_EQ(scene.Load(nullptr), "");
    // Load itself runs Awake and OnEnable; Start waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    journal.clear();
    scene.RunFrame(kFrame);
    EXPECT_EQ(Without(journal, "Fixed"), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(SceneLifecycle, ObjectAuthoredInactiveWakesOnlyWhenFirstShown) {
    std::vector<std::string> journal;
    Scene scene("Test");
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Recorder>(journal, "h");
    hidden.SetActive(false);
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.RunFrame(kFrame);
    EXPECT_TRUE(journal.empty());

    hidden.SetActive(true);
    // The hooks run inside SetActive, with no frame in between, so the object is awake when the
    // call returns.
    EXPECT_EQ(journal, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
    journal.clear();
    hidden.SetActive(false);
    hidden.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:OnDisable", "h:OnEnable"})) << "Awake runs once";
    journal.clear();
    scene.RunFrame(kFrame);
    // The earlier hide and show happened before any frame ran on the shown object, so Start is
    // still owed and comes ahead of Update.
    EXPECT_EQ(Without(journal, "Fixed").front(), "h:Start");
}

TEST(SceneLifecycle, DisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
    std::vector<std::string> journal;
    Scene scene("Test");
    auto& recorder = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    recorder.SetEnabled(false);
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.RunFrame(kFrame);
    // Awake depends on the object being active, not on the component being enabled, so it is the
    // single hook seen here.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake"}));
    recorder.SetEnabled(true);
    scene.RunFrame(kFrame);
    // The journal was not cleared, so the Awake from loading heads the list; its single entry also
    // shows that enabling does not wake the component again.
    EXPECT_EQ(Without(journal, "Fixed"),
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(SceneLifecycle, DeactivatingAParentDisablesTheSubtreeButNotAlreadyHiddenChildren) {
    std::vector<std::string> journal;
    Scene scene("Test");
    GameObject& parent = scene.CreateObject("P");
    GameObject& shown = scene.CreateObject("Shown", &parent.transform());
    GameObject& hidden = scene.CreateObject("Hidden", &parent.transform());
    shown.AddComponent<Recorder>(journal, "s");
    hidden.AddComponent<Recorder>(journal, "h");
    hidden.SetActive(false);
    ASSERT_EQ(scene.Load(nullptr), "");
    journal.clear();
    parent.SetActive(false);
    // The hidden child never woke or enabled, so it has nothing to disable and must stay silent
    // when its parent goes inactive.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:OnDisable"}));
    EXPECT_FALSE(shown.activeInHierarchy());
    // activeSelf keeps the object's own setting while activeInHierarchy also takes in its parents,
    // which lets the child come back by itself when the parent is shown again.
    EXPECT_TRUE(shown.activeSelf());
}

TEST(SceneLifecycle, CloneIsInjectedThenWokenAtOnceThenStartsNextFrame) {
    std::vector<std::string> journal;
    Scene scene("Test");
    ASSERT_EQ(scene.Load(nullptr), "");
    // The builder adds its component before it writes "built", so the expected order proves that
    // components wake only after the whole builder has returned, not as they are added.
    Template prefab{"Guest", [&journal](GameObject& root) {
                        root.AddComponent<Recorder>(journal, "clone");
                        journal.push_back("built");
                    }};
    GameObject& clone = scene.Instantiate(prefab, Vector3(1, 2, 3), math::Identity());
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "clone:Awake", "clone:OnEnable"}));
    // The placement passed to Instantiate goes to the clone's root.
    EXPECT_EQ(clone.transform().position(), Vector3(1, 2, 3));
    journal.clear();
    scene.RunFrame(kFrame);
    EXPECT_EQ(Without(journal, "Fixed").front(), "clone:Start");
}

TEST(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadNull) {
    std::vector<std::string> journal;
    Scene scene("Test");
    GameObject& doomed = scene.CreateObject("Doomed");
    GameObject& child = scene.CreateObject("Child", &doomed.transform());
    doomed.AddComponent<Recorder>(journal, "d");
    auto& childRecorder = child.AddComponent<Recorder>(journal, "c");
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.RunFrame(kFrame);
    // Refs are taken while both objects live. Unlike the plain references above, they can still be
    // tested after the destruction, when they read as null.
    Ref<GameObject> objectRef(doomed);
    Ref<Recorder> childRef(childRecorder);

    journal.clear();
    scene.Destroy(doomed);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    scene.RunFrame(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    // The doomed objects still take part in the frame, so its ordinary hooks come first in the
    // journal and only the last four entries belong to the destruction. The subtraction needs at
    // least four entries.
    const std::vector<std::string> tail(journal.end() - 4, journal.end());
    // The whole subtree is disabled before any of it is destroyed, parent ahead of child in both
    // rounds, so an OnDestroy hook runs when its relatives are already disabled.
    EXPECT_EQ(tail, (std::vector<std::string>{"d:OnDisable", "c:OnDisable", "d:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(scene.FindByPath("Doomed"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneLifecycle, DestroyedComponentLeavesItsObjectInPlace) {
    std::vector<std::string> journal;
    Scene scene("Test");
    GameObject& object = scene.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    ASSERT_EQ(scene.Load(nullptr), "");
    Ref<Recorder> ref(recorder);
    // This overload takes a component, so the object around it must stay findable and merely lose
    // the component.
    scene.Destroy(recorder);
    scene.RunFrame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindByPath("A"), &object);
}

TEST(SceneLifecycle, ObjectShownDuringUpdateStartsNextFrame) {
    std::vector<std::string> journal;
    struct Shower : Component {
        GameObject* target = nullptr;
        void Update() override {
            if (target)
                target->SetActive(true);
            // Clearing the target makes this a one-time action, so the second frame shows the
            // woken object's hooks without another SetActive call.
            target = nullptr;
        }
    };
    Scene scene("Test");
    GameObject& later = scene.CreateObject("Later");
    later.AddComponent<Recorder>(journal, "l");
    later.SetActive(false);
    scene.CreateObject("Shower").AddComponent<Shower>().target = &later;
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.RunFrame(kFrame);
    // SetActive wakes the object in the middle of the Update pass, yet neither Update nor
    // LateUpdate of that frame reaches it. This keeps Start ahead of the first Update even for
    // objects shown midway.
    EXPECT_EQ(journal, (std::vector<std::string>{"l:Awake", "l:OnEnable"}))
        << "no Update in the frame it was shown";
    journal.clear();
    scene.RunFrame(kFrame);
    EXPECT_EQ(Without(journal, "Fixed"), (std::vector<std::string>{"l:Start", "l:Update", "l:LateUpdate"}));
}

TEST(SceneLoop, FiftyFixedStepsPerSecondOfScaledTimeAndNoneAtTimeScaleZero) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Scene scene("Test");
    auto& counter = scene.CreateObject("A").AddComponent<Counter>();
    ASSERT_EQ(scene.Load(nullptr), "");
    for (int i = 0; i < 60; ++i) scene.RunFrame(kFrame);
    // 60 frames of 1/60 s make one second and 50 steps. The count is compared exactly, so the
    // accumulated time must not lose or gain a step through float rounding.
    EXPECT_EQ(counter.fixed, 50);
    scene.SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) scene.RunFrame(kFrame);
    EXPECT_EQ(counter.fixed, 50);
    scene.SetTimeScale(2.0f);
    for (int i = 0; i < 30; ++i) scene.RunFrame(kFrame);
    // At double speed, 30 frames cover one second of scaled time and add 50 steps to the 50 from
    // before; the paused second in between adds none.
    EXPECT_EQ(counter.fixed, 100);
}

TEST(SceneLoop, LongFrameIsCutSoItRunsABoundedNumberOfFixedSteps) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Scene scene("Test");
    auto& counter = scene.CreateObject("A").AddComponent<Counter>();
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.RunFrame(5.0f);
    // Uncut, 5 s at 50 steps per second would mean 250 steps. The bound is the number of steps in
    // the longest permitted frame, and the extra one covers the fraction lost in the cast to int.
    EXPECT_LE(counter.fixed, static_cast<int>(kMaximumDeltaTime * kFixedStepsPerSecond) + 1);
}

TEST(SceneIds, AuthoredIdsFollowThePathAndCloneIdsAreFresh) {
    // Builds the same hierarchy in both scenes, so equal ids must come from equal scene names and
    // paths and not from shared objects.
    auto build = [](Scene& scene) {
        GameObject& house = scene.CreateObject("House");
        scene.CreateObject("Entrance", &house.transform());
        scene.CreateObject("Exit", &house.transform());
    };
    Scene first("Main");
    build(first);
    ASSERT_EQ(first.Load(nullptr), "");
    Scene second("Main");
    build(second);
    ASSERT_EQ(second.Load(nullptr), "");
    const int32_t entrance = first.FindByPath("House/Entrance")->GetInstanceID();
    EXPECT_EQ(entrance, second.FindByPath("House/Entrance")->GetInstanceID());
    EXPECT_NE(entrance, first.FindByPath("House/Exit")->GetInstanceID());

    // A template without a builder gives a bare object. Both clones share name and place, so their
    // ids cannot be derived from the path as authored ones are.
    GameObject& clone = first.Instantiate(Template{"Guest", nullptr}, Vector3(0), math::Identity());
    GameObject& clone2 = first.Instantiate(Template{"Guest", nullptr}, Vector3(0), math::Identity());
    EXPECT_NE(clone.GetInstanceID(), clone2.GetInstanceID());
    for (GameObject* authored : {first.FindByPath("House"), first.FindByPath("House/Entrance")}) {
        EXPECT_NE(clone.GetInstanceID(), authored->GetInstanceID());
    }
    EXPECT_EQ(first.FindByPath("House")->InstanceKey(),
              std::to_string(first.FindByPath("House")->GetInstanceID()));
}

TEST(SceneIds, DuplicateSiblingPathIsALoadErrorNamingIt) {
    Scene scene("Main");
    GameObject& room = scene.CreateObject("MainRoom");
    scene.CreateObject("Sofa1", &room.transform());
    scene.CreateObject("Sofa1", &room.transform());
    // The error is returned as text, and its path starts at the root object; the scene name
    // appears separately in front.
    EXPECT_EQ(scene.Load(nullptr), "scene Main: duplicate object path \"MainRoom/Sofa1\"");
}

TEST(SceneFind, ByTypeSeesActiveObjectsUnlessAskedAndSearchesFollowHierarchyOrder) {
    struct Marker : Component {
        explicit Marker(int id) : id(id) {}
        int id;
    };
    Scene scene("Test");
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A", &root.transform());
    GameObject& a1 = scene.CreateObject("A1", &a.transform());
    GameObject& b = scene.CreateObject("B", &root.transform());
    // Markers are added in the order 3, 2, 1, the reverse of the hierarchy order, so a search that
    // followed creation order would fail the checks below.
    b.AddComponent<Marker>(3);
    a1.AddComponent<Marker>(2);
    a.AddComponent<Marker>(1);
    GameObject& hidden = scene.CreateObject("Hidden", &root.transform());
    hidden.AddComponent<Marker>(4);
    hidden.SetActive(false);
    ASSERT_EQ(scene.Load(nullptr), "");

    std::vector<int> ids;
    for (Marker* m : root.GetComponentsInChildren<Marker>()) ids.push_back(m->id);
    // The walk goes depth first: A, then its child A1, then A's sibling B. The inactive object is
    // passed over unless the argument asks for it.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    ids.clear();
    for (Marker* m : root.GetComponentsInChildren<Marker>(true)) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);
    // A1 has its own marker, so the search upwards begins with the object itself and does not
    // reach the marker on A.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 4u);
    EXPECT_EQ(scene.FindByPath("Root/A/A1"), &a1);
    EXPECT_EQ(scene.FindByPath("Root/A/Missing"), nullptr);
}

TEST(SceneTransform, WorldAndLocalPlacementThroughAParent) {
    Scene scene("Test");
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent.transform());
    parent.transform().SetPosition(Vector3(10, 0, 0));
    parent.transform().SetEulerAngles(Vector3(0, 90, 0));
    child.transform().SetLocalPosition(Vector3(0, 0, 1));
    const Vector3 world = child.transform().position();
    // The child sits one unit along its parent's +z. Turned by 90 degrees about y, that unit
    // points along +x, giving 10 + 1 = 11 for x and 0 for z.
    EXPECT_NEAR(world.x, 11.0f, 1e-5f) << "a positive turn about y turns +z towards +x";
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform().forward().x, 1.0f, 1e-5f);

    // By default SetParent rewrites the local values to keep the world placement, so the position
    // of 11 and the turn of 90 degrees become the child's own.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5f) << "world placement stays";
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3f);

    child.transform().LookAt(Vector3(11, 0, 5));
    // From (11, 0, 0) the target (11, 0, 5) lies straight along +z, so forward has to swing back
    // from +x.
    EXPECT_NEAR(child.transform().forward().z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace soiree
