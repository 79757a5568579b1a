// The glow rings of the zones a player steps into: a ring around each zone's footprint, turned with
// it, that breathes gently and goes away with its zone; in the shipped house a building's zone
// takes over from its site's ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shared/headless_systems.h"
#include "backends/gl/draw_batch.h"
#include "backends/gl/glow_rings.h"
#include "backends/gl/scene_painter.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "platform/glow_ring.h"
#include "platform/memory_store.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/text_hash.h"
#include "support/tutorial_done.h"

namespace soiree::gl {
namespace {

Vector3 Place(const Instance& instance, const Vector3& local) {
    return Vector3(instance.model * Vector4(local, 1.0f));
}

struct RingSeen {
    Vector3 centre;
    Vector3 halfU;
    Vector3 halfV;
    int alpha;
};
RingSeen Look(const Instance& ring) {
    const Vector3 centre = Place(ring, Vector3(0.0f));
    return {centre, Place(ring, {1.0f, 0.0f, 0.0f}) - centre, Place(ring, {0.0f, 1.0f, 0.0f}) - centre,
            ring.color[3]};
}

// A zone volume of its own on `scene`, its ring on the same object.
Collider& AddZone(Scene& scene, const char* name, const Vector3& position, float yawDegrees) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPositionAndRotation(position, math::AngleAxis(yawDegrees, math::kUp));
    Collider& zone = object.AddComponent<Collider>();
    zone.isTrigger = true;
    object.AddComponent<GlowRing>();
    return zone;
}

TEST(GlowRings, FollowTheirZonesFootprintTurnedWithIt) {
    Scene scene("floor");
    Collider& box = AddZone(scene, "BarZone", {4.0f, 0.0f, 2.0f}, 90.0f);
    box.size = {3.0f, 1.0f, 2.0f};
    box.center = {0.0f, 0.0f, -1.0f};
    Collider& circle = AddZone(scene, "Spot", {-3.0f, 0.0f, 0.0f}, 0.0f);
    circle.shape = ColliderShape::Circle;
    circle.radius = 0.6f;
    circle.transform().SetLocalScale({2.0f, 1.0f, 2.0f});
    ASSERT_EQ(scene.Load(nullptr), "");

    DrawBatch batch;
    PaintScene(scene, batch, math::kRight, math::kUp);
    ASSERT_EQ(batch.instances(InstanceList::SquareRing).size(), 1u) << "a box's footprint has corners";
    ASSERT_EQ(batch.instances(InstanceList::RoundRing).size(), 1u);
    EXPECT_TRUE(KindOf(InstanceList::SquareRing).blended);

    // Turned a quarter about y, the box's local -z offset points along world -x.
    const RingSeen square = Look(batch.instances(InstanceList::SquareRing)[0]);
    EXPECT_NEAR(square.centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(square.centre.z, 2.0f, 1e-4f);
    EXPECT_GT(square.centre.y, 0.012f) << "above the floor shadows";
    EXPECT_LT(square.centre.y, 0.05f);
    EXPECT_NEAR(std::abs(square.halfU.z) / 1.5f, std::abs(square.halfV.x) / 1.0f, 1e-4f)
        << "the footprint's shape";
    EXPECT_NEAR(square.halfU.x, 0.0f, 1e-4f) << "the long side runs along world z once turned";
    EXPECT_GE(std::abs(square.halfU.z), 1.5f) << "the ring lies on the edge, not inside it";
    EXPECT_LT(std::abs(square.halfU.z), 1.5f * 1.25f);

    const RingSeen round = Look(batch.instances(InstanceList::RoundRing)[0]);
    EXPECT_NEAR(glm::length(round.halfU), glm::length(round.halfV), 1e-4f);
    EXPECT_GE(glm::length(round.halfU), 1.2f) << "the radius scales with the object";
    EXPECT_LT(glm::length(round.halfU), 1.2f * 1.25f);
}

TEST(GlowRings, BreatheGentlyOverOnePeriod) {
    Scene scene("floor");
    Collider& zone = AddZone(scene, "Dump", {0.0f, 0.0f, 0.0f}, 0.0f);
    const GlowRing& ring = *zone.gameObject().GetComponent<GlowRing>();
    std::vector<RingSeen> seen;
    for (int step = 0; step <= 16; ++step) {
        DrawBatch batch;
        PaintGlowRing(ring, 100.0 + kGlowRingPeriod * step / 16.0, batch);
        ASSERT_EQ(batch.instances(InstanceList::SquareRing).size(), 1u);
        seen.push_back(Look(batch.instances(InstanceList::SquareRing)[0]));
    }
    auto byAlpha = [](const RingSeen& a, const RingSeen& b) { return a.alpha < b.alpha; };
    const int dimmest = std::min_element(seen.begin(), seen.end(), byAlpha)->alpha;
    const int brightest = std::max_element(seen.begin(), seen.end(), byAlpha)->alpha;
    EXPECT_GT(brightest, dimmest) << "it breathes";
    EXPECT_GE(dimmest, brightest * 6 / 10) << "but never fades out";
    float smallest = 1e9f, largest = 0.0f;
    for (const RingSeen& ring : seen) {
        smallest = std::min(smallest, glm::length(ring.halfU));
        largest = std::max(largest, glm::length(ring.halfU));
    }
    EXPECT_GT(largest, smallest);
    EXPECT_LT(largest, smallest * 1.06f) << "a gentle swell, not a jump";
    EXPECT_EQ(seen.front().alpha, seen.back().alpha) << "one period later it looks the same";
}

TEST(GlowRings, GoAwayWithTheirZone) {
    Scene scene("floor");
    GameObject& look = scene.CreateObject("View");
    Collider& zone = AddZone(scene, "Zone", {0.0f, 0.0f, 0.0f}, 0.0f);
    zone.gameObject().GetComponent<GlowRing>()->SetEnabled(false);
    // A ring kept on another object follows the zone it names.
    look.AddComponent<GlowRing>().zone = Ref<Collider>(&zone);
    ASSERT_EQ(scene.Load(nullptr), "");
    auto ringsDrawn = [&scene] {
        DrawBatch batch;
        PaintScene(scene, batch, math::kRight, math::kUp);
        return batch.instances(InstanceList::SquareRing).size();
    };
    EXPECT_EQ(ringsDrawn(), 1u);
    zone.SetEnabled(false);
    EXPECT_EQ(ringsDrawn(), 0u) << "a disabled zone";
    zone.SetEnabled(true);
    zone.gameObject().SetActive(false);
    EXPECT_EQ(ringsDrawn(), 0u) << "an inactive zone";
    zone.gameObject().SetActive(true);
    look.SetActive(false);
    EXPECT_EQ(ringsDrawn(), 0u) << "an inactive ring";
}

// The shipped house past its tutorial, on a store the test fills first.
class ShippedGlowRings : public testing::Test {
protected:
    void SetUp() override {
        GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        _content = std::move(*loaded.content);
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        Boot();
    }
    void Boot() {
        session.reset();
        std::string error;
        session = GameSession::Boot(_content, {.store = &store}, InstallHeadlessSystems, error);
        ASSERT_TRUE(session) << error;
        session->RunFrame(1.0f / 60.0f);
    }
    // How many rings are drawn around the footprint centre of the zone at `path`.
    int RingsAround(const char* path) {
        const GameObject* object = session->scene().FindByPath(path);
        const Collider* zone = object != nullptr ? object->GetComponent<Collider>() : nullptr;
        if (zone == nullptr) {
            ADD_FAILURE() << "no zone at " << path;
            return 0;
        }
        const Vector3 centre = Vector3(zone->transform().localToWorldMatrix() * Vector4(zone->center, 1.0f));
        DrawBatch batch;
        PaintScene(session->scene(), batch, math::kRight, math::kUp);
        int count = 0;
        for (InstanceList list : {InstanceList::SquareRing, InstanceList::RoundRing}) {
            for (const Instance& ring : batch.instances(list)) {
                const Vector3 at = Look(ring).centre;
                if (std::abs(at.x - centre.x) < 0.01f && std::abs(at.z - centre.z) < 0.01f)
                    ++count;
            }
        }
        return count;
    }

    MemoryStore store;
    std::unique_ptr<GameSession> session;

private:
    GameContent _content;
};

// The site where a bar is paid for and the bar's own zone share a footprint: the site's ring
// shows until the bar stands, then the zone's, never both and never none.
TEST_F(ShippedGlowRings, OneRingMarksWhereToStandBeforeAndAfterBuilding) {
    for (const char* path :
         {"House/Entrance", "MainRoom/UpgradeSpot", "MainRoom/Dump", "House/MoneyPile/Collect"})
        EXPECT_EQ(RingsAround(path), 1) << path;
    EXPECT_EQ(RingsAround("MainRoom/Bar2/Site"), 1);
    EXPECT_EQ(RingsAround("MainRoom/Bar2/Zone"), 1);

    store.SetInt(std::to_string(TextHash("MainRoom/Bar2")), 1);
    Boot();
    EXPECT_FALSE(session->scene().FindByPath("MainRoom/Bar2/Site")->activeInHierarchy());
    EXPECT_EQ(RingsAround("MainRoom/Bar2/Zone"), 1);
}

// A ring on an object without a collider and without a `zone` would silently draw nothing.
TEST_F(ShippedGlowRings, EveryRingFollowsATriggerVolume) {
    int rings = 0;
    for (const GlowRing* ring : session->scene().Existing<GlowRing>()) {
        ++rings;
        const Collider* zone = ring->Zone();
        ASSERT_NE(zone, nullptr) << ring->gameObject().name() << " has no zone";
        EXPECT_TRUE(zone->isTrigger) << zone->gameObject().name() << " is not a volume to step into";
    }
    EXPECT_GE(rings, 30);
}

}  // namespace
}  // namespace soiree::gl
