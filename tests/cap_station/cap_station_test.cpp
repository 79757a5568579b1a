// The cap station in the booted main scene: its money pile, handing a cap to a queued guest, the
// cap's return at the exit, the hired attendant serving alone, and its content checks.
#include <gtest/gtest.h>

#include "cap_station/cap.h"
#include "cap_station/cap_attendant.h"
#include "cap_station/cap_placement_collider.h"
#include "cap_station/queue_collector.h"
#include "platform/log.h"
#include "production/resource.h"
#include "venue/flow_fixture.h"
#include "venue/stickman_markers.h"

namespace soiree {
namespace {

using testing_support::FlowFixture;

constexpr const char* kStation = "MainRoom/CapStation";
constexpr const char* kZone = "MainRoom/CapStation/View/Zone";
// Inside the service zone, and the exit door's volume.
constexpr Vector3 kInTheZone{8.9f, 0.0f, 11.8f};
constexpr Vector3 kInTheExit{8.0f, 0.0f, 0.0f};

// A cap attendant as the service zone sees him.
class FakeAttendant : public CapAttendant {
public:
    // Stands in for the purchase, so a test can hire or dismiss him between two steps.
    bool hired = true;
    bool IsUnlocked() const override { return hired; }
};

class CapStationTest : public FlowFixture {
protected:
    // Sofa1 and the station built with `stages` shelf stages bought.
    void StartBuilt(int stages) {
        // The number of stages is stored under the station's own key with "1" added. It has to be
        // in the store before Reboot for the new game to start with those stages.
        StartWith({Built("MainRoom/Sofa1"), Built(kStation)});
        store.SetInt(Built(kStation) + "1", stages);
        Reboot();
        Listen();
    }
    QueueCollector& station() { return Find<QueueCollector>(kStation); }
    CapPlacementCollider& zone() { return Find<CapPlacementCollider>(kZone); }
    Stickman& SpawnGuest(const Vector3& at) {
        // The container creates the guest from the game's own prefab. The quaternion has its w
        // part first, so this one means no rotation.
        GameObject& clone = session->container().Instantiate(
            scene(), session->container().Resolve<PrefabsContainer>().Stickman(), at,
            Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        return *clone.GetComponent<Stickman>();
    }
    // A guest taken into the station's queue with the given seat, standing at its place.
    Stickman& QueuedGuest(Seat& reserved) {
        // Adding the guest comes before placing it, because the place is looked up from the
        // queue's length afterwards: with a length of 1 it is QueuePoints()[1]. Moving it there
        // saves the walk, and the steps that follow let the guest notice that it has arrived.
        Stickman& guest = SpawnGuest({0.0f, 0.0f, 9.3f});
        station().AddStickmanToQueue(reserved, guest);
        Steps(1);
        guest.transform().SetPosition(
            station().QueuePoints()[station().StickmansQueue().size()]->transform().position());
        StepsUntil([&] { return guest.IsAchieveQueuePoint(); }, 10);
        return guest;
    }
};

TEST_F(CapStationTest, AServedGuestLaysCeilHalfTheCapValueInItemsStackedOnEightSpots) {
    StartBuilt(1);
    struct Case {
        int level;
        size_t items;  // cap values 4, 5, 6, 8, 10
    };
    // Half the value rounded up: 4 gives 2 items, 5 and 6 give 3, 8 gives 4 and 10 gives 5.
    for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{2, 3}, Case{3, 4}, Case{4, 5}}) {
        store.SetInt("CapsValue", c.level);
        // The pile is not emptied between levels, so each one is measured by how much it grows.
        const size_t before = station().Resources().size();
        station().CreateResource();
        EXPECT_EQ(station().Resources().size() - before, c.items) << "CapsValue level " << c.level;
    }
    const auto& pile = station().Resources();
    // The five servings leave 2 + 3 + 3 + 4 + 5 = 17 items, enough to reach the second layer. With
    // eight spots, index 8 wraps round to spot 0, one layer up.
    ASSERT_GE(pile.size(), 9u);
    const Vector3 first = pile[0]->transform().position();
    const Vector3 ninth = pile[8]->transform().position();
    EXPECT_NEAR(ninth.x, first.x, 1e-4f) << "the ninth item goes on the first spot";
    EXPECT_NEAR(ninth.z, first.z, 1e-4f);
    EXPECT_NEAR(ninth.y - first.y, QueueCollector::kPileLayerHeight, 1e-4f);
    EXPECT_NE(pile[1]->transform().position().x, first.x);
    EXPECT_EQ(pile[0]->QueueCollector.Get(), &station());
}

TEST_F(CapStationTest, ACollectionCreditsAtOnceAndDestroysTheSpentItemsLater) {
    StartBuilt(1);
    station().CreateResource();  // two items worth 2
    // Taken before collecting, since that empties the pile. A Ref turns false once its object is
    // destroyed, so it can be tested at any later time.
    Ref<Resource> item = station().Resources().front();
    const int32_t before = Coins();
    station().CollectResources();
    EXPECT_EQ(Coins() - before, 4);
    EXPECT_TRUE(station().Resources().empty());
    Seconds(2.0f);
    EXPECT_TRUE(item) << "still flying";
    EXPECT_FALSE(item->gameObject().activeSelf());
    Seconds(5.0f);
    EXPECT_FALSE(item) << "destroyed 5 s after the last item started";

    // The total must still be 4 afterwards: items already collected are not paid for twice.
    station().CollectResources();  // an empty pile
    Frames(2);
    EXPECT_EQ(Coins() - before, 4);
}

TEST_F(CapStationTest, QueueGoWithNoGuestKeepsTheCapAndAGuestWithAGarbageSeatIsSentToItsWaitingPlace) {
    StartBuilt(1);
    ASSERT_EQ(station().AvailableCaps().size(), 4u);
    Ref<Cap> cap = station().AvailableCaps().front();
    // Must leave the cap alone: one taken with nobody to wear it would be missing for the next
    // guest.
    station().QueueGo();
    Frames(3);
    EXPECT_EQ(station().AvailableCaps().size(), 4u) << "no guest: the cap stays ready";
    EXPECT_TRUE(cap->IsAvailable());

    Seat& reserved = seat("MainRoom/Sofa1", 0);
    // Set before the guest joins the queue. It is why the goal checked below is the seat's waiting
    // place and not the seat itself.
    reserved.IsGarbage = true;
    Stickman& guest = QueuedGuest(reserved);
    EXPECT_TRUE(reserved.IsFilled()) << "the seat is held for the guest";
    EXPECT_EQ(reserved.GetStickman(), &guest);
    // Both handlers write to one list, so the order of the two signals can be compared and not
    // just their number.
    std::vector<int> order;  // 1: the guest is sent, 2: the queue moves up
    bus().Subscribe<CapQueueNextSignal>([&](const CapQueueNextSignal&) { order.push_back(2); });
    // Drops signals from the set-up, so that the one counted below comes from this serving.
    sent.clear();
    bus().Subscribe<StickmanGoSignal>([&](const StickmanGoSignal&) { order.push_back(1); });

    station().QueueGo();
    Frames(2);
    EXPECT_FALSE(cap->IsAvailable());
    EXPECT_EQ(station().AvailableCaps().size(), 3u);
    // The cap is attached to the head straight away, while its flight goes on in local
    // coordinates; the position is checked only after the wait.
    EXPECT_EQ(cap->transform().parent(), &guest.Head()->transform()) << "the cap rides on the guest's head";
    EXPECT_TRUE(sent.empty()) << "the guest waits half a second";
    Seconds(0.55f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Stickman.Get(), &guest);
    EXPECT_EQ(sent[0].Goal.Get(), reserved.StickWaitPos());
    EXPECT_FALSE(sent[0].IsGarbage);
    EXPECT_TRUE(sent[0].IsCapQueueEnd);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // A local position of zero means the cap sits exactly on the head it is attached to.
    EXPECT_NEAR(glm::length(cap->transform().localPosition()), 0.0f, 1e-3f) << "landed on the head";
    EXPECT_EQ(station().Resources().size(), 2u);
}

TEST_F(CapStationTest, TheExitPutsTheCapBackOnItsShelfAndItIsReadyAgain100MsLater) {
    StartBuilt(1);
    ASSERT_EQ(station().AvailableCaps().size(), 4u);
    Ref<Cap> cap = station().AvailableCaps().front();
    // The shelf and the cap's place on it are noted before serving changes both, for comparing
    // after the return.
    Transform* shelf = cap->Parent();
    const Vector3 onShelf = cap->transform().localPosition();
    Stickman& guest = QueuedGuest(seat("MainRoom/Sofa1", 0));
    station().QueueGo();
    Seconds(0.6f);
    ASSERT_EQ(cap->transform().parent(), &guest.Head()->transform());
    // Standing up takes the cap along as the guest's own.
    bus().Fire(StickmanExitSignal{nullptr, guest, seat("MainRoom/Sofa1", 0)});
    Seconds(0.4f);
    ASSERT_EQ(guest.GetCap(), cap.Get());
    int returns = 0;
    bus().Subscribe<CapReturnSignal>([&](const CapReturnSignal&) { ++returns; });

    guest.transform().SetPosition(kInTheExit);
    StepsUntil([&] { return cap->transform().parent() == shelf; }, 10);
    EXPECT_FALSE(cap->gameObject().activeSelf()) << "hidden on the shelf for now";
    // Compared exactly, without a tolerance: the cap gets its old place back, so repeated trips
    // cannot make it drift.
    EXPECT_EQ(cap->transform().localPosition(), onShelf);
    EXPECT_FALSE(cap->IsAvailable());
    EXPECT_EQ(station().AvailableCaps().size(), 3u);
    Seconds(0.12f);
    EXPECT_TRUE(cap->IsAvailable());
    EXPECT_TRUE(cap->gameObject().activeSelf());
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(station().AvailableCaps().size(), 4u);
    // The three unused caps stay ahead of it, so the caps take turns.
    EXPECT_EQ(station().AvailableCaps().back(), cap) << "ready again, last in line";
}

TEST_F(CapStationTest, AHiredAttendantServesAloneAndTheAvatarLeavingDoesNotResetHisCount) {
    StartBuilt(1);
    GameObject& attendant = scene().CreateObject("FakeAttendant");
    Collider& body = attendant.AddComponent<Collider>();
    body.shape = ColliderShape::Circle;
    body.radius = 0.3f;
    FakeAttendant& hired = attendant.AddComponent<FakeAttendant>();
    // Puts the fake in the attendant's place in the zone: the collider tells where he stands, the
    // component whether he is hired.
    zone().MyOficer = body;
    zone().MyOficerController = hired;
    hired.hired = false;
    attendant.transform().SetPosition(kInTheOpen);
    QueuedGuest(seat("MainRoom/Sofa1", 0));
    Teleport(kInTheZone);
    Steps(10);
    EXPECT_GT(zone().Timer(), 5) << "the avatar serves while the attendant is away";

    hired.hired = true;
    // Set a little to the side of the avatar, so that both are in the zone at once.
    attendant.transform().SetPosition(kInTheZone + Vector3(0.3f, 0.0f, 0.5f));  // at his post
    Steps(1);
    // Read one step after he arrives, so the change from avatar to attendant is not part of the
    // count that follows.
    const int32_t counted = zone().Timer();
    Steps(10);
    EXPECT_GE(zone().Timer(), counted + 9) << "the attendant counts on, one per stay, the avatar is ignored";
    Teleport(kInTheOpen);
    Steps(3);
    // 13 steps have passed since the reading; a reset on the avatar's exit would leave only a few.
    EXPECT_GE(zone().Timer(), counted + 11) << "the avatar leaving does not reset him";
    StepsUntil([&] { return station().AvailableCaps().size() == 3; }, 60);
    EXPECT_LT(zone().Timer(), 10) << "a cap handed out at 46 starts the count again";
}

TEST_F(CapStationTest, ABadStoredStageLevelIsReportedAndReadInRange) {
    StartWith({Built("MainRoom/Sofa1"), Built(kStation)});
    store.SetInt(Built(kStation) + "1", 9);
    // Done by hand instead of with Reboot, so the log capture can start after the old game is gone
    // and before the new one reads the stored level. The store outlives the session and keeps the
    // 9.
    session->Quit();
    session.reset();
    LogCapture log;  // between games: it hears the next one's start
    Boot();
    // The level is cut to the top of the range, not dropped to zero, so the player keeps a full
    // station.
    EXPECT_EQ(station().UpgradeLevel(), QueueCollector::kStages);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "MainRoom/CapStation: QueueCollector: stored stage level 9 is outside 0 to 5"));
}

}  // namespace
}  // namespace soiree
