#pragma once
// The main scene past the tutorial for the staff tests, started on the stored keys a test begins
// from, with the wallet set by hand and time run in frames, seconds or fixed steps.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "frame/signals.h"
#include "platform/text_hash.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"

namespace soiree::testing_support {

// The store key of a scene object's own state: the decimal text of its instance key.
inline std::string KeyOf(const char* path) {
    return std::to_string(TextHash(path));
}

class StaffTest : public MainSceneFixture {
protected:
    void SetUp() override {}
    void Start(std::initializer_list<std::pair<std::string, int32_t>> keys) {
        store.SetInt(TutorialDoneKey(), 1);
        for (const auto& [key, value] : keys) store.SetInt(key, value);
        MainSceneFixture::SetUp();
    }
    void SetCoins(int32_t coins) {
        session->signalBus().Fire(EarnMoneySignal{coins - session->gameManager().PlayerCoins()});
        Frames(1);
    }
    int32_t Coins() { return session->gameManager().PlayerCoins(); }
    bool Shown(const char* path) {
        GameObject* object = scene().FindByPath(path);
        return object != nullptr && object->activeInHierarchy();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `steps` more fixed steps have run (a frame of 1/60 s holds one at most).
    void Steps(int steps) {
        const int64_t target = scene().time().fixedStepCount + steps;
        while (scene().time().fixedStepCount < target) session->RunFrame(kFrame);
    }
    // Runs frames until `done` holds, at most `limit` frames; returns the frames run.
    template <class Done>
    int FramesUntil(Done done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        EXPECT_LT(frames, limit) << "never happened";
        return frames;
    }
};

}  // namespace soiree::testing_support
