#include "content/object_dump.h"

#include <functional>
#include <string_view>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/cameras.h"
#include "platform/ui.h"

namespace soiree {
namespace {

using nlohmann::json;

json Vector(const Vector3& value) {
    return json::array({value.x, value.y, value.z});
}

json DumpText(const TextLabel& label) {
    return label.text();
}

json DumpImage(const Image& image) {
    return {{"fill", image.fillAmount()}, {"alpha", image.color.a}, {"sprite", image.sprite}};
}

json DumpButton(const Button& button) {
    return {{"interactable", button.interactable()}};
}

json DumpRect(const RectTransform& rect) {
    const Rect area = rect.ScreenRect();
    return json::array({area.x, area.y, area.width, area.height});
}

json DumpCamera(const Camera& camera) {
    json fields{{"fov", camera.fieldOfView}, {"virtualCamera", nullptr}, {"blending", false}};
    if (const CameraBrain* brain = camera.scene().GetSystem<CameraBrain>()) {
        if (const VirtualCamera* active = brain->activeVirtualCamera()) {
            fields["virtualCamera"] = active->gameObject().Path();
        }
        fields["blending"] = brain->IsBlending();
    }
    return fields;
}

json DumpVirtualCamera(const VirtualCamera& camera) {
    return {{"live", camera.IsLive()}, {"priority", camera.priority}};
}

json DumpAnimator(const Animator& animator) {
    json parameters = json::object();
    if (const AnimatorGraph* graph = animator.graph()) {
        for (const AnimatorParameter& parameter : graph->parameters) {
            switch (parameter.type) {
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    parameters[parameter.name] = animator.GetBool(parameter.name);
                    break;
                case AnimatorParameterType::Int:
                    parameters[parameter.name] = animator.GetInteger(parameter.name);
                    break;
                case AnimatorParameterType::Float:
                    parameters[parameter.name] = animator.GetFloat(parameter.name);
                    break;
            }
        }
    }
    return {{"state", animator.currentStateName()},
            {"time", animator.normalizedTime()},
            {"speed", animator.speed()},
            {"enabled", animator.enabled()},
            {"parameters", parameters}};
}

json DumpAudio(const AudioSource& source) {
    return {{"clip", source.clip},
            {"plays", source.playCount()},
            {"playing", source.isPlaying()},
            {"muted", source.mute()},
            {"volume", source.volume()}};
}

json DumpParticles(const ParticleEffect& effect) {
    return {{"plays", effect.playCount()}, {"playing", effect.isPlaying()}};
}

struct Kind {
    std::string_view key;
    std::function<json(const GameObject&)> dump;  // null when the object has no such component
};

// Shows the first component of type T through `describe`.
template <class T>
Kind Shown(std::string_view key, json (*describe)(const T&)) {
    return {key, [describe](const GameObject& object) {
                const T* component = object.GetComponent<T>();
                return component != nullptr ? describe(*component) : json();
            }};
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        Shown<TextLabel>("text", DumpText),
        Shown<Image>("image", DumpImage),
        Shown<Button>("button", DumpButton),
        Shown<RectTransform>("rect", DumpRect),
        Shown<Camera>("camera", DumpCamera),
        Shown<VirtualCamera>("virtualCamera", DumpVirtualCamera),
        Shown<Animator>("animator", DumpAnimator),
        Shown<AudioSource>("audio", DumpAudio),
        Shown<ParticleEffect>("particles", DumpParticles),
    };
    return kinds;
}

}  // namespace

json DumpObject(const GameObject& object) {
    // A UI element's transform is placed by its layout; bring it up to date before reading it.
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
        rect->Resolve();
    json dump{{"path", object.Path()},
              {"active", object.activeInHierarchy()},
              {"position", Vector(object.transform().position())}};
    for (const Kind& kind : Kinds()) {
        json fields = kind.dump(object);
        if (!fields.is_null())
            dump[std::string(kind.key)] = std::move(fields);
    }
    return dump;
}

}  // namespace soiree
