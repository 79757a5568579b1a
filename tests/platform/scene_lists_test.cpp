// The scene's lists by type, its per-hook lists and the cached world placement of transforms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace soiree {
namespace {

// Sixty frames make one second, and such a frame is shorter than a fixed step; the hook test below
// passes kFixedDeltaTime where it needs exactly one step.
constexpr float kFrame = 1.0f / 60.0f;

// Carries a number so that a test can state the contents and order of a list as plain integers.
class Tagged : public Component {
public:
    explicit Tagged(int id) : id(id) {}
    int id;
};
// A subclass and a second base reached only by a cross cast.
class Touchable {
public:
    // Virtual members make the interface polymorphic, which a dynamic cast from an unrelated base
    // requires.
    virtual ~Touchable() = default;
    virtual int TouchId() const = 0;
};
// Touchable is the second base, so a pointer to it usually differs from the component's own
// address. A list that reinterpreted the component pointer instead of casting it would call
// through the wrong address.
class TouchableTagged : public Tagged, public Touchable {
public:
    explicit TouchableTagged(int id) : Tagged(id) {}
    int TouchId() const override { return id; }
};

template <class T>
std::vector<int> Ids(std::span<T* const> components) {
    // T is deduced from the span's element type, and deduction performs no conversions, so the
    // argument must already be a span of constant pointers.
    std::vector<int> ids;
    for (const T* component : components) ids.push_back(component->id);
    return ids;
}

TEST(SceneLists, ActiveFollowsEnableDisableAndDestroyInCreationOrder) {
    Scene scene("Test");
    GameObject& parent = scene.CreateObject("Parent");
    Tagged& first = scene.CreateObject("First", &parent.transform()).AddComponent<Tagged>(1);
    Tagged& second = scene.CreateObject("Second").AddComponent<Tagged>(2);
    GameObject& third = scene.CreateObject("Third");
    third.AddComponent<Tagged>(3);
    scene.CreateObject("Hidden").AddComponent<Tagged>(4).gameObject().SetActive(false);
    EXPECT_TRUE(scene.Active<Tagged>().empty()) << "nothing is enabled before the scene loads";
    ASSERT_EQ(scene.Load(nullptr), "");
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{1, 2, 3}));

    first.SetEnabled(false);
    parent.SetActive(false);
    // The first component is now held back twice, by its own flag and by its inactive parent.
    // Lifting only one of the two must not bring it back.
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{2, 3}));
    parent.SetActive(true);
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{2, 3})) << "still disabled itself";
    first.SetEnabled(true);
    // Re-enabling puts it ahead of 2 and 3 again; appending it to the end would give 2, 3, 1.
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{1, 2, 3})) << "back in its creation place";

    scene.FindByPath("Hidden")->SetActive(true);
    scene.Destroy(second);
    scene.Destroy(third);
    // The hidden object joins at once, while the two marked for destruction remain listed and
    // usable until the frame ends.
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{1, 2, 3, 4}))
        << "destruction waits for the frame's end";
    scene.RunFrame(kFrame);
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{1, 4}));
    // After the frame, the destroyed components have left both lists; the references second and
    // third must not be used from here on.
    EXPECT_EQ(Ids(scene.Existing<Tagged>()), (std::vector<int>{1, 4}));
}

TEST(SceneLists, ExistingHoldsInactiveAndDisabledComponentsUntilDestroyed) {
    Scene scene("Test");
    scene.CreateObject("Hidden").AddComponent<Tagged>(1).gameObject().SetActive(false);
    scene.CreateObject("Shown").AddComponent<Tagged>(2).SetEnabled(false);
    ASSERT_EQ(scene.Load(nullptr), "");
    // Objects created after Load wake as their components are added, so this one is active without
    // a frame having run.
    GameObject& late = scene.CreateObject("Late");
    late.AddComponent<Tagged>(3);
    EXPECT_EQ(Ids(scene.Existing<Tagged>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{3}));
    scene.Destroy(late);
    scene.RunFrame(kFrame);
    // Existing drops a component on destruction alone, so 1 and 2 stay although neither was ever
    // active.
    EXPECT_EQ(Ids(scene.Existing<Tagged>()), (std::vector<int>{1, 2}));
}

TEST(SceneLists, BaseAndInterfaceListsHoldEveryComponentThatCastsToThem) {
    Scene scene("Test");
    scene.CreateObject("A").AddComponent<Tagged>(1);
    TouchableTagged& touchable = scene.CreateObject("B").AddComponent<TouchableTagged>(2);
    ASSERT_EQ(scene.Load(nullptr), "");
    // Asked for in turn while components come and go: each new list must reach components of
    // types whose list memberships were already learnt.
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{1, 2}));
    scene.CreateObject("C").AddComponent<TouchableTagged>(3);
    // The first request for this interface comes after B and C exist, so the new list has to be
    // filled from components already in the scene.
    const std::span<Touchable* const> touchables = scene.Active<Touchable>();
    ASSERT_EQ(touchables.size(), 2u);
    EXPECT_EQ(touchables[0], static_cast<Touchable*>(&touchable)) << "the pointer is the cast one";
    scene.CreateObject("D").AddComponent<TouchableTagged>(4);
    std::vector<int> touchIds;
    // The list is requested again because a span's length is fixed when it is taken, and the
    // earlier one would not show the component added since.
    for (const Touchable* each : scene.Active<Touchable>()) touchIds.push_back(each->TouchId());
    EXPECT_EQ(touchIds, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Ids(scene.Active<Tagged>()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(scene.Active<TouchableTagged>()), (std::vector<int>{2, 3, 4}));
    // All four components derive from Component, so the most general list counts each of them
    // once, including those with two bases.
    EXPECT_EQ(scene.Active<Component>().size(), 4u);
}

// Counts its frame hooks; the subclass declares none of its own and must still get them.
class Stepper : public Component {
public:
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;
};
// Its hooks are found only by looking at what the class inherits; a check for overrides declared
// in the class itself would miss them.
class InheritedStepper : public Stepper {};

TEST(SceneLists, FrameHooksReachClassesThatInheritThemAndSkipDestroyedOnes) {
    Scene scene("Test");
    Stepper& own = scene.CreateObject("Own").AddComponent<Stepper>();
    InheritedStepper& inherited = scene.CreateObject("Inherited").AddComponent<InheritedStepper>();
    scene.CreateObject("Plain").AddComponent<Tagged>(1);
    ASSERT_EQ(scene.Load(nullptr), "");
    // A frame exactly one fixed step long gives each hook a single call, which a 1/60 s frame
    // would not guarantee for FixedUpdate.
    scene.RunFrame(kFixedDeltaTime);
    for (const Stepper* stepper : {&own, static_cast<Stepper*>(&inherited)}) {
        EXPECT_EQ(stepper->fixedUpdates, 1);
        EXPECT_EQ(stepper->updates, 1);
        EXPECT_EQ(stepper->lateUpdates, 1);
    }
    Stepper& added = scene.CreateObject("Added").AddComponent<Stepper>();
    // The object is destroyed at the end of the next frame, so own is not read again below.
    scene.Destroy(own);
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    EXPECT_EQ(added.updates, 2);
    // One update from the first frame and two from the later ones make 3, while the stepper added
    // after the first frame has 2.
    EXPECT_EQ(inherited.updates, 3);
}

// The interface sits at another offset in this class than in TouchableTagged.
class PaddedTouchable : public Component, public Touchable {
public:
    int TouchId() const override { return 7; }
    // Gives the class a different layout from TouchableTagged, so an interface offset learnt for
    // one class would produce a wrong pointer for the other.
    double padding[3] = {};
};

TEST(SceneLists, GetComponentCastsAsDynamicCastWouldForEveryClassAndAskedType) {
    // The scene is never loaded, so these lookups also have to work on objects that are still
    // being authored.
    Scene scene("Test");
    GameObject& object = scene.CreateObject("Object");
    Tagged& plain = object.AddComponent<Tagged>(1);
    TouchableTagged& tagged = object.AddComponent<TouchableTagged>(2);
    PaddedTouchable& padded = object.AddComponent<PaddedTouchable>();
    // Asked twice: the first answer is learnt, the second read from what was learnt.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Two components here are of type Tagged, one of them through a subclass; the one added
        // first is returned.
        EXPECT_EQ(object.GetComponent<Tagged>(), &plain);
        EXPECT_EQ(object.GetComponent<TouchableTagged>(), &tagged);
        // The plain Tagged comes first on the object but does not implement the interface, so the
        // search must go on to the next component.
        EXPECT_EQ(object.GetComponent<Touchable>(), static_cast<Touchable*>(&tagged));
        EXPECT_EQ(object.GetComponent<PaddedTouchable>(), &padded);
        const std::vector<Touchable*> touchables = object.GetComponents<Touchable>();
        ASSERT_EQ(touchables.size(), 2u);
        EXPECT_EQ(touchables[1], static_cast<Touchable*>(&padded));
        EXPECT_EQ(touchables[1]->TouchId(), 7);
        EXPECT_EQ(object.GetComponents<Tagged>().size(), 2u);
        // The second pass repeats the miss as well, so an answer remembered for this type must not
        // turn into a match.
        EXPECT_EQ(object.GetComponent<Stepper>(), nullptr) << "a class nothing here derives from";
    }
}

// The world matrix composed afresh from the local values up the chain.
Matrix4 ComposedWorld(const Transform& transform) {
    // Read from right to left, a point is scaled, then turned, then moved. Another order would let
    // the scale stretch the translation or act along the wrong axes.
    const Matrix4 local = glm::translate(Matrix4(1.0f), transform.localPosition()) *
                          glm::mat4_cast(transform.localRotation()) *
                          glm::scale(Matrix4(1.0f), transform.localScale());
    // The parent's matrix stands on the left because local values are expressed in the parent's
    // space. The recursion ends at a transform without a parent and uses no world values, which
    // makes the result independent of what the transforms cache.
    return transform.parent() ? ComposedWorld(*transform.parent()) * local : local;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-4f) << what << " axis " << axis;
}

// Systems reached by their own class, by a base and by a second base; a type with no system yet
// is found once one is added, and the first system of a type stays the one found.
class BaseSystem : public SceneSystem {};
// The number tells two systems of the same class apart, and the interface gives a second route by
// which a lookup can reach them.
class LayeredSystem : public BaseSystem, public Touchable {
public:
    explicit LayeredSystem(int id) : id(id) {}
    int TouchId() const override { return id; }
    int id;
};

TEST(SceneLists, GetSystemFindsSystemsAddedLaterAndKeepsTheFirstOfAType) {
    Scene scene("Test");
    // These lookups must fail before the system is added, to check that a remembered miss does not
    // hide it later.
    EXPECT_EQ(scene.GetSystem<LayeredSystem>(), nullptr);
    EXPECT_EQ(scene.GetSystem<Touchable>(), nullptr);
    LayeredSystem& first = scene.AddSystem<LayeredSystem>(1);
    EXPECT_EQ(scene.GetSystem<LayeredSystem>(), &first) << "a miss is not remembered";
    EXPECT_EQ(scene.GetSystem<BaseSystem>(), &first);
    scene.AddSystem<LayeredSystem>(2);
    EXPECT_EQ(scene.GetSystem<LayeredSystem>(), &first);
    EXPECT_EQ(scene.GetSystem<Touchable>()->TouchId(), 1);

    Scene other("Other");
    LayeredSystem& own = other.AddSystem<LayeredSystem>(3);
    EXPECT_EQ(other.GetSystem<LayeredSystem>(), &own) << "each scene finds its own";
    // The lookup in the other scene ran in between, so anything remembered per type must not carry
    // one scene's system over to another.
    EXPECT_EQ(scene.GetSystem<LayeredSystem>(), &first);
}

TEST(SceneTransform, WorldValuesFollowEveryChangeOfTheChain) {
    // One change to the chain together with the label printed if it fails. The change receives all
    // four transforms and uses those it needs.
    struct Case {
        const char* change;
        std::function<void(Transform& grandparent, Transform& parent, Transform& child, Transform& other)>
            apply;
    };
    const std::vector<Case> cases = {
        {"grandparent moves",
         [](Transform& g, Transform&, Transform&, Transform&) {
             // Moving the grandparent from (1, 0, 1) to here takes the child from about (2.87, 1,
             // 2.23) to (6.87, 1, -0.77), although neither the parent nor the child is touched.
             g.SetPosition({5, 0, -2});
         }},
        {"grandparent turns",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.SetEulerAngles({0, 90, 0});
         }},
        {"grandparent scales",
         [](Transform& g, Transform&, Transform&, Transform&) {
             // The y factor differs from x and z, so swapped axes would show in the scale check.
             g.SetLocalScale({2, 3, 2});
         }},
        {"parent moves",
         [](Transform&, Transform& p, Transform&, Transform&) {
             p.SetLocalPosition({0, 4, 1});
         }},
        {"parent goes under another root keeping its locals",
         [](Transform&, Transform& p, Transform&, Transform& o) { p.SetParent(&o, false); }},
        {"parent goes to the scene root keeping its locals",
         [](Transform&, Transform& p, Transform&, Transform&) { p.SetParent(nullptr, false); }},
        {"child moves to another root, then that root moves",
         [](Transform&, Transform&, Transform& c, Transform& o) {
             c.SetParent(&o, false);
             // This move comes after the child has changed parents, so it reaches the child only
             // if the child now follows its new root.
             o.SetPosition({-3, 0, 7});
         }},
        {"new root moves after the parent joined it",
         [](Transform&, Transform& p, Transform&, Transform& o) {
             // Without the second argument the world placement is kept, so this step rewrites the
             // parent's local values; the turn of the new root afterwards is what moves the child.
             p.SetParent(&o);
             o.SetEulerAngles({0, -45, 0});
         }},
    };
    for (const Case& each : cases) {
        // Each case gets its own scene, so every change starts from the same placement and cannot
        // build on the one before.
        Scene scene("Test");
        Transform& grandparent = scene.CreateObject("Grandparent").transform();
        Transform& parent = scene.CreateObject("Parent", &grandparent).transform();
        Transform& child = scene.CreateObject("Child", &parent).transform();
        Transform& other = scene.CreateObject("Other").transform();
        grandparent.SetPosition({1, 0, 1});
        grandparent.SetEulerAngles({0, 30, 0});
        parent.SetLocalPosition({0, 0, 2});
        other.SetPosition({10, 0, 0});
        other.SetLocalScale({0.5f, 0.5f, 0.5f});
        child.SetLocalPosition({1, 1, 0});
        // Read first so every world value is cached before the change.
        (void)child.position();
        (void)child.rotation();
        (void)child.lossyScale();
        const uint64_t versionBefore = child.version();

        each.apply(grandparent, parent, child, other);

        // Composed from local values after the change, so a world value left over from before
        // cannot slip into the expectation.
        const Matrix4 expected = ComposedWorld(child);
        EXPECT_NE(child.version(), versionBefore) << each.change;
        // Matrix columns are indexed first, so column 3 holds the translation and columns 0 to 2
        // the turned and scaled axes.
        ExpectNear(child.position(), Vector3(expected[3]), each.change);
        // The z axis still carries the scale, so it is normalised before being compared with a
        // direction.
        ExpectNear(child.forward(), glm::normalize(Vector3(expected[2])), each.change);
        ExpectNear(child.lossyScale(),
                   Vector3(glm::length(Vector3(expected[0])), glm::length(Vector3(expected[1])),
                           glm::length(Vector3(expected[2]))),
                   each.change);
        // The fourth component of 1 makes this a point, so the translation applies; a 0 would
        // transform it as a direction.
        ExpectNear(child.TransformPoint({0, 0, 1}), Vector3(expected * Vector4(0, 0, 1, 1)), each.change);
    }
}

TEST(SceneTransform, VersionStaysWhenNothingInTheChainChanges) {
    Scene scene("Test");
    Transform& parent = scene.CreateObject("Parent").transform();
    Transform& child = scene.CreateObject("Child", &parent).transform();
    Transform& sibling = scene.CreateObject("Sibling", &parent).transform();
    const uint64_t version = child.version();
    sibling.SetPosition({3, 0, 0});
    // Activity is no part of the placement, so hiding the object must leave its version alone,
    // just like moving a sibling.
    child.gameObject().SetActive(false);
    (void)child.position();
    EXPECT_EQ(child.version(), version);
    parent.SetLocalScale({2, 2, 2});
    // The version changes although only the parent was written to, so code that compares versions
    // also notices changes further up the chain.
    EXPECT_NE(child.version(), version);
}

}  // namespace
}  // namespace soiree
