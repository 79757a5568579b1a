// The entrance and the exit in the booted main scene: admissions by the avatar and by a doorman,
// the door step of the tutorial, the leaf closing behind the last guest, and the money a leaving
// guest lays out at the exit.
#include "venue/door.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log.h"
#include "player/player_animation_controller.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "venue/doorman.h"
#include "venue/flow_fixture.h"

namespace soiree {
namespace {

using testing_support::FlowFixture;

constexpr const char* kSofa1 = "MainRoom/Sofa1";

// A doorman as the entrance sees him.
class FakeDoorman : public Doorman {
public:
    bool hired = true;
    bool IsUnlocked() const override { return hired; }
};

class DoorTest : public FlowFixture {
protected:
    Door& entrance() { return Find<Door>("House/Entrance"); }
    int LetInSounds() { return Find<AudioSource>("House/Entrance/LetInSound").playCount(); }
    // The leaf's swing about its hinge, degrees in (-180, 180].
    float Leaf(const char* door) {
        const float z = Object((std::string(door) + "/Hinge/Leaf").c_str()).transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // Fixed steps until the director has sent `count` guests in all.
    int StepsUntilSent(size_t count) {
        return StepsUntil([&] { return sent.size() >= count; }, 400);
    }

    FakeDoorman& PostDoorman() {
        GameObject& object = scene().CreateObject("FakeDoorman");
        Collider& body = object.AddComponent<Collider>();
        body.shape = ColliderShape::Circle;
        body.radius = 0.3f;
        FakeDoorman& doorman = object.AddComponent<FakeDoorman>();
        entrance().DvoreckiController = doorman;
        entrance().DvoreckiColider = body;
        object.transform().SetPosition(kInTheDoorway + Vector3(0.5f, 0.0f, -4.0f));
        Steps(1);
        object.transform().SetPosition(kInTheDoorway +
                                       Vector3(0.5f, 0.0f, 0.0f));  // a moved collider meets the door
        return doorman;
    }
};

TEST_F(DoorTest, TheAvatarLetsOneGuestInEvery46StaysAndTheThirdStartsTheDoorTutorialOnce) {
    StartWith({Built(kSofa1)});
    Frames(20);
    LogCapture log;
    int doorSteps = 0;
    bus().Subscribe<DoorTutorialSignal>([&](const DoorTutorialSignal&) { doorSteps += 1; });
    Teleport(kInTheDoorway);
    EXPECT_LE(StepsUntilSent(1), 47);
    EXPECT_EQ(StepsUntilSent(2), 46);
    EXPECT_FALSE(log.Contains(LogLevel::Debug, "StartTutorIE"));
    EXPECT_EQ(StepsUntilSent(3), 46);
    EXPECT_EQ(log.Count(LogLevel::Debug, "StartTutorIE"), 1);
    EXPECT_EQ(LetInSounds(), 3);
    Steps(45);
    EXPECT_EQ(doorSteps, 0) << "a second after the third guest";
    Steps(10);
    EXPECT_EQ(doorSteps, 1);

    // Every seat is taken now: standing on admits nobody and the count stays at 0.
    Steps(200);
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(entrance().Timer(), 0);
    EXPECT_TRUE(entrance().IsDoorClosed());
    EXPECT_EQ(log.Count(LogLevel::Debug, "StartTutorIE"), 1);
    EXPECT_EQ(LetInSounds(), 3) << "nobody let in, no sound";
}

TEST_F(DoorTest, WithNoFreeSeatTheAvatarStandingInTheDoorwayOnlyWaves) {
    StartWith({});
    Frames(20);
    Teleport(kInTheDoorway);
    Steps(100);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(entrance().Timer(), 0);
    EXPECT_FALSE(entrance().IsPlayerStayInTrig);
    auto& animation = Find<PlayerAnimationController>("Player");
    EXPECT_TRUE(animation.isWave);
    Teleport(kInTheOpen);
    Steps(3);
    EXPECT_FALSE(animation.isWave);
}

TEST_F(DoorTest, AHiredDoormanLetsOneGuestInEvery26StaysAndTheAvatarNoLonger) {
    StartWith({Built(kSofa1)});
    Frames(20);
    FakeDoorman& doorman = PostDoorman();
    Teleport(kInTheDoorway);
    EXPECT_LE(StepsUntilSent(1), 27);
    EXPECT_EQ(StepsUntilSent(2), 26);
    EXPECT_EQ(LetInSounds(), 0) << "the doorman works quietly";

    doorman.hired = false;  // his stays no longer count; the avatar's do again
    EXPECT_LE(StepsUntilSent(3), 46);
    EXPECT_EQ(LetInSounds(), 1);
}

TEST_F(DoorTest, TheLeafStaysOpenWhileTheGuestPassesAndClosesOneAndAHalfSecondsAfterItLeaves) {
    StartWith({Built(kSofa1)});
    Frames(20);
    EXPECT_NEAR(Leaf("House/Entrance"), 0.0f, 0.01f);
    house().QueueGo();
    Stickman* guest = sent.at(0).Stickman.Get();
    ASSERT_TRUE(guest->isDoorStickman);
    StepsUntil([&] { return std::abs(Leaf("House/Entrance") + 130.0f) < 0.5f; }, 500);
    StepsUntil([&] { return !guest->isDoorStickman; }, 500);  // the door clears it as the guest leaves
    Steps(74);
    EXPECT_NEAR(Leaf("House/Entrance"), -130.0f, 0.5f) << "1.48 s after";
    Steps(2 + 25);
    EXPECT_NEAR(Leaf("House/Entrance"), 0.0f, 0.5f) << "closed over the next 0.5 s";
}

TEST_F(DoorTest, AServedGuestPaysAtTheExitAndIsRemovedAtTheEndOfItsWalkLeavingNoBrokenReference) {
    StartWith({Built(kSofa1)});
    Frames(20);
    house().QueueGo();
    Ref<Stickman> guest = sent.at(0).Stickman;
    StepsUntil([&] { return guest->IsSeat(); }, 1500);
    Collector& sofa = collector(kSofa1);
    Ref<ResourcePosition> slot = sofa.ResStickPoses.front();
    slot->Fill(true);
    Resource& drink = Resource::Create(session->container(), scene(), Named("Drink"), &slot->transform(),
                                       slot->transform().position(), false);
    drink.ResourcePosition = slot;
    sofa.ResourcesForStickmans.emplace_back(drink);
    EXPECT_EQ(guest->Money(), 0);

    StepsUntil([&] { return !house().Resources().empty(); }, 2000);
    EXPECT_EQ(guest->Money(), 6) << "the drink value at level 0";
    EXPECT_EQ(house().Resources().size(), 3u) << "paid at the exit door";
    StepsUntil([&] { return !guest; }, 2000);  // the removal volume at the end of the street

    // The director's last-sent guest and the door's flag were the removed guest's.
    house().QueueGo();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].Stickman->isDoorStickman);
    StepsUntil([&] { return !sent[1].Stickman->isDoorStickman; }, 500);  // and the door lets it through
}

}  // namespace
}  // namespace soiree
