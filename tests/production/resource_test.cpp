/*
 * Checks the timing and looks of items cloned from templates built in code, in a small scene that
 * is stepped frame by frame. Each test clones an item through Resource::Create, advances the scene
 * with Run so that delayed toggles, turns and first-frame draws can happen, and then reads the
 * item's state. The delays are bracketed: one check falls shortly before a change is due and one
 * shortly after. The last test needs no items and drives a ResourcePosition slot directly.
 */
#include "production/resource.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/tween.h"
#include "platform/ui.h"
#include "production/resource_position.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A loaded scene with tweens and a container, and item templates built in code.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.AddSystem<TweenSystem>();
        ASSERT_EQ(scene.Load(&container), "");
    }
    // Runs whole frames until the time is covered, rounding up: 0.12 s takes 8 frames, about 0.133
    // s. The small tolerance keeps rounding in the float sum from adding a frame when the time is
    // an exact multiple, so Run(kFrame) is one frame and Run(0.45f) is 27.
    void Run(float seconds) {
        for (float done = 0.0f; done < seconds - 1e-4f; done += kFrame) scene.RunFrame(kFrame);
    }
    static Template Item(ResourceTypes type, int variants = 0, bool withImage = false) {
        // The builder captures its settings by value because it runs later, when the template is
        // cloned, after the parameters of Item are gone.
        return {"Item", [type, variants, withImage](GameObject& root) {
                    root.AddComponent<Collider>().isTrigger = true;
                    Resource& resource = root.AddComponent<Resource>();
                    resource.resourceType = type;
                    for (int index = 0; index < variants; ++index) {
                        GameObject& look =
                            root.scene().CreateObject("Look" + std::to_string(index), &root.transform());
                        look.SetActive(index == 0);  // authored with the picked-up look showing
                        resource.Variants.emplace_back(look);
                    }
                    // Only the badge carries an Image, so GarbageOffImage has either exactly one
                    // to find or none.
                    if (withImage)
                        root.scene().CreateObject("Badge", &root.transform()).AddComponent<Image>();
                }};
    }
    Resource& Create(const Template& prefab, bool collectable) {
        return Resource::Create(container, scene, prefab, nullptr, {1.0f, 0.0f, 2.0f}, collectable);
    }

    // Declared before the scene so that it is destroyed after it: the loaded scene was given a
    // pointer to this container.
    Container container;
    Scene scene{"Items"};
};

TEST_F(ResourceTest, AnItemTakesItsCollectableFlagOnlyAfterHalfASecond) {
    Resource& drink = Create(Item(ResourceTypes::Glass), false);
    EXPECT_EQ(drink.transform().position(), Vector3(1.0f, 0.0f, 2.0f));
    // 27 frames, 0.45 s, stay short of the half second; the 6 frames that follow bring the total
    // to 0.55 s, just past it.
    Run(0.45f);
    EXPECT_TRUE(drink.IsCollectable()) << "the default holds until the toggle completes";
    Run(0.1f);
    EXPECT_FALSE(drink.IsCollectable());

    // Calls are neither cancelled nor merged: the one that completes last decides.
    drink.ToggleCollectable(false);
    // The first call is due at 0.5 s and the second, made at 0.2 s, at 0.7 s. The checks at 0.6 s
    // and 0.8 s fall on either side of the second one.
    Run(0.2f);
    drink.ToggleCollectable(true);
    Run(0.4f);
    EXPECT_FALSE(drink.IsCollectable()) << "the first call has completed, the second not yet";
    Run(0.2f);
    EXPECT_TRUE(drink.IsCollectable());
}

TEST_F(ResourceTest, ABanknoteTurnsAcrossWithinATenthOfASecondAndADrinkDoesNot) {
    Resource& money = Create(Item(ResourceTypes::Money), false);
    Resource& drink = Create(Item(ResourceTypes::Glass), false);
    // Runs 8 frames, about 0.133 s, so the tenth of a second is over even though time moves in
    // whole frames.
    Run(0.12f);
    EXPECT_NEAR(money.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(drink.transform().localEulerAngles().y, 0.0f, 1e-6f);
}

TEST_F(ResourceTest, TheColliderToggleWaitsATenthOfASecondAndAGoneItemIsLeftAlone) {
    Resource& garbage = Create(Item(ResourceTypes::Garbage, 1), true);
    Collider& collider = *garbage.gameObject().GetComponent<Collider>();
    garbage.ToggleCollider(false);
    // 3 frames, 0.05 s, are too early; the next 5 bring the total to about 0.133 s, past the
    // delay.
    Run(0.05f);
    EXPECT_TRUE(collider.enabled());
    Run(0.07f);
    EXPECT_FALSE(collider.enabled());

    Resource& doomed = Create(Item(ResourceTypes::Glass), true);
    // A Ref tests false once its object is destroyed, so the item's end can be checked without
    // touching the dangling reference doomed.
    const Ref<Resource> watched = doomed;
    // Both toggles are still waiting when the item is destroyed. The 0.7 s run below outlasts the
    // longer delay of half a second, so each comes due without its item.
    doomed.ToggleCollider(false);
    doomed.ToggleCollectable(false);
    scene.Destroy(doomed.gameObject());
    // The pending toggles find their item gone and do nothing (the sanitizer build checks no freed
    // memory is touched).
    Run(0.7f);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(collider.enabled()) << "the other item is untouched";
}

TEST_F(ResourceTest, GarbageShowsOneDrawnLookOnTheFloorAndLookZeroOncePickedUp) {
    // With a single variant the draw can only give 0, so the floor look and the picked-up look are
    // the same object and must stay shown throughout.
    Resource& single = Create(Item(ResourceTypes::Garbage, 1), true);
    Run(kFrame);
    EXPECT_TRUE(single.Variants[0]->activeSelf());
    single.RespawnType();
    EXPECT_TRUE(single.Variants[0]->activeSelf());

    // Returns every shown index instead of the first, so a second look left on by mistake fails
    // the comparison too.
    auto shownLooks = [](const Resource& item) {
        std::vector<int> shown;
        for (size_t index = 0; index < item.Variants.size(); ++index) {
            if (item.Variants[index]->activeSelf())
                shown.push_back(static_cast<int>(index));
        }
        return shown;
    };
    std::set<int> drawn;
    // Enough copies to make it very likely that each index turns up: with even, independent draws
    // a given look is missed with probability 0.75^24, about 0.001.
    for (int copy = 0; copy < 24; ++copy) {
        Resource& many = Create(Item(ResourceTypes::Garbage, 4), true);
        Run(kFrame);
        EXPECT_EQ(shownLooks(many), std::vector<int>{many.RandomInt}) << "exactly the drawn look shows";
        drawn.insert(many.RandomInt);
        many.RespawnType();
        EXPECT_EQ(shownLooks(many), std::vector<int>{0});
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3})) << "draws cover [0, 4) and never 4";
}

TEST_F(ResourceTest, GarbageOffImageHidesTheFirstImageAndLeavesAnItemWithoutOne) {
    // Without an Image the call must change nothing, neither hiding the item nor its look.
    Resource& plain = Create(Item(ResourceTypes::Garbage, 1), true);
    plain.GarbageOffImage();
    EXPECT_TRUE(plain.gameObject().activeSelf());
    EXPECT_TRUE(plain.Variants[0]->activeSelf());

    Resource& badged = Create(Item(ResourceTypes::Garbage, 1, true), true);
    badged.GarbageOffImage();
    EXPECT_FALSE(badged.transform().Find("Badge")->gameObject().activeSelf());
    EXPECT_TRUE(badged.gameObject().activeSelf());
}

TEST_F(ResourceTest, JijaHidesTheDrinksContents) {
    const Template drinkWithLiquid{"Drink", [](GameObject& root) {
                                       Resource& resource = root.AddComponent<Resource>();
                                       resource.resourceType = ResourceTypes::Glass;
                                       resource.jija = root.scene().CreateObject("Liquid", &root.transform());
                                   }};
    // The liquid is created inside the builder, so jija refers to this clone's own child.
    Resource& drink = Create(drinkWithLiquid, false);
    drink.Jija();
    EXPECT_FALSE(drink.jija->activeSelf());
}

TEST(ResourcePosition, ASlotHidesItsMarkerOnWakeAndFillSetsItsState) {
    Scene scene("Slots");
    GameObject& slot = scene.CreateObject("Slot");
    GameObject& marker = scene.CreateObject("Marker", &slot.transform());
    ResourcePosition& position = slot.AddComponent<ResourcePosition>();
    // Loading wakes the slot, which hides its marker; the checks below therefore come after it.
    ASSERT_EQ(scene.Load(nullptr), "");
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(position.IsFilled());
    // Each value is given twice to show that Fill sets the state. A toggle would fail at the
    // second true, and a counter would still be filled after the first false.
    const bool steps[][2] = {{true, true}, {true, true}, {false, false}, {false, false}};
    for (const auto& [fill, expected] : steps) {
        position.Fill(fill);
        EXPECT_EQ(position.IsFilled(), expected);
    }
}

}  // namespace
}  // namespace soiree
