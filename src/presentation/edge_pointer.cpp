#include "presentation/edge_pointer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/authoring.h"
#include "platform/ui_screen.h"

namespace soiree {
namespace {

// Space between the marker and its text, canvas units.
constexpr float kTextGap = 24.0f;
// A world label's average character advance, in font sizes: enough to tell a hint that runs off
// the screen's side from one that fits.
constexpr float kAdvancePerCharacter = 0.62f;
// Its line's height with the outline, in font sizes.
constexpr float kLineHeight = 1.5f;
// A world hint drawn less opaque than this (faded or left out near the screen's boxes) is not
// readable, and the band shows its text instead.
constexpr float kReadableOpacity = 0.5f;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.max().x <= outer.max().x && inner.y >= outer.y &&
           inner.max().y <= outer.max().y;
}

void ShowBody(const Ref<GameObject>& body, bool shown) {
    if (body && body->activeSelf() != shown)
        body->SetActive(shown);
}

}  // namespace

void EdgePointer::Awake() {
    _camera = scene().FindObjectOfType<Camera>();
    if (plate)
        _plateSize = plate->sizeDelta();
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
        // In sight: nothing to add, unless its world hint runs off the screen or was not drawn
        // readable; then the hint's text is shown whole on a band, without a marker.
        const std::optional<Rect> hint = HintBox();
        const std::optional<Rect> cut = hint && !Inside(*hint, safe) ? hint : std::nullopt;
        const bool hidden = hint && hintSource->drawnOpacity() < kReadableOpacity;
        if (!cut && !hidden) {
            ShowBody(body, false);
            return;
        }
        transform().SetPosition({point.x, point.y, 0.0f});
        ShowMarker(false);
        // The band spans the screen. A cut hint is covered by it. A hidden one (by the counters or
        // the buttons) gets it as a caption on the far side of the screen, away from the hint and
        // its arrow, where the band does not itself keep the hint hidden.
        const float height = std::max(_plateSize.y * scale, hint->height);
        if (plate)
            plate->SetSizeDelta({safe.width / scale, height / scale});
        float y = hint->center().y;
        if (!cut) {
            y = hint->center().y > safe.center().y ? safe.y + captionMargin * scale + height * 0.5f
                                                   : bounds.max().y - height * 0.5f;
        }
        PlacePlate({safe.center().x, y}, safe, scale);
        ShowBody(body, true);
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
    const Vector2 edge = centre + direction * std::min(reachX, reachY);
    _direction = direction;
    transform().SetPosition({edge.x, edge.y, 0.0f});
    ShowMarker(true);
    if (marker) {
        const float degrees = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
        marker->transform().SetLocalRotation(math::Euler({0.0f, 0.0f, degrees}));
    }
    // The text sits on the marker's inner side.
    if (plate) {
        plate->SetSizeDelta(_plateSize);
        const Vector2 half = plate->rect().size() * 0.5f * scale;
        const float reach =
            std::abs(direction.x) * half.x + std::abs(direction.y) * half.y + kTextGap * scale;
        PlacePlate(edge - direction * reach, safe, scale);
    }
    ShowBody(body, true);
}

std::optional<Rect> EdgePointer::HintBox() const {
    if (!hintSource || !hintSource->IsWorldSpace() || !hintSource->gameObject().activeInHierarchy())
        return std::nullopt;
    // Drawn centred on its transform, one font size per world unit as seen from the camera.
    const Transform& at = hintSource->transform();
    const Vector3 centre = _camera->WorldToScreenPoint(at.position());
    if (centre.z <= 0.0f)
        return std::nullopt;
    const Vector3 above = _camera->WorldToScreenPoint(at.position() + at.up());
    const float pixelSize = hintSource->fontSize * glm::length(Vector2(above) - Vector2(centre));
    const float halfWidth =
        0.5f * kAdvancePerCharacter * pixelSize * static_cast<float>(hintSource->text().size());
    const float halfHeight = kLineHeight * 0.5f * pixelSize;
    return Rect{centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

void EdgePointer::ShowMarker(bool shown) {
    if (marker && marker->gameObject().activeSelf() != shown)
        marker->gameObject().SetActive(shown);
}

void EdgePointer::PlacePlate(const Vector2& wanted, const Rect& safe, float scale) {
    if (!plate)
        return;
    if (hintSource && label && label->text() != hintSource->text())
        label->SetText(hintSource->text());
    // Whole inside the safe area.
    const Vector2 half = plate->rect().size() * 0.5f * scale;
    const Vector2 gap =
        glm::min(Vector2(kTextGap * scale), glm::max(Vector2(0.0f), safe.size() * 0.5f - half));
    const Vector2 low = safe.min() + half + gap;
    const Vector2 high = glm::max(low, safe.max() - half - gap);
    const Vector2 at = glm::clamp(wanted, low, high);
    plate->transform().SetPosition({at.x, at.y, 0.0f});
}

SOIREE_AUTHORED(EdgePointer, Field("target", &EdgePointer::target),
                Field("hintSource", &EdgePointer::hintSource), Field("body", &EdgePointer::body),
                Field("marker", &EdgePointer::marker), Field("plate", &EdgePointer::plate),
                Field("label", &EdgePointer::label),
                Field("edgeMargin", &EdgePointer::edgeMargin, NotNegative),
                Field("topMargin", &EdgePointer::topMargin, NotNegative),
                Field("captionMargin", &EdgePointer::captionMargin, NotNegative),
                Shown("IsPointing", &EdgePointer::IsPointing))

}  // namespace soiree
