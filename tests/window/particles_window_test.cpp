// Particle effects in a real window at phone size: every look the house uses, played beside the
// avatar, changes the picture only around its place while it plays, less as it fades, and not at
// all once it is over (a stopped trail of dust once it has settled). Each moment is drawn twice, with the
// effect's object shown and hidden, so whatever else moves in the house cannot pass for the effect. Set
// SOIREE_PARTICLES_SHOT to a file path to keep the frame of the last case's burst. The X server comes from
// window_smoke_test.cpp's global environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame/prefabs_container.h"
#include "platform/audio.h"
#include "platform/cameras.h"
#include "support/tutorial_done.h"
#include "window/window_game.h"

namespace soiree {
namespace {

struct EffectCase {
    const char* path;  // the effect's object in the main scene, or in a guest when `onAGuest`
    Vector3 offset;    // where it is played, from the avatar
    bool onAGuest = false;
};

void PrintTo(const EffectCase& effect, std::ostream* out) {
    *out << effect.path;
}

// Pixels that differ between two pictures of the same size by more than a rounding step, inside
// and outside a square of `half` pixels around `centre` (screen pixels, origin bottom left).
struct Changes {
    int near = 0;
    int elsewhere = 0;
    long long difference = 0;  // summed over the changed pixels' largest channel differences

    // How strongly the changed pixels differ, on average: a fading burst differs less and less.
    double Strength() const {
        const int count = near + elsewhere;
        return count > 0 ? static_cast<double>(difference) / count : 0.0;
    }
};
Changes ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const sdl::PixelSize& size, const Vector3& centre, int half) {
    Changes changes;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const size_t at = (static_cast<size_t>(size.height - 1 - y) * static_cast<size_t>(size.width) +
                               static_cast<size_t>(x)) *
                              4;
            const int difference = std::max(
                {std::abs(a[at] - b[at]), std::abs(a[at + 1] - b[at + 1]), std::abs(a[at + 2] - b[at + 2])});
            if (difference <= 2)
                continue;
            changes.difference += difference;
            const bool near = std::abs(static_cast<float>(x) - centre.x) <= static_cast<float>(half) &&
                              std::abs(static_cast<float>(y) - centre.y) <= static_cast<float>(half);
            ++(near ? changes.near : changes.elsewhere);
        }
    }
    return changes;
}

class ParticlesInWindow : public testing::TestWithParam<EffectCase> {};

TEST_P(ParticlesInWindow, ABurstChangesThePictureAroundItFadesAndLeavesNothingOnceOver) {
    testing_support::WindowGame game;
    std::string error;
    ASSERT_TRUE(game.Open(540, 960, error)) << error;
    game.store.SetInt(testing_support::TutorialDoneKey(), 1);
    ASSERT_TRUE(game.Boot(error)) << error;
    game.Frames(2);
    Scene& scene = game.scene();
    const Vector3 place = scene.FindByPath("Player")->transform().position() + GetParam().offset;
    GameObject* object = nullptr;
    if (GetParam().onAGuest) {
        Container& container = game.session().container();
        GameObject& guest = container.Instantiate(scene, container.Resolve<PrefabsContainer>().Stickman(),
                                                  {place.x, 0.0f, place.z}, math::Identity());
        Transform* child = guest.transform().Find(GetParam().path);
        object = child != nullptr ? &child->gameObject() : nullptr;
    } else {
        object = scene.FindByPath(GetParam().path);
    }
    ASSERT_NE(object, nullptr);
    auto* effect = object->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    object->transform().SetPosition(place);
    const Camera* camera = scene.FirstActive<Camera>();
    ASSERT_NE(camera, nullptr);
    const Vector3 onScreen = camera->WorldToScreenPoint(place);
    const sdl::PixelSize size = game.pixels();
    ASSERT_GT(onScreen.z, 0.0f);
    ASSERT_TRUE(onScreen.x > 0.0f && onScreen.x < static_cast<float>(size.width) && onScreen.y > 0.0f &&
                onScreen.y < static_cast<float>(size.height))
        << "the burst is played on screen";
    constexpr int kHalf = 170;  // about two metres around the place at this zoom

    // The changes the effect alone makes to the frame drawn now.
    auto changesNow = [&] {
        object->SetActive(false);
        const std::vector<uint8_t> without = game.DrawFrame();
        object->SetActive(true);
        const std::vector<uint8_t> with = game.DrawFrame();
        return std::pair{ChangedPixels(without, with, size, onScreen, kHalf), with};
    };
    effect->Play();
    const auto framesPerPlay =
        static_cast<int>(std::ceil(effect->duration / testing_support::WindowGame::kFrame));
    game.Frames(framesPerPlay / 3);
    const auto [early, picture] = changesNow();
    game.KeepIfAsked("SOIREE_PARTICLES_SHOT", picture);
    EXPECT_GT(early.near, 300) << "the burst shows clearly";
    EXPECT_LT(early.elsewhere, early.near / 10) << "and where it was played";

    if (!effect->loop) {
        const int lateFrame = framesPerPlay * 9 / 10;
        game.Frames(lateFrame - framesPerPlay / 3);
        const Changes late = changesNow().first;
        EXPECT_LT(late.Strength(), 0.75 * early.Strength()) << "it fades towards its end";
        game.Frames(framesPerPlay - lateFrame + 2);
        EXPECT_FALSE(effect->isPlaying());
    } else {
        effect->Stop();
        game.Frames(2);
        EXPECT_GT(changesNow().first.near, 0) << "a stopped trail settles rather than vanishing";
        game.Frames(framesPerPlay);
    }
    const Changes over = changesNow().first;
    EXPECT_EQ(over.near + over.elsewhere, 0) << "nothing is left once it is over";
}

INSTANTIATE_TEST_SUITE_P(HouseEffects, ParticlesInWindow,
                         testing::Values(EffectCase{"Player/CelebrationFx", {0.0f, 1.9f, 0.0f}},
                                         EffectCase{"Player/WalkingFx", {0.0f, 0.05f, 0.0f}},
                                         EffectCase{"House/MoneyPile/LayOutFx", {1.5f, 0.3f, 0.0f}},
                                         EffectCase{"House/MoneyPile/CollectFx", {1.5f, 0.3f, 0.0f}},
                                         EffectCase{"MainRoom/Bar1/BuildFx", {1.5f, 0.6f, 1.0f}},
                                         EffectCase{"CheerFx", {-1.5f, 2.1f, 0.0f}, true}));

}  // namespace
}  // namespace soiree
