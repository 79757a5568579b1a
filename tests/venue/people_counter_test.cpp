// The occupancy label: untouched until a placement with seats is built, then "taken/total".
#include "venue/people_counter.h"

#include <gtest/gtest.h>

#include "venue/flow_fixture.h"

namespace soiree {
namespace {

using testing_support::FlowFixture;

constexpr const char* kLabel = "UI/Canvas/PeopleCounter/Text";
constexpr const char* kIcon = "UI/Canvas/PeopleCounter/Back";

class PeopleCounterTest : public FlowFixture {
protected:
    PeopleCounter& counter() { return Find<PeopleCounter>(kLabel); }
};

TEST_F(PeopleCounterTest, StaysAsAuthoredWhileNoSeatIsBuilt) {
    StartWith({});
    Frames(5);
    // With no seats the label is left alone instead of showing 0/0.
    EXPECT_EQ(counter().Text(), "");
    EXPECT_FALSE(Shown(kIcon));
}

TEST_F(PeopleCounterTest, ShowsTakenOverAllSeatsAndFollowsEveryGuestSent) {
    StartWith({Built("MainRoom/Sofa1")});
    Frames(20);
    EXPECT_EQ(counter().Text(), "0/3");
    EXPECT_TRUE(Shown(kIcon));
    house().QueueGo();
    // No frame passes between the send and this check, so the label is rewritten while the order
    // is being sent.
    EXPECT_EQ(counter().Text(), "1/3");
    collector("MainRoom/Sofa2").UnlockFree();
    Frames(2);
    // Building a second sofa raises the total from 3 to 6 seats and leaves the one taken seat
    // counted.
    EXPECT_EQ(counter().Text(), "1/6");
}

}  // namespace
}  // namespace soiree
