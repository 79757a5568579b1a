/*
 * Replaces a banknote in the world with an icon on the counter's canvas. The note is hidden at
 * once and the icon jumps to the counter; neither is destroyed here. Both end up in the caller's
 * spent list, the note after the landing or immediately when no flight can start.
 */
#include "economy/money_flight.h"

#include "economy/money_counter.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "production/resource.h"

namespace soiree {
namespace {

constexpr float kFlightSeconds = 0.6f;
constexpr int32_t kIconScatter = 50;  // pixels of the reference screen, each way

}  // namespace

void FlyToMoneyCounter(const MoneyFlight& flight, Resource& note) {
    const int32_t right = RandomRange(-kIconScatter, kIconScatter + 1);
    const int32_t up = RandomRange(-kIconScatter, kIconScatter + 1);
    const float jumpPower = RandomRange(1.0f, flight.maxJumpPower);
    const int jumps = RandomRange(1, 3);
    const Vector2 screen = WorldToScreenPoint(flight.camera, note.transform().position());
    note.gameObject().SetActive(false);
    Ref<GameObject> hidden(note.gameObject());

    MoneyCounter* counter = flight.counter;
    // Without a counter or an icon to build, the note still goes on the list, so it is not left
    // hidden and forgotten.
    if (counter == nullptr || !flight.icon.build) {
        flight.spent.push_back(hidden);
        return;
    }
    Transform* canvas = counter->transform().parent();
    const Vector3 start(screen.x + static_cast<float>(right), screen.y + static_cast<float>(up), 0.0f);
    GameObject& icon = flight.scene.Instantiate(flight.icon, start, Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                canvas, flight.container);
    const Vector3 target =
        counter->Image() ? counter->Image()->transform().position() : counter->transform().position();
    // The completion callback runs after this function has returned, so it captures the list's
    // address and not `flight`, whose lifetime it cannot rely on.
    std::vector<Ref<GameObject>>* spent = &flight.spent;
    tween::Jump(icon.transform(), target, jumpPower, jumps, kFlightSeconds)
        // The tween ends with its icon, so the icon is alive whenever this runs; the list lives as
        // long as the scene.
        .OnComplete([spent, flown = &icon, hidden] {
            flown->SetActive(false);
            spent->emplace_back(flown);
            spent->push_back(hidden);
        });
}

}  // namespace soiree
