/*
 * Plays a two-part scale animation whenever one of its components is enabled. Both components hand
 * their numbers to one helper and keep the returned chain, so that the next enable or a disable
 * can stop it.
 */
#include "presentation/pop_in_animations.h"

#include "platform/authoring.h"

namespace soiree {
namespace {

// With TriggerAnimation's defaults the scale jumps to 0.01, grows to 1.25 in 1 s and returns to 1
// in 0.25 s, 1.25 s in all.
Chain PopIn(GameObject& object, float maxScale, float maxScaleTime, float endScale, float endScaleTime) {
    Transform& transform = object.transform();
    transform.SetLocalScale(Vector3(kPopInStartScale));
    Chain chain = tween::NewChain(object);
    chain.Append(tween::Scale(transform, maxScale, maxScaleTime))
        .Append(tween::Scale(transform, endScale, endScaleTime));
    return chain;
}

}  // namespace

void TriggerAnimation::OnEnable() {
    // Stops an earlier chain first, so that two chains do not drive the same scale.
    _popIn.Kill();
    _popIn = PopIn(gameObject(), maxScale, maxScaleTime, 1.0f, endScaleTime);
}

void ViewAnimation::OnEnable() {
    _popIn.Kill();
    _popIn = PopIn(gameObject(), maxScale, maxScaleTime, endScale, endScaleTime);
    _popIn.SetEase(Ease::InSine);
}

SOIREE_AUTHORED(TriggerAnimation, Field("maxScale", &TriggerAnimation::maxScale, Positive),
                Field("maxScaleTime", &TriggerAnimation::maxScaleTime, NotNegative),
                Field("endScaleTime", &TriggerAnimation::endScaleTime, NotNegative))

SOIREE_AUTHORED(ViewAnimation, Field("maxScale", &ViewAnimation::maxScale, Positive),
                Field("endScale", &ViewAnimation::endScale, Positive),
                Field("maxScaleTime", &ViewAnimation::maxScaleTime, NotNegative),
                Field("endScaleTime", &ViewAnimation::endScaleTime, NotNegative))

}  // namespace soiree
