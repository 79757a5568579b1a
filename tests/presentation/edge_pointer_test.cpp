// The edge pointer in the booted main scene at a phone's size: silent while its target is on
// screen or hidden, at the safe area's edge toward it otherwise (behind the camera too), its text
// whole on screen, and repeating the tutorial hint when it follows the tutorial's arrow, also on a
// band when the arrow is in sight but its hint runs off the screen or was not drawn readable.
#include <gtest/gtest.h>

#include "platform/ui_screen.h"
#include "presentation/edge_pointer.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

class EdgePointerTest : public testing_support::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        Screen::Of(scene()).SetSize(540, 960);
        Frames(2);
    }
    EdgePointer& pointer() { return Find<EdgePointer>("UI/Canvas/EdgePointer"); }
    Vector3 Avatar() { return scene().FindByPath("Player")->transform().position(); }
    GameObject& MarkAt(const Vector3& at) {
        GameObject& mark = scene().CreateObject("Mark");
        mark.transform().SetPosition(at);
        return mark;
    }
    static bool WholeOnScreen(const Rect& area) {
        return area.x >= 0.0f && area.y >= 0.0f && area.max().x <= 540.0f && area.max().y <= 960.0f;
    }
};

TEST_F(EdgePointerTest, PointsFromTheEdgeTowardATargetOutOfSightAndOnlyThen) {
    struct Case {
        const char* name;
        Vector3 offset;  // from the avatar
        bool pointing;
        int sideX;  // expected sign of the direction's x and y, 0 for either
        int sideY;
    };
    const Case cases[] = {
        {"beside the avatar", {1.0f, 0.0f, 0.0f}, false, 0, 0},
        {"far left", {-40.0f, 0.0f, 0.0f}, true, -1, 0},
        {"far right", {40.0f, 0.0f, 0.0f}, true, 1, 0},
        {"far ahead", {0.0f, 0.0f, 60.0f}, true, 0, 1},
        {"behind the camera", {0.0f, 0.0f, -40.0f}, true, 0, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& mark = MarkAt(Avatar() + test.offset);
        pointer().PointAt(mark, "GO HERE");
        Frames(1);
        ASSERT_EQ(pointer().IsPointing(), test.pointing);
        if (test.pointing) {
            const Vector2 marker = pointer().MarkerPosition();
            const Vector2 direction = pointer().Direction();
            EXPECT_TRUE(WholeOnScreen({marker.x, marker.y, 0.0f, 0.0f})) << marker.x << ", " << marker.y;
            if (test.sideX != 0) {
                EXPECT_GT(direction.x * static_cast<float>(test.sideX), 0.7f);
            }
            if (test.sideY != 0) {
                EXPECT_GT(direction.y * static_cast<float>(test.sideY), 0.7f);
            }
            EXPECT_TRUE(WholeOnScreen(Find<RectTransform>("UI/Canvas/EdgePointer/Body/Plate").ScreenRect()))
                << "the text is readable whole";
            EXPECT_EQ(Find<TextLabel>("UI/Canvas/EdgePointer/Body/Plate/Text").text(), "GO HERE");
        }
        mark.SetActive(false);
        Frames(1);
        EXPECT_FALSE(pointer().IsPointing()) << "a hidden target is not pointed at";
        scene().Destroy(mark);
    }
    pointer().Clear();
    Frames(1);
    EXPECT_FALSE(pointer().IsPointing());
}

TEST_F(EdgePointerTest, FollowsTheTutorialArrowWithItsHint) {
    EXPECT_FALSE(pointer().IsPointing()) << "\"Take money\" lies at the avatar's feet";
    GameObject& arrow = *scene().FindByPath("Tutorial/Arrow");
    arrow.transform().SetPosition(Avatar() + Vector3(-40.0f, 2.0f, 0.0f));
    Frames(1);
    ASSERT_TRUE(pointer().IsPointing());
    EXPECT_LT(pointer().Direction().x, -0.7f);
    EXPECT_EQ(Find<TextLabel>("UI/Canvas/EdgePointer/Body/Plate/Text").text(), "Take money");

    // In sight near the side, its hint running off the screen: the text on a band, no marker.
    arrow.transform().SetPosition(Avatar() + Vector3(-3.5f, 2.0f, 0.0f));
    Frames(1);
    ASSERT_TRUE(pointer().IsPointing());
    EXPECT_FALSE(scene().FindByPath("UI/Canvas/EdgePointer/Body/Marker")->activeSelf());
    EXPECT_TRUE(WholeOnScreen(Find<RectTransform>("UI/Canvas/EdgePointer/Body/Plate").ScreenRect()));
    arrow.transform().SetPosition(Avatar() + Vector3(0.0f, 2.0f, 1.0f));
    Frames(1);
    EXPECT_FALSE(pointer().IsPointing()) << "the whole hint in sight";

    // In sight and whole, but drawn faded or left out (too near the counters): the band takes over,
    // beside the hint's place rather than over it, so that the band never keeps it hidden.
    TextLabel& hint = Find<TextLabel>("Tutorial/Arrow/Hint");
    const Camera& camera = *scene().FindObjectOfType<Camera>();
    for (const float opacity : {0.0f, 0.3f}) {
        SCOPED_TRACE(opacity);
        hint.ReportDrawnOpacity(opacity);
        Frames(1);
        ASSERT_TRUE(pointer().IsPointing());
        EXPECT_FALSE(scene().FindByPath("UI/Canvas/EdgePointer/Body/Marker")->activeSelf());
        const Rect band = Find<RectTransform>("UI/Canvas/EdgePointer/Body/Plate").ScreenRect();
        EXPECT_TRUE(WholeOnScreen(band));
        EXPECT_EQ(Find<TextLabel>("UI/Canvas/EdgePointer/Body/Plate/Text").text(), "Take money");
        const Vector3 hintOnScreen = camera.WorldToScreenPoint(hint.transform().position());
        const float pixelSize =
            hint.fontSize *
            (camera.WorldToScreenPoint(hint.transform().position() + hint.transform().up()) - hintOnScreen).y;
        EXPECT_TRUE(hintOnScreen.y - pixelSize > band.max().y || hintOnScreen.y + pixelSize < band.y)
            << "clear of the hint's line";
    }
    hint.ReportDrawnOpacity(0.8f);
    Frames(1);
    EXPECT_FALSE(pointer().IsPointing()) << "drawn readable again";

    arrow.SetActive(false);
    Frames(1);
    EXPECT_FALSE(pointer().IsPointing()) << "no arrow, no pointer";
}

}  // namespace
}  // namespace soiree
