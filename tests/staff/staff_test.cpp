// The staff in the booted scene: the hire flow every kind shares, the doorman at the entrance and a
// waiter's round between its bar and the placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/navigation.h"
#include "platform/text_hash.h"
#include "platform/ui.h"
#include "production/generator.h"
#include "staff/cap_attendant.h"
#include "staff/cleaner.h"
#include "staff/doorman.h"
#include "staff/staff_fixture.h"
#include "staff/waiter.h"
#include "venue/collector.h"
#include "venue/door.h"
#include "venue/house_manager.h"

namespace soiree {
namespace {

using testing_support::KeyOf;
using testing_support::StaffTest;

// One row per kind of hire. Storing 1 under availabilityKey is what puts the member on offer, and
// the price is held twice because the wallet is checked as a number and the label as text.
struct HireCase {
    const char* staff;
    const char* availabilityKey;
    int32_t cost;
    const char* priceText;  // in the short money format
};
// The last row is the one whose price reaches the thousands, so 1000 has to read "1.0K" while the
// others print their plain digits.
const HireCase kHires[] = {{"Staff/Doorman", "OfficerType2", 200, "200"},
                           {"Staff/Waiter1", "Officer1", 300, "300"},
                           {"Staff/CapAttendant", "OfficerType3", 400, "400"},
                           {"Staff/Cleaner1", "OfficerType4", 500, "500"},
                           {"Staff/Cleaner2", "Officer2Type4", 1000, "1.0K"}};

// Tries the three special kinds first and takes whatever is left for a waiter. The object must
// carry one of the four components, since the last lookup is used without a null check.
bool IsHired(GameObject& staff) {
    if (auto* doorman = staff.GetComponent<OfficerType2>())
        return doorman->IsUnlocked();
    if (auto* attendant = staff.GetComponent<OfficerType3>())
        return attendant->IsUnlocked();
    if (auto* cleaner = staff.GetComponent<OfficerType4>())
        return cleaner->IsUnlocked();
    return staff.GetComponent<Officer>()->IsUnlocked();
}

TEST_F(StaffTest, AStaffMemberIsHiredFromItsPriceOnlyAndTheHireIsStored) {
    for (const HireCase& hire : kHires) {
        SCOPED_TRACE(hire.staff);
        // StaffTest::SetUp boots nothing, so each row boots its own scene here, with the member on
        // offer but not yet hired.
        Start({{hire.availabilityKey, 1}});
        const std::string spot = std::string(hire.staff) + "/Spot";
        Button& button = Find<Button>((spot + "/Hire/Button").c_str());
        EXPECT_TRUE(Shown(hire.staff)) << "the unlocker shows an available staff member";
        EXPECT_FALSE(Shown((spot + "/Hire").c_str())) << "the button waits for the avatar on the spot";
        EXPECT_EQ(Find<TextLabel>((spot + "/Price").c_str()).text(),
                  std::string("<sprite=0>") + hire.priceText);

        // One coin short, for example 199 for the doorman at 200. SetCoins earns the difference
        // from the current wallet, so it can also lower it.
        SetCoins(hire.cost - 1);
        EXPECT_FALSE(button.interactable());
        // The avatar never walks to the spot in this test, so the panel is opened by hand. With
        // the button forced on as well, only the hire's own look at the wallet is left to refuse
        // the click.
        scene().FindByPath((spot + "/Hire").c_str())->SetActive(true);
        button.SetInteractable(true);  // a click between two fixed steps
        button.Click();
        Frames(1);
        EXPECT_EQ(Coins(), hire.cost - 1);
        EXPECT_FALSE(store.HasKey(KeyOf(hire.staff)));
        EXPECT_TRUE(Shown(spot.c_str()));

        // The 50 extra coins make the charge visible: 250 for the doorman less 200 must leave
        // exactly 50.
        SetCoins(hire.cost + 50);
        EXPECT_TRUE(button.interactable());
        // Counted right before the click, so earlier events do not matter and the later check
        // demands exactly one new one.
        const size_t eventsBefore = Analytics::Events().size();
        button.Click();
        Frames(1);
        EXPECT_EQ(Coins(), 50);
        EXPECT_EQ(store.GetInt(KeyOf(hire.staff)), 1);
        EXPECT_FALSE(Shown(spot.c_str())) << "the hire panel goes";
        EXPECT_TRUE(IsHired(*scene().FindByPath(hire.staff)));
        Seconds(0.6f);  // the cap attendant reports once his marker is gone
        // This has to be an ASSERT, because the next line reads the last event and needs the list
        // not to be empty.
        ASSERT_EQ(Analytics::Events().size(), eventsBefore + 1);
        EXPECT_EQ(Analytics::Events().back().name, scene().FindByPath(hire.staff)->name());

        // Reboot destroys the scene that `button` refers into, so from here on everything is
        // looked up again by path.
        Reboot();
        EXPECT_TRUE(Shown(hire.staff));
        EXPECT_FALSE(Shown(spot.c_str())) << "a stored hire shows no panel";
        EXPECT_TRUE(IsHired(*scene().FindByPath(hire.staff)));
        // The session goes before the store is emptied, so no running game can write into it, and
        // the next row starts without this hire or its coins. The framework calls TearDown once
        // more after the last row, which then resets an already empty pointer.
        TearDown();
        store.DeleteAll();
    }
}

TEST_F(StaffTest, AStaffMemberThatIsNotAvailableStaysHidden) {
    Start({});
    for (const HireCase& hire : kHires) EXPECT_FALSE(Shown(hire.staff)) << hire.staff;
}

// No placement is built on this store, so the house has no free seat until one is built.
TEST_F(StaffTest, AHiredDoormanWavesFromHisFirstFrameAndStopsOneAndAHalfSecondsAfterTheLastFreeSeat) {
    Start({{"OfficerType2", 1}, {KeyOf("Staff/Doorman"), 1}});
    OfficerType2& doorman = Find<OfficerType2>("Staff/Doorman");
    HouseManager& house = *scene().FindObjectOfType<HouseManager>();
    ASSERT_TRUE(house.AvailableSeats().empty());
    EXPECT_TRUE(doorman.Waving()) << "he starts waving on his first frame";
    // Boot has already run 2 frames, so this makes 86 of the 90 frames in 1.5 s. The 0.2 s that
    // follow bring it to 98, just past the stop.
    Seconds(1.4f);
    EXPECT_TRUE(doorman.Waving());
    Seconds(0.2f);
    EXPECT_FALSE(doorman.Waving());
    Seconds(3.0f);
    EXPECT_FALSE(doorman.Waving()) << "he stays idle while no seat is free";

    Find<Collector>("MainRoom/Sofa1").UnlockFree();
    Seconds(0.5f);
    ASSERT_FALSE(house.AvailableSeats().empty());
    EXPECT_TRUE(doorman.Waving()) << "a free seat starts the waving again";
}

TEST_F(StaffTest, ASeatFreeingUpWithinTheStopKeepsTheDoormanWaving) {
    Start({{"OfficerType2", 1}, {KeyOf("Staff/Doorman"), 1}});
    OfficerType2& doorman = Find<OfficerType2>("Staff/Doorman");
    Seconds(1.0f);
    EXPECT_TRUE(doorman.EndWawingBool()) << "the stop is under way";
    Find<Collector>("MainRoom/Sofa1").UnlockFree();
    // Checked frame by frame so that even a short break in the waving fails. About 62 frames have
    // run, so the old stop would have fallen near frame 28 of this loop.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_TRUE(doorman.Waving()) << "frame " << frame;
    }
    EXPECT_FALSE(doorman.EndWawingBool());
}

TEST_F(StaffTest, AHiredDoormanLetsAGuestInEveryTwentySixStays) {
    Start({{"OfficerType2", 1}, {KeyOf("Staff/Doorman"), 1}, {KeyOf("MainRoom/Sofa1"), 1}});
    HouseManager& house = *scene().FindObjectOfType<HouseManager>();
    Door& door = Find<Door>("House/Entrance");
    Frames(1);
    // Sofa1 is stored as built and gives three seats. All of them must still be free here, or a
    // guest who came in earlier would spoil the count below.
    const size_t freeSeats = house.AvailableSeats().size();
    ASSERT_EQ(freeSeats, 3u);
    const int32_t timer = door.Timer();
    ASSERT_GT(timer, 0) << "the door counts the doorman's stays";
    // Frames as long as a fixed step, so that each call adds one stay at the door.
    const auto fixedStep = [this] { session->RunFrame(1.0f / 50.0f); };
    // Runs up to one stay short of the guest. With a timer of 2 and 26 stays per guest, it covers
    // stays 3 to 25 and leaves the 26th to the call after the check.
    for (int32_t stay = timer + 1; stay < Door::kDoormanStaysPerGuest; ++stay) fixedStep();
    EXPECT_EQ(house.AvailableSeats().size(), freeSeats);
    fixedStep();
    EXPECT_EQ(house.AvailableSeats().size(), freeSeats - 1) << "the 26th stay sends a guest in";
}

// A hired waiter of Bar1 with Sofa1 built: it stands 1.5 s, walks to its bar point, takes drinks
// to its stack capacity, carries them to the sofa, whose table is below its officerMax, and puts
// them down.
TEST_F(StaffTest, AHiredWaiterFetchesDrinksAtItsBarAndDeliversThemToAPlacement) {
    Start({{"Officer1", 1},
           {KeyOf("Staff/Waiter1"), 1},
           {KeyOf("MainRoom/Bar1"), 1},
           {KeyOf("MainRoom/Sofa1"), 1}});
    Officer& waiter = Find<Officer>("Staff/Waiter1");
    Collector& sofa = Find<Collector>("MainRoom/Sofa1");
    EXPECT_FALSE(Shown("Staff/Waiter1/Spot")) << "a stored hire shows no panel";
    Seconds(1.4f);
    EXPECT_FALSE(waiter.IsMoved()) << "it stands for 1.5 s first";
    Seconds(0.2f);
    EXPECT_TRUE(waiter.IsMoved());
    // Walking and loading take no fixed time, so this polls for up to 10 s. It stops in the frame
    // a placement is chosen, while the drinks are still in the waiter's hands to be counted.
    for (int frame = 0; frame < 60 * 10 && waiter.TargetCollector() == nullptr; ++frame) Frames(1);
    EXPECT_EQ(waiter.ResourceCount(), 2) << "the first waiter stack level carries two drinks";
    EXPECT_EQ(waiter.TargetCollector(), &sofa);
    EXPECT_FALSE(waiter.IsAnothercollector()) << "the sofa is below its officerMax";
    for (int frame = 0; frame < 60 * 10 && sofa.ResourcesForStickmans.size() < 2; ++frame) Frames(1);
    EXPECT_EQ(sofa.ResourcesForStickmans.size(), 2u);
    EXPECT_EQ(waiter.ResourceCount(), 0);
}

// A hired waiter of the main rooms with Sofa1, Sofa2 (three slots each) and BeerPong2 (four slots)
// built, choosing in the frame it is asked, before it starts working: the tables and its hands
// are set by the test and emptied again before any frame runs.
class WaiterChoiceTest : public StaffTest {
protected:
    // Boots here, so the tests of this class do not call Start. The two boot frames are far less
    // than the 1.5 s the waiter stands first.
    void SetUp() override {
        Start({{"Officer1", 1},
               {KeyOf("Staff/Waiter1"), 1},
               {KeyOf("MainRoom/Bar1"), 1},
               {KeyOf("MainRoom/Sofa1"), 1},
               {KeyOf("MainRoom/Sofa2"), 1},
               {KeyOf("RoomB/BeerPong2"), 1}});
    }
    // The entries made by Set are not real drinks and have to go while the session is alive,
    // because the accessors find their objects through its scene.
    void TearDown() override {
        for (Collector* collector : {&Sofa1(), &Sofa2(), &BeerPong2()})
            collector->ResourcesForStickmans.clear();
        Waiter().Resources().clear();
        StaffTest::TearDown();
    }
    Officer& Waiter() { return Find<Officer>("Staff/Waiter1"); }
    NavAgent& Agent() { return Find<NavAgent>("Staff/Waiter1"); }
    Collector& Sofa1() { return Find<Collector>("MainRoom/Sofa1"); }
    Collector& Sofa2() { return Find<Collector>("MainRoom/Sofa2"); }
    Collector& BeerPong2() { return Find<Collector>("RoomB/BeerPong2"); }
    // Tables holding these many drinks and hands holding `carried`.
    void Set(size_t sofa1, size_t sofa2, size_t beerPong2, size_t carried) {
        // Resizing adds empty entries, so only their number means anything. The hands get
        // `carried` references to one and the same scene object, and assign replaces what an
        // earlier Set left.
        Sofa1().ResourcesForStickmans.resize(sofa1);
        Sofa2().ResourcesForStickmans.resize(sofa2);
        BeerPong2().ResourcesForStickmans.resize(beerPong2);
        Waiter().Resources().assign(carried, Ref<GameObject>(scene().FindByPath("Staff")));
    }
    Vector3 BarPoint() { return scene().FindByPath("MainRoom/Bar1/WaiterPoint1")->transform().position(); }
    // Compares positions on the floor only, leaving out height. With x at 1.0, 1.2 still matches
    // and 1.4 does not.
    static bool SameSpot(const Vector3& a, const Vector3& b) {
        return std::abs(a.x - b.x) < 0.3f && std::abs(a.z - b.z) < 0.3f;
    }
};

TEST_F(WaiterChoiceTest, PlacementsUnderTheirOfficerMaxAreChosenAtRandomBeforeOnesWithOnlyFreeSlots) {
    Set(1, 2, 3, 2);
    std::set<std::string> chosen;
    // If both sofas are equally likely, 40 draws miss one of them about twice in 2^40 runs, and
    // the fixed seed makes the draws repeat from run to run.
    for (int draw = 0; draw < 40; ++draw) {
        Waiter().OnCollectorChoose();
        ASSERT_NE(Waiter().TargetCollector(), nullptr);
        chosen.insert(Waiter().TargetCollector()->gameObject().Path());
        EXPECT_FALSE(Waiter().IsAnothercollector());
        EXPECT_FALSE(Waiter().IsMax());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"MainRoom/Sofa1", "MainRoom/Sofa2"}));
    EXPECT_TRUE(SameSpot(Agent().destination(), Waiter().TargetCollector()->OfficerPoint()->position()));

    // Both sofas are now full at 3 of 3, which leaves BeerPong2 with 3 of 4 as the only table with
    // room.
    Set(3, 3, 3, 2);
    Waiter().OnCollectorChoose();
    EXPECT_EQ(Waiter().TargetCollector(), &BeerPong2()) << "at its officerMax with a free slot";
    EXPECT_TRUE(Waiter().IsAnothercollector());
    EXPECT_TRUE(Waiter().IsMax()) << "a fill-up choice stops the periodic check";
}

TEST_F(WaiterChoiceTest, WithEveryTableFullAWaiterWithFullHandsWaitsAndOneWithRoomFetchesMore) {
    Set(3, 3, 4, 1);
    Waiter().OnCollectorChoose();
    EXPECT_FALSE(Waiter().IsWait());
    EXPECT_TRUE(SameSpot(Agent().destination(), BarPoint()))
        << "one drink is below the stack capacity of two";

    // Two drinks fill the stack and no table has a slot, so there is nothing to fetch or deliver.
    // The agent stays enabled because the waiter still has to walk to its waiting point.
    Set(3, 3, 4, 2);
    Waiter().OnCollectorChoose();
    EXPECT_TRUE(Waiter().IsWait());
    EXPECT_TRUE(Agent().enabled());
    EXPECT_TRUE(
        SameSpot(Agent().destination(), scene().FindByPath("Staff/Waiter1Wait")->transform().position()));
}

TEST_F(WaiterChoiceTest, AWaitingWaiterIsWokenOnlyByAPlacementThatListsIt) {
    Set(3, 3, 4, 2);
    Waiter().OnCollectorChoose();
    ASSERT_TRUE(Waiter().IsWait());
    SignalBus& bus = session->signalBus();
    // The second field lists the waiters to wake and is empty here. No frame runs between Fire and
    // the check, so the reaction has to happen inside Fire.
    bus.Fire(OfficerAwake{&Sofa1(), {}});
    EXPECT_TRUE(Waiter().IsWait()) << "a placement without this waiter";

    // The table gets its room before the signal is fired, because the woken waiter decides at
    // once.
    Set(1, 3, 4, 2);
    bus.Fire(OfficerAwake{&Sofa1(), {Ref<WaiterStack>(&Waiter())}});
    EXPECT_FALSE(Waiter().IsWait());
    EXPECT_TRUE(SameSpot(Agent().destination(), BarPoint())) << "two drinks are fewer than maxResInHand";

    // Lowering the limit to 2 turns the same two drinks into full hands. The tables are then
    // filled again to send the waiter back to waiting before the second wake-up.
    Waiter().maxResInHand = 2;
    Set(3, 3, 4, 2);
    Waiter().OnCollectorChoose();
    Set(1, 3, 4, 2);
    bus.Fire(OfficerAwake{&Sofa1(), {Ref<WaiterStack>(&Waiter())}});
    EXPECT_EQ(Waiter().TargetCollector(), &Sofa1()) << "full hands go straight to the placement";
}

TEST_F(WaiterChoiceTest, AStackUpgradeSendsAWaitingWaiterBackToItsBar) {
    Set(3, 3, 4, 2);
    Waiter().OnCollectorChoose();
    ASSERT_TRUE(Waiter().IsWait());
    // Only the signal is fired and the tables stay full, so the way back to the bar comes from the
    // upgrade and not from a freed slot.
    session->signalBus().Fire(UpgradeSignal{std::nullopt, UpgradeTypes::OfficerStack});
    EXPECT_FALSE(Waiter().IsWait());
    EXPECT_TRUE(SameSpot(Agent().destination(), BarPoint()));
}

}  // namespace
}  // namespace soiree
