// Scene paths of clones: clones of one template share a name, and "Name[N]" tells them apart, both
// as FindByPath reads a path and as AddressPath writes one.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene.h"

namespace soiree {
namespace {

// Every test starts from the same layout, with three root clones named Guest and three clones
// named Pizza under Counter. Counter and Shelf exist before the load and the clones are made after
// it, so clone 0 is the first sibling of its name.
class ScenePaths : public testing::Test {
protected:
    void SetUp() override {
        GameObject& counter = scene.CreateObject("Counter");
        scene.CreateObject("Shelf", &counter.transform());
        ASSERT_EQ(scene.Load(nullptr), "");
        for (int i = 0; i < 3; ++i) {
            guests[i] = &scene.Instantiate(Template{"Guest", nullptr}, Vector3(0), math::Identity());
            // The parent is looked up by path on each pass and used without a check, so Counter
            // has to exist before this loop.
            pizzas[i] = &scene.Instantiate(Template{"Pizza", nullptr}, Vector3(0), math::Identity(),
                                           &scene.FindByPath("Counter")->transform());
        }
        // Only the last guest gets a child, so a path through a plain "Guest" cannot succeed on
        // the first root it tries.
        scene.CreateObject("Hand", &guests[2]->transform());
    }

    Scene scene{"Main"};
    GameObject* guests[3] = {};
    GameObject* pizzas[3] = {};
};

TEST_F(ScenePaths, AnIndexAfterANameCountsTheSiblingsOfThatNameFromZero) {
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // Shelf was created under Counter before the pizzas, yet "Counter/Pizza" is pizza 0, because
    // an index counts only siblings of that name. An index past the last sibling, or one that is
    // not a plain number, finds nothing. The 20-digit index exceeds 64 bits and must not wrap
    // round to a valid one.
    const Case cases[] = {
        {"Guest", guests[0]},
        {"Guest[0]", guests[0]},
        {"Guest[2]", guests[2]},
        {"Counter/Pizza", pizzas[0]},
        {"Counter/Pizza[1]", pizzas[1]},
        {"Counter[0]/Pizza[2]", pizzas[2]},
        {"Guest[3]", nullptr},
        {"Counter/Pizza[3]", nullptr},
        {"Counter/Shelf[1]", nullptr},
        {"Guest[x]", nullptr},
        {"Guest[]", nullptr},
        {"Guest[-1]", nullptr},
        {"Counter/Pizza[99999999999999999999]", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(scene.FindByPath(c.path), c.expected) << c.path;
    EXPECT_EQ(scene.FindByPath("Guest[2]/Hand"), &guests[2]->transform().GetChild(0).gameObject());
    EXPECT_EQ(scene.FindByPath("Guest/Hand"), scene.FindByPath("Guest[2]/Hand"))
        << "a plain root name tries each root of that name in turn";
}

TEST_F(ScenePaths, AnAddressPathLeadsBackToItsObjectAndFollowsTheSiblingsAlive) {
    EXPECT_EQ(guests[0]->AddressPath(), "Guest");
    EXPECT_EQ(pizzas[1]->AddressPath(), "Counter/Pizza[1]");
    EXPECT_EQ(guests[2]->transform().GetChild(0).gameObject().AddressPath(), "Guest[2]/Hand");
    for (GameObject* clone : {guests[0], guests[1], guests[2], pizzas[0], pizzas[1], pizzas[2]})
        EXPECT_EQ(scene.FindByPath(clone->AddressPath()), clone) << clone->AddressPath();
    EXPECT_EQ(pizzas[2]->Path(), "Counter/Pizza") << "the plain path stays the names alone";

    // Indices are positions among the living siblings, not fixed ids. Once guest 0 is gone and a
    // frame has run, guest 2 moves from "Guest[2]" to "Guest[1]", so a stored address path can
    // later lead to another clone.
    scene.Destroy(*guests[0]);
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(guests[1]->AddressPath(), "Guest");
    EXPECT_EQ(guests[2]->AddressPath(), "Guest[1]");
    EXPECT_EQ(scene.FindByPath("Guest[1]"), guests[2]);
}

}  // namespace
}  // namespace soiree
