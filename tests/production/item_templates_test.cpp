// The shipped item templates, cloned into the booted main scene as the game will clone them.
#include <gtest/gtest.h>

#include "frame/resource_manager.h"
#include "production/resource.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

// Looks templates up by name in the booted scene's own ResourceManager and clones them with the
// session's container, so a changed or renamed template in the scene shows up here.
class ItemTemplates : public testing_support::MainSceneFixture {
protected:
    const Template& Named(const std::string& name) {
        for (const Template& prefab : Find<ResourceManager>("Resources").Resources()) {
            if (prefab.name == name)
                return prefab;
        }
        // ADD_FAILURE records the failure without leaving the function, so a reference must still
        // be returned; the static empty template outlives the call.
        ADD_FAILURE() << "no template " << name;
        static const Template none;
        return none;
    }
    Resource& Create(const std::string& name) {
        return Resource::Create(session->container(), scene(), Named(name), nullptr, {0.0f, 0.0f, 3.0f},
                                true);
    }
};

TEST_F(ItemTemplates, EachItemHasItsKindAndItsParts) {
    // The position in the list matters as well as the name, because bars take the first element
    // without looking it up.
    EXPECT_EQ(Find<ResourceManager>("Resources").Resources().front().name, "Drink") << "bars clone element 0";
    struct Case {
        const char* name;
        ResourceTypes type;
    };
    for (const Case& c : {Case{"Drink", ResourceTypes::Glass}, Case{"Money", ResourceTypes::Money},
                          Case{"Garbage", ResourceTypes::Garbage}}) {
        EXPECT_EQ(Create(c.name).ResourceType(), c.type) << c.name;
    }
    Resource& drink = Create("Drink");
    // Stops the test here if the liquid is not wired up, since the lines below dereference it.
    ASSERT_TRUE(drink.jija);
    EXPECT_EQ(drink.jija->name(), "Liquid");
    drink.Jija();
    EXPECT_FALSE(drink.jija->activeSelf());
}

TEST_F(ItemTemplates, GarbageLiesAsOneOfSeveralLooksAndBecomesABagWhenPickedUp) {
    Resource& garbage = Create("Garbage");
    // The look is drawn during the first frame, so neither RandomInt nor the shown variant is
    // checked before it.
    Frames(1);
    ASSERT_GE(garbage.Variants.size(), 3u);
    int shown = 0;
    for (const Ref<GameObject>& look : garbage.Variants) shown += look->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // RandomInt is the index of the drawn look. It may be 0, the bag itself, so the test does not
    // expect the look to change on pick-up.
    EXPECT_TRUE(garbage.Variants[static_cast<size_t>(garbage.RandomInt)]->activeSelf());
    garbage.RespawnType();
    EXPECT_TRUE(garbage.Variants[0]->activeSelf());
    EXPECT_EQ(garbage.Variants[0]->name(), "Bag");
    EXPECT_NE(garbage.gameObject().GetComponent<Collider>(), nullptr) << "carriers pick garbage up by touch";
}

}  // namespace
}  // namespace soiree
