#include "presentation/edge_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/authoring.h"
#include "platform/ui_screen.h"

namespace soiree {
namespace {

// Space between the marker and its text, canvas units.
constexpr float kTextGap = 24.0f;

void ShowBody(const Ref<GameObject>& body, bool shown) {
    if (body && body->activeSelf() != shown)
        body->SetActive(shown);
}

}  // namespace

void EdgePointer::Awake() {
    _camera = scene().FindObjectOfType<Camera>();
    ShowBody(body, false);
}

void EdgePointer::PointAt(GameObject& object, std::string text) {
    target = object;
    hintSource = Ref<TextLabel>();
    if (label)
        label->SetText(std::move(text));
}

void EdgePointer::Clear() {
    target = Ref<GameObject>();
    ShowBody(body, false);
}

bool EdgePointer::IsPointing() const {
    return body && body->activeSelf();
}

Vector2 EdgePointer::MarkerPosition() const {
    const Vector3 at = transform().position();
    return {at.x, at.y};
}

void EdgePointer::LateUpdate() {
    if (!target || !target->activeInHierarchy() || !_camera) {
        ShowBody(body, false);
        return;
    }
    const Screen& screen = Screen::Of(scene());
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
    const float scale = canvas != nullptr ? canvas->rootCanvas().scaleFactor() : 1.0f;
    const Rect& safe = screen.safeArea();
    const float side = edgeMargin * scale;
    const float top = topMargin * scale;
    const Rect bounds{safe.x + side, safe.y + side, std::max(1.0f, safe.width - 2.0f * side),
                      std::max(1.0f, safe.height - side - top)};

    const Vector3 projected = _camera->WorldToScreenPoint(target->transform().position());
    const Vector2 point{projected.x, projected.y};
    if (projected.z > 0.0f && bounds.Contains(point)) {
        ShowBody(body, false);
        return;
    }
    // Behind the camera the projection is mirrored: the target lies the other way.
    const Vector2 centre = bounds.center();
    Vector2 toward = projected.z > 0.0f ? point - centre : centre - point;
    if (glm::length(toward) < 1e-3f)
        toward = {0.0f, -1.0f};
    const Vector2 direction = glm::normalize(toward);
    // Where the ray from the centre leaves the bounds.
    const float reachX = std::abs(direction.x) > 1e-6f ? bounds.width * 0.5f / std::abs(direction.x) : 1e9f;
    const float reachY = std::abs(direction.y) > 1e-6f ? bounds.height * 0.5f / std::abs(direction.y) : 1e9f;
    Place(centre + direction * std::min(reachX, reachY), direction, safe, scale);
    ShowBody(body, true);
}

void EdgePointer::Place(const Vector2& marker, const Vector2& direction, const Rect& safe, float scale) {
    _direction = direction;
    transform().SetPosition({marker.x, marker.y, 0.0f});
    if (chevron) {
        const float degrees = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
        chevron->transform().SetLocalRotation(math::Euler({0.0f, 0.0f, degrees}));
    }
    if (!plate)
        return;
    if (hintSource && label && label->text() != hintSource->text())
        label->SetText(hintSource->text());
    // The text sits on the marker's inner side, whole inside the safe area.
    const Vector2 half = plate->rect().size() * 0.5f * scale;
    const float gap = kTextGap * scale;
    const float reach = std::abs(direction.x) * half.x + std::abs(direction.y) * half.y + gap;
    Vector2 at = marker - direction * reach;
    at.x =
        std::clamp(at.x, safe.x + half.x + gap, std::max(safe.x + half.x + gap, safe.max().x - half.x - gap));
    at.y =
        std::clamp(at.y, safe.y + half.y + gap, std::max(safe.y + half.y + gap, safe.max().y - half.y - gap));
    plate->transform().SetPosition({at.x, at.y, 0.0f});
}

SOIREE_AUTHORED(EdgePointer, Field("target", &EdgePointer::target),
                Field("hintSource", &EdgePointer::hintSource), Field("body", &EdgePointer::body),
                Field("chevron", &EdgePointer::chevron), Field("plate", &EdgePointer::plate),
                Field("label", &EdgePointer::label),
                Field("edgeMargin", &EdgePointer::edgeMargin, NotNegative),
                Field("topMargin", &EdgePointer::topMargin, NotNegative),
                Shown("IsPointing", &EdgePointer::IsPointing))

}  // namespace soiree
