// The garbage tutorial's clean step as the game starts it: a guest leaves garbage at its seat after
// the first-run tutorial has ended, and the tutorial camera shows it with the controls locked.
#include <gtest/gtest.h>

#include "platform/cameras.h"
#include "tutorial/tutorial_manager.h"
#include "venue/flow_fixture.h"

namespace soiree {
namespace {

class GarbageCleanStepTest : public testing_support::FlowFixture {
protected:
    // Inside Sofa1's delivery volume.
    static constexpr Vector3 kAtSofa1{-2.0f, 0.0f, 6.2f};

    TutorialManager& director() { return Find<TutorialManager>("Tutorial"); }
};

TEST_F(GarbageCleanStepTest, TheFirstGarbageASeatDropsIsShownWithTheControlsLockedForFourSeconds) {
    StartWith({Built("MainRoom/Sofa1"), Built("MainRoom/Bar1")});
    house().seatsForGarbage = 0;
    collector("MainRoom/Sofa1").garbageDropChange = 2;  // every other guest leaves garbage
    GameObject* garbage = nullptr;
    for (int round = 0; round < 6 && garbage == nullptr; ++round) {
        Teleport(kInTheDoorway);
        Seconds(3.0f);  // three guests let in
        FillAtBar1(3);
        Teleport(kAtSofa1);
        for (int frame = 0; frame < 60 * 12 && garbage == nullptr; ++frame) {
            Frames(1);
            for (const Ref<Seat>& seat : collector("MainRoom/Sofa1").Seats())
                if (seat->Garbage() != nullptr)
                    garbage = seat->Garbage();
        }
    }
    ASSERT_NE(garbage, nullptr) << "a guest left garbage";
    EXPECT_FALSE(director().IsTutorialGarbage());
    EXPECT_TRUE(director().IsTutorialGarbagePartTwo()) << "the trash step comes with the first pick-up";
    EXPECT_TRUE(Shown("UI/Canvas/Blocker"));
    const VirtualCamera& tour = Find<VirtualCamera>("Cameras/Tutorial");
    EXPECT_TRUE(Shown("Cameras/Tutorial"));
    EXPECT_EQ(tour.follow.Get(), &garbage->transform());
    EXPECT_TRUE(Shown("Tutorial/Arrow"));
    EXPECT_FLOAT_EQ(Object("Tutorial/Arrow").transform().position().x, garbage->transform().position().x);
    EXPECT_FLOAT_EQ(Object("Tutorial/Arrow").transform().position().z, garbage->transform().position().z);
    EXPECT_EQ(Find<TextLabel>("Tutorial/Arrow/Hint").text(), "Clean it");
    EXPECT_FALSE(Shown("Tutorial/Arrow/Hint")) << "past the tutorial the label stays hidden";

    Seconds(4.1f);
    EXPECT_FALSE(Shown("UI/Canvas/Blocker"));
    EXPECT_FALSE(Shown("Cameras/Tutorial"));
    EXPECT_FALSE(Shown("Tutorial/Arrow"));
}

}  // namespace
}  // namespace soiree
