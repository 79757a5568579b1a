#pragma once
// The service zone at the cap station's counter. The avatar standing still in it, or the hired cap
// attendant at his post, serves the station's queue: 46 uninterrupted stay notifications, while
// the first queued guest stands at its place and a cap is ready, hand out one cap. One step of the
// avatar's movement starts the count again. Once the attendant is hired he serves alone; the
// avatar entering or leaving still shows or hides the next stage's purchase panel.
#include <cstdint>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class CapAttendant;
class CapAttendantProgressBar;
class PlayerProgressBar;
class QueueCollector;

class CapPlacementCollider : public Component {
public:
    // Stay notifications of service per cap: the count is shown as a fraction of kBarSteps and a
    // cap is handed out once it reaches kServeSteps.
    static constexpr int32_t kBarSteps = 45;
    static constexpr int32_t kServeSteps = 46;

    // Authored.
    Ref<PlayerProgressBar> playerProgressBar;
    Ref<CapAttendantProgressBar> officerProgressBar;
    Ref<Collider> MyOficer;                // the attendant's own collision volume
    Ref<CapAttendant> MyOficerController;  // the attendant
    Ref<AudioSource> CollectSound;         // played when the avatar hands out a cap

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int32_t Timer() const { return _timer; }

private:
    bool IsAttendantHired() const;
    // The first queued guest stands at its place and a cap is ready for it.
    bool CanServe() const;
    void ServeForAttendant();
    void ServeForPlayer(Collider& other);
    void HidePlayerBar();

    Ref<QueueCollector> _queueCollector;
    int32_t _timer = 0;
};

}  // namespace soiree
