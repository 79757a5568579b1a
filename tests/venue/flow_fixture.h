#pragma once
// The booted main scene with helpers for the guest flow: a start on a chosen store (tutorial done,
// placements built), the director, the guests it sends, and the signals they hear.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/game_manager.h"
#include "frame/signals.h"
#include "platform/signal_bus.h"
#include "platform/text_hash.h"
#include "player/stack_fixture.h"
#include "support/tutorial_done.h"
#include "venue/collector.h"
#include "venue/house_manager.h"
#include "venue/seat.h"
#include "venue/stickman.h"

namespace soiree::testing_support {

class FlowFixture : public StackFixture {
protected:
    // The avatar standing in the entrance's volume, inside the house.
    static constexpr Vector3 kInTheDoorway{-8.0f, 0.0f, 1.0f};

    // Starts again on a store holding only `keys` (each set to 1), the tutorial done unless told.
    void StartWith(std::initializer_list<std::string> keys, bool tutorialDone = true) {
        session->Quit();
        session.reset();
        store.DeleteAll();
        if (tutorialDone)
            store.SetInt(TutorialDoneKey(), 1);
        for (const std::string& key : keys) store.SetInt(key, 1);
        Boot();
        Listen();
    }
    // The store key under which a placement keeps "built".
    static std::string Built(const char* path) { return std::to_string(TextHash(path)); }

    static float Apart(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

    HouseManager& house() { return Find<HouseManager>("House"); }
    Collector& collector(const char* path) { return Find<Collector>(path); }
    Seat& seat(const char* collectorPath, size_t index) {
        return *collector(collectorPath).Seats().at(index);
    }
    SignalBus& bus() { return session->container().Resolve<SignalBus>(); }
    int32_t Coins() { return session->container().Resolve<GameManager>().PlayerCoins(); }

    // Every guest sent to a seat, in order.
    void Listen() {
        sent.clear();
        bus().Subscribe<StickmanGoSignal>([this](const StickmanGoSignal& go) { sent.push_back(go); });
    }
    // The seats named by the guest-go signals the director fired (seats re-send their own).
    std::vector<Seat*> SentSeats() const {
        std::vector<Seat*> seats;
        for (const StickmanGoSignal& go : sent) seats.push_back(go.Seat.Get());
        return seats;
    }

    std::vector<StickmanGoSignal> sent;
};

}  // namespace soiree::testing_support
