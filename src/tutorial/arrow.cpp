#include "tutorial/arrow.h"

#include "platform/authoring.h"
#include "platform/tween.h"

namespace soiree {
namespace {

constexpr float kPause = 0.4f;   // seconds at each end
constexpr float kTravel = 0.8f;  // seconds down, and again up
constexpr float kDrop = 0.5f;

}  // namespace

void Arrow::Awake() {
    const float restY = transform().localPosition().y;
    Chain bob = tween::NewChain(gameObject());
    bob.Append(tween::MoveLocalY(transform(), restY - kDrop, kTravel).SetDelay(kPause));
    bob.Append(tween::MoveLocalY(transform(), restY, kTravel).SetDelay(kPause));
    bob.SetLoops(kEndlessLoops);
}

SOIREE_AUTHORED(Arrow)

}  // namespace soiree
