/*
 * Keeps a reference to the first Generator found among the overlapped colliders, and drops it on
 * any trigger exit.
 */
#include "player/player_collision_detector.h"

#include "platform/authored_json.h"
#include "production/generator.h"

namespace soiree {

void PlayerCollisionDetector::OnTriggerStay(Collider& other) {
    if (!_generator)
        _generator = other.gameObject().GetComponent<Generator>();
}

// The collider left need not be the generator's; if that one still overlaps, the next stay
// notification finds it again.
void PlayerCollisionDetector::OnTriggerExit(Collider&) {
    _generator.Reset();
}

namespace {
AuthoredJson DescribeGenerator(const PlayerCollisionDetector& detector) {
    const Generator* generator = detector.CurrentGenerator();
    return generator != nullptr ? AuthoredJson(generator->gameObject().Path()) : AuthoredJson();
}
}  // namespace

SOIREE_AUTHORED(PlayerCollisionDetector, Shown("generator", &DescribeGenerator))

}  // namespace soiree
