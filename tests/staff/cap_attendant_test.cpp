// The cap attendant in the booted scene: hired at his price, walking to his post beside the cap
// station with his marker popping away, standing there at once on a later start, and serving the
// station's queue on his own at the station's pace.
#include <gtest/gtest.h>

#include <cmath>

#include "cap_station/cap_placement_collider.h"
#include "cap_station/queue_collector.h"
#include "frame/prefabs_container.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "staff/cap_attendant.h"
#include "staff/staff_fixture.h"
#include "venue/collector.h"
#include "venue/seat.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"

namespace soiree {
namespace {

using testing_support::KeyOf;

constexpr const char* kAttendant = "Staff/CapAttendant";
constexpr const char* kStation = "MainRoom/CapStation";

class CapAttendantTest : public testing_support::StaffTest {
protected:
    // The attendant available (his placement built), the station and Sofa1 built.
    void StartWithStation(bool hired) {
        // Stored values the scene boots with: 1 marks something as built or hired, 0 as not yet.
        // The attendant's placement is present in both cases, and only the last entry decides
        // whether he is already hired.
        Start({{"OfficerType3", 1},
               {KeyOf(kStation), 1},
               {KeyOf(kStation) + "1", 1},
               {KeyOf("MainRoom/Sofa1"), 1},
               {KeyOf(kAttendant), hired ? 1 : 0}});
    }
    OfficerType3& Attendant() { return Find<OfficerType3>(kAttendant); }
    NavAgent& Agent() { return Find<NavAgent>(kAttendant); }
    QueueCollector& Station() { return Find<QueueCollector>(kStation); }
    Vector3 Post() { return Station().Officer3Trans()->position(); }
    Vector3 Position() { return Attendant().transform().position(); }
    // Distance on the floor plane; height is left out so that a difference in y between him and
    // his post does not count.
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Whether he faces the station: turned -90 degrees about the vertical axis.
    bool FacesTheStation() {
        const Quaternion turned = math::Euler({0.0f, OfficerType3::kPostYaw, 0.0f});
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 0.999 allows about 5
        // degrees.
        return std::abs(glm::dot(Attendant().transform().rotation(), turned)) > 0.999f;
    }
};

TEST_F(CapAttendantTest, HiredWithExactlyHisPriceHeWalksToHisPostAndWavesThereFacingTheStation) {
    StartWithStation(false);
    ASSERT_TRUE(Shown(kAttendant));
    const Vector3 forHire = Position();
    Frames(30);
    EXPECT_EQ(Position(), forHire) << "he stands at his place while for hire";
    EXPECT_FALSE(Attendant().Waving());

    // Exactly the price, so the balance of 0 below shows both that the full amount was taken and
    // that having just enough is sufficient.
    SetCoins(400);
    scene().FindByPath("Staff/CapAttendant/Spot/Hire")->SetActive(true);
    Find<Button>("Staff/CapAttendant/Spot/Hire/Button").Click();
    Frames(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Attendant().IsUnlocked());
    EXPECT_TRUE(Agent().enabled());
    EXPECT_LT(Flat(Agent().destination(), Post()), 0.3f);

    GameObject& marker = *scene().FindByPath("Staff/CapAttendant/Marker");
    // Catches the marker while it is enlarged. With the frame already run, the second wait brings
    // the total to about 0.6 s, just past the end of the pop.
    Seconds(0.3f);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_GT(marker.transform().localScale().x, 1.05f) << "the marker pops up to 1.1";
    Seconds(0.28f);
    EXPECT_FALSE(marker.activeSelf()) << "gone within about 0.55 s";
    // The agent is still enabled, so the marker's disappearance does not depend on his arrival.
    EXPECT_TRUE(Agent().enabled()) << "while he is still walking";
    EXPECT_GT(Flat(Position(), forHire), 0.5f);

    // The agent is switched off on arrival, which makes it the signal that the walk is over.
    FramesUntil([&] { return !Agent().enabled(); }, 60 * 5);
    EXPECT_LT(Flat(Position(), Post()), 0.1f);
    EXPECT_TRUE(Attendant().Waving());
    // Leaves time for the turn towards the station, which need not be finished at the moment he
    // arrives.
    Seconds(0.6f);
    EXPECT_TRUE(FacesTheStation());
    const Vector3 atPost = Position();
    Seconds(2.0f);
    // Compared exactly: with the agent off, not even a small drift is accepted.
    EXPECT_EQ(Position(), atPost) << "he does not move again";
}

TEST_F(CapAttendantTest, AStoredHireStandsHimAtHisPostWavingFromHisFirstFrame) {
    StartWithStation(true);
    EXPECT_TRUE(Shown(kAttendant));
    EXPECT_FALSE(Shown("Staff/CapAttendant/Spot")) << "no hire panel";
    EXPECT_FALSE(Shown("Staff/CapAttendant/Marker"));
    // A tighter limit than the 0.1 allowed after walking, because here he is placed at the post
    // directly.
    EXPECT_LT(Flat(Position(), Post()), 0.01f);
    EXPECT_TRUE(Attendant().Waving());
    EXPECT_FALSE(Agent().enabled()) << "he does not walk there";
    // Position and waving are right from the start, but the facing is checked only after a short
    // wait.
    Seconds(0.2f);
    EXPECT_TRUE(FacesTheStation());
}

// The avatar stays at its start, far from the station's service zone.
TEST_F(CapAttendantTest, AtHisPostHeHandsAQueuedGuestACapAfterTheStationsFortySixStays) {
    StartWithStation(true);
    CapPlacementCollider& zone = Find<CapPlacementCollider>("MainRoom/CapStation/View/Zone");
    GameObject& bar = *scene().FindByPath("Staff/CapAttendant/Bars/Bar");
    // With the queue empty his presence alone must not advance the count, so the later timer
    // values come from the guest.
    Steps(5);
    EXPECT_EQ(zone.Timer(), 0) << "nobody to serve";
    EXPECT_FALSE(bar.activeSelf());

    Seat& seat = *Find<Collector>("MainRoom/Sofa1").Seats().front();
    GameObject& clone =
        session->container().Instantiate(scene(), session->container().Resolve<PrefabsContainer>().Stickman(),
                                         {0.0f, 0.0f, 9.3f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Stickman& guest = *clone.GetComponent<Stickman>();
    Station().AddStickmanToQueue(seat, guest);
    Steps(1);
    // Puts the guest straight at its queue place, so the test does not depend on how long the walk
    // takes.
    guest.transform().SetPosition(Station().QueuePoints()[1]->transform().position());
    int steps = 0;
    // Arrival is noticed by the guest itself some steps later. The limit of 20 ends the loop if
    // that never happens, and the assertion below then reports it.
    for (; !guest.IsAchieveQueuePoint() && steps < 20; ++steps) Steps(1);
    ASSERT_TRUE(guest.IsAchieveQueuePoint());
    const size_t caps = Station().AvailableCaps().size();

    Steps(1);
    // The count may have begun during the waiting loop, so its value is read here and the later
    // checks are relative to it.
    const int32_t first = zone.Timer();
    ASSERT_GE(first, 1) << "he counts as soon as the guest stands at its place";
    Steps(19);
    EXPECT_EQ(zone.Timer(), first + 19);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(Find<OfficerType3ProgressBar>("Staff/CapAttendant/Bars/Bar").Fill(),
                    static_cast<float>(zone.Timer()) / CapPlacementCollider::kBarSteps);
    EXPECT_EQ(Station().AvailableCaps().size(), caps);
    // Runs up to one step before the cap whatever the starting value was: with first at 1 the
    // timer stands at 20, and 46 - 20 - 1 = 25 steps bring it to 45.
    Steps(CapPlacementCollider::kServeSteps - zone.Timer() - 1);
    EXPECT_EQ(zone.Timer(), CapPlacementCollider::kServeSteps - 1) << "one stay short of the cap";
    Steps(1);
    EXPECT_EQ(zone.Timer(), 0) << "the 46th stay hands out the cap and starts the count again";
    // The timer restarts within the step, but the shelf is updated by the frame, so one frame must
    // pass before the caps are counted.
    Frames(1);
    EXPECT_EQ(Station().AvailableCaps().size(), caps - 1) << "the cap leaves the shelf the next frame";
}

}  // namespace
}  // namespace soiree
