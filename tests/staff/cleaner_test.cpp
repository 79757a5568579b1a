// The cleaners in the booted scene: which seat a cleaner claims and when it heads for the dump
// instead, its round from a dirty seat to its zone under the dump, and its answer to garbage taken
// by someone else. Garbage is laid on the seats by hand; no guest drops it here.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/prefabs_container.h"
#include "frame/resource_manager.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/navigation.h"
#include "player/garbage.h"
#include "player/garbage_bag.h"
#include "production/resource.h"
#include "staff/cleaner.h"
#include "staff/garbage_collider.h"
#include "staff/staff_fixture.h"
#include "venue/collector.h"
#include "venue/seat.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

using testing_support::KeyOf;

constexpr const char* kCleaner1 = "Staff/Cleaner1";
constexpr const char* kCleaner2 = "Staff/Cleaner2";

// Sofa1 and Sofa2 built (three seats each), Sofa3 not; the cleaners hired as a test asks.
class CleanerTest : public testing_support::StaffTest {
protected:
    void StartHired(bool second) {
        Start({{"OfficerType4", 1},
               {"Officer2Type4", second ? 1 : 0},
               {KeyOf(kCleaner1), 1},
               {KeyOf(kCleaner2), second ? 1 : 0},
               {KeyOf("MainRoom/Sofa1"), 1},
               {KeyOf("MainRoom/Sofa2"), 1}});
        session->signalBus().Subscribe<StickmanGoSignal>(
            [this](const StickmanGoSignal& go) { sent.push_back(go); });
    }
    OfficerType4& Cleaner(const char* path = kCleaner1) { return Find<OfficerType4>(path); }
    NavAgent& Agent(const char* path = kCleaner1) { return Find<NavAgent>(path); }
    Seat& SeatOf(const char* placement, size_t index) {
        return *Find<Collector>(placement).Seats().at(index);
    }
    // Lays garbage on `seat` and waits until it has settled.
    Resource& Litter(Seat& seat) {
        seat.DropGarbage();
        Seconds(0.25f);
        EXPECT_TRUE(seat.IsGarbage);
        return *seat.Garbage()->GetComponent<Resource>();
    }
    // A piece of garbage lying on the floor, as the avatar finds it.
    Resource* FloorGarbage(const Vector3& at) {
        for (const Template& prefab : Find<ResourceManager>("Resources").Resources()) {
            if (prefab.name == "Garbage")
                return &Resource::Create(session->container(), scene(), prefab, nullptr, at, true);
        }
        return nullptr;
    }
    Vector3 At(const char* path) { return scene().FindByPath(path)->transform().position(); }
    static bool SameSpot(const Vector3& a, const Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z) < 0.3f;
    }

    std::vector<StickmanGoSignal> sent;
};

TEST_F(CleanerTest, ACleanerClaimsAnUnclaimedDirtySeatOfABuiltPlacementOrHeadsForItsApproachPoint) {
    StartHired(true);
    Litter(SeatOf("MainRoom/Sofa3", 0));  // not built
    Cleaner(kCleaner1).OnCollectorChoose();
    Cleaner(kCleaner2).OnCollectorChoose();
    EXPECT_EQ(Cleaner(kCleaner1).GetSeat(), nullptr);
    EXPECT_TRUE(SameSpot(Agent(kCleaner1).destination(), At("MainRoom/Dump/ApproachPoint1")));
    EXPECT_TRUE(SameSpot(Agent(kCleaner2).destination(), At("MainRoom/Dump/ApproachPoint2")))
        << "the second cleaner uses the second approach point";

    // Both find the two dirty seats by their own polls.
    Seat& dirty1 = SeatOf("MainRoom/Sofa1", 1);
    Seat& dirty2 = SeatOf("MainRoom/Sofa2", 2);
    dirty1.DropGarbage();
    dirty2.DropGarbage();
    FramesUntil(
        [&] { return Cleaner(kCleaner1).GetSeat() != nullptr && Cleaner(kCleaner2).GetSeat() != nullptr; },
        60 * 3);
    Seat* first = Cleaner(kCleaner1).GetSeat();
    Seat* second = Cleaner(kCleaner2).GetSeat();
    ASSERT_TRUE(first == &dirty1 || first == &dirty2);
    ASSERT_TRUE(second == &dirty1 || second == &dirty2);
    EXPECT_NE(first, second) << "a claimed seat is not chosen again";
    EXPECT_TRUE(dirty1.IsFilledByCleaner);
    EXPECT_TRUE(dirty2.IsFilledByCleaner);
    EXPECT_EQ(Cleaner(kCleaner1).targetRes.Get(), first->Garbage()->GetComponent<Resource>());
    EXPECT_TRUE(SameSpot(Agent(kCleaner1).destination(), first->transform().position()));
}

// A cleaner hired in an earlier game stands still at the start: neither its poll nor its start
// routine looks for work before its start wait of 1.5 to 2 s is over.
TEST_F(CleanerTest, AHiredCleanerFirstLooksForWorkWhenItsStartWaitIsOver) {
    StartHired(false);
    Seat& seat = SeatOf("MainRoom/Sofa1", 0);
    Litter(seat);
    FramesUntil([&] { return Cleaner().GetSeat() != nullptr; }, 60 * 3);
    EXPECT_EQ(Cleaner().GetSeat(), &seat);
    const double claimedAt = scene().time().time;
    EXPECT_GE(claimedAt, OfficerType4::kStartDelayMinMs / 1000.0);
    EXPECT_LE(claimedAt, OfficerType4::kStartDelayMaxMs / 1000.0 + 2.0 / 60.0);
}

// Its start routine choosing after a poll had already sent it off, say: the claim it held is given
// back first, so the seat is still a candidate and its garbage is not left to nobody.
TEST_F(CleanerTest, AChoiceMadeWhileHoldingAClaimGivesTheClaimBack) {
    StartHired(false);
    Seat& seat = SeatOf("MainRoom/Sofa1", 1);
    Litter(seat);
    Cleaner().OnCollectorChoose();
    ASSERT_EQ(Cleaner().GetSeat(), &seat);
    Cleaner().OnCollectorChoose();
    EXPECT_EQ(Cleaner().GetSeat(), &seat);
    EXPECT_TRUE(seat.IsFilledByCleaner);
    EXPECT_TRUE(SameSpot(Agent().destination(), seat.transform().position())) << "not off to the dump";
    FramesUntil([&] { return !seat.IsGarbage; }, 60 * 10);
}

TEST_F(CleanerTest, EverySeatIsChosenSometimesWhileNoneIsClaimed) {
    StartHired(false);
    std::vector<Seat*> dirty{&SeatOf("MainRoom/Sofa1", 0), &SeatOf("MainRoom/Sofa1", 2),
                             &SeatOf("MainRoom/Sofa2", 1)};
    for (Seat* seat : dirty) Litter(*seat);
    std::vector<int> chosen(dirty.size(), 0);
    for (int draw = 0; draw < 60; ++draw) {
        Cleaner().OnCollectorChoose();
        for (size_t i = 0; i < dirty.size(); ++i) {
            chosen[i] += Cleaner().GetSeat() == dirty[i] ? 1 : 0;
            dirty[i]->IsFilledByCleaner = false;
        }
    }
    for (size_t i = 0; i < dirty.size(); ++i) EXPECT_GT(chosen[i], 0) << "seat " << i;
}

// With dropTime 20 at the dump: the cleaner bags the garbage, the seat's guest is sent on, and the
// 20th stay in its zone throws the stack away.
TEST_F(CleanerTest, ACleanerBagsASeatsGarbageSendsItsGuestOnAndUnloadsOnTheDropTimesStayInItsZone) {
    StartHired(false);
    Find<Garbage>("MainRoom/Dump").dropTime = 20.0f;
    Seat& seat = SeatOf("MainRoom/Sofa1", 0);
    GameObject& clone =
        session->container().Instantiate(scene(), session->container().Resolve<PrefabsContainer>().Stickman(),
                                         seat.StickWaitPos()->position(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Stickman& guest = *clone.GetComponent<Stickman>();
    seat.On2ndQueue(guest);
    Ref<Resource> piece = Litter(seat);
    sent.clear();

    FramesUntil([&] { return Cleaner().ResourceCount() == 1; }, 60 * 10);
    EXPECT_FALSE(seat.IsGarbage);
    EXPECT_FALSE(seat.IsFilledByCleaner);
    ASSERT_EQ(sent.size(), 1u) << "the guest waiting by the garbage is sent on";
    EXPECT_EQ(sent[0].Seat.Get(), &seat);
    EXPECT_EQ(sent[0].Stickman.Get(), &guest);
    ASSERT_EQ(Cleaner().BagCount(), 1);
    EXPECT_EQ(Cleaner().GarbageBags()[0]->FilledCounter, 1);
    EXPECT_EQ(piece->transform().parent(), &scene().FindByPath("Staff/Cleaner1/BagSlots/Slot1")->transform())
        << "the piece rides in the bag on its back";
    EXPECT_TRUE(SameSpot(Agent().destination(), At("MainRoom/Dump/ApproachPoint1")))
        << "no other seat needs cleaning";
    Frames(1);
    EXPECT_TRUE(Cleaner().IsGarbage());

    GarbageCollider& zone = Find<GarbageCollider>("MainRoom/Dump/CleanerZone1");
    GameObject& bar = *scene().FindByPath("Staff/Cleaner1/Bars/Bar");
    while (!Cleaner().OnGarbage) Steps(1);
    EXPECT_TRUE(Cleaner().TrashingBool);
    EXPECT_EQ(zone.Timer(), 1) << "the first stay comes with the entry";
    Steps(18);
    EXPECT_EQ(zone.Timer(), 19);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(Find<OfficerType4ProgressBar>("Staff/Cleaner1/Bars/Bar").Fill(), 18.0f / 20.0f);
    EXPECT_EQ(Cleaner().ResourceCount(), 1);
    Steps(1);
    EXPECT_EQ(Cleaner().ResourceCount(), 0) << "the 20th stay unloads";
    EXPECT_EQ(Cleaner().BagCount(), 0);
    EXPECT_EQ(zone.Timer(), 0);
    EXPECT_FALSE(Cleaner().TrashingBool) << "free to choose again at once";
    EXPECT_FALSE(bar.activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(piece) << "the piece hopped into the dump and is gone";

    Litter(SeatOf("MainRoom/Sofa2", 0));
    FramesUntil([&] { return Cleaner().GetSeat() != nullptr; }, OfficerType4::kPollFrames + 2);
}

TEST_F(CleanerTest, WithItsBagsFullACleanerGoesToTheDumpThoughDirtySeatsRemain) {
    StartHired(false);
    session->container().Resolve<UpgradeConfigs>().SetOfficerGarbageStackLevel(1);  // two bags
    Find<Garbage>("MainRoom/Dump").dropTime = 100000.0f;                            // keeps what it brings
    std::vector<Seat*> dirty;
    for (const char* sofa : {"MainRoom/Sofa1", "MainRoom/Sofa2"})
        for (size_t i = 0; i < 3; ++i) dirty.push_back(&SeatOf(sofa, i));
    for (Seat* seat : dirty) Litter(*seat);
    FramesUntil([&] { return Cleaner().ResourceCount() == 6; }, 60 * 40);
    ASSERT_EQ(Cleaner().BagCount(), 2);
    EXPECT_EQ(Cleaner().GarbageBags()[1]->FilledCounter, 3);

    Seat& seventh = SeatOf("MainRoom/Sofa1", 0);
    Litter(seventh);
    Cleaner().OnCollectorChoose();
    EXPECT_TRUE(SameSpot(Agent().destination(), At("MainRoom/Dump/ApproachPoint1")));
    EXPECT_FALSE(seventh.IsFilledByCleaner) << "a full cleaner claims nothing";
}

TEST_F(CleanerTest, GarbageTakenBySomeoneElseMakesTheCleanerChooseAgainAndOtherPiecesOnItsWayStayPut) {
    StartHired(false);
    Seat& seat = SeatOf("MainRoom/Sofa2", 0);
    Resource& piece = Litter(seat);
    Cleaner().OnCollectorChoose();
    ASSERT_EQ(Cleaner().GetSeat(), &seat);

    Resource* stray = FloorGarbage(Cleaner().transform().position());
    ASSERT_NE(stray, nullptr);
    Seconds(0.6f);  // collectable by now
    ASSERT_TRUE(stray->IsCollectable());
    Cleaner().OnTriggerEnter(*stray->gameObject().GetComponent<Collider>());
    EXPECT_EQ(Cleaner().ResourceCount(), 0) << "only the claimed piece is picked up";

    // The avatar bags the claimed piece once the cleaner has left its zone under the dump.
    Seconds(1.0f);
    ASSERT_FALSE(Cleaner().OnGarbage);
    ASSERT_EQ(Cleaner().GetSeat(), &seat);
    session->signalBus().Fire(ClearGarbageOnSeatSignal{Ref<GameObject>(piece.gameObject())});
    EXPECT_FALSE(seat.IsFilledByCleaner);
    Frames(1);
    EXPECT_EQ(Cleaner().GetSeat(), nullptr) << "it forgets the seat on the next frame";
    EXPECT_TRUE(SameSpot(Agent().destination(), At("MainRoom/Dump/ApproachPoint1")));
}

TEST_F(CleanerTest, AnIdleCleanerInItsZoneShowsNoBarAndLeavesAtTheNextPollThatFindsWork) {
    StartHired(false);
    Seconds(2.1f);  // past its start delay, with nothing to clean
    GarbageCollider& zone = Find<GarbageCollider>("MainRoom/Dump/CleanerZone1");
    EXPECT_TRUE(Cleaner().OnGarbage) << "it stands in its zone from the start";
    Steps(3);
    EXPECT_FALSE(Cleaner().TrashingBool);
    EXPECT_EQ(zone.Timer(), 0);
    EXPECT_FALSE(Shown("Staff/Cleaner1/Bars/Bar"));

    Seat& seat = SeatOf("MainRoom/Sofa1", 2);
    Litter(seat);
    FramesUntil([&] { return Cleaner().GetSeat() == &seat; }, OfficerType4::kPollFrames + 2);
    FramesUntil([&] { return Cleaner().ResourceCount() == 1; }, 60 * 10);
}

}  // namespace
}  // namespace soiree
