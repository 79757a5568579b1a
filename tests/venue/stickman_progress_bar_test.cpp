// The bar over a cheering guest: how it fills over the cheer and when it hides.
#include "venue/stickman_progress_bar.h"

#include <gtest/gtest.h>

#include "venue/venue_fixture.h"

namespace soiree {
namespace {

using testing_support::VenueFixture;

class StickmanProgressBarTest : public VenueFixture {
protected:
    // Runs frames until `steps` more fixed steps have run.
    void Steps(int steps) {
        const int64_t target = scene.time().fixedStepCount + steps;
        while (scene.time().fixedStepCount < target) scene.RunFrame(kFrame);
    }
};

TEST_F(StickmanProgressBarTest, TheCheerBarFillsOverTheCheersWholeSecondsAndHidesOnItsLastStep) {
    struct Case {
        int chealTime;
        int steps;  // fixed steps until the bar hides
    };
    for (const Case c : {Case{2500, 100}, Case{1000, 50}, Case{999, 1}, Case{0, 1}}) {
        Stickman& guest = SpawnGuest();
        StickmanProgressBar& bar = *guest.gameObject().GetComponentInChildren<StickmanProgressBar>(true);
        EXPECT_FALSE(bar.gameObject().activeSelf()) << "hidden on wake";
        bar.gameObject().SetActive(true);
        bar.ChealProgress(c.chealTime);
        Steps(c.steps - 1);
        if (c.steps > 1) {
            EXPECT_TRUE(bar.gameObject().activeSelf()) << c.chealTime;
            EXPECT_NEAR(bar._image->fillAmount(), (c.steps - 1.0f) / c.steps, 1e-4f) << c.chealTime;
        }
        Steps(1);
        EXPECT_FALSE(bar.gameObject().activeSelf()) << c.chealTime << " ms hides on step " << c.steps;
        EXPECT_EQ(bar._image->fillAmount(), 1.0f) << c.chealTime;
        guest.DestroyVoid();
    }
}

}  // namespace
}  // namespace soiree
