#include "backends/imgui/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "backends/imgui/ui_particles.h"

namespace soiree::ui_draw {

namespace {

// Points along a full turn of a radial fill; the fill cuts the last step exactly.
constexpr int kRadialSteps = 72;

Vector2 Bilinear(const Quad& quad, float u, float v) {
    const Vector2 bottom = quad.corners[0] + (quad.corners[3] - quad.corners[0]) * u;
    const Vector2 top = quad.corners[1] + (quad.corners[2] - quad.corners[1]) * u;
    return bottom + (top - bottom) * v;
}

// Projects a world point; false when it lies behind the camera.
bool Project(const Camera* camera, const Vector3& world, Vector2& screen) {
    if (camera == nullptr) {
        screen = Vector2(world.x, world.y);
        return true;
    }
    const Vector3 point = camera->WorldToScreenPoint(world);
    if (point.z <= 0.0f)
        return false;
    screen = Vector2(point.x, point.y);
    return true;
}

Camera* DrawingCamera(const Canvas& root) {
    if (root.renderMode == CanvasRenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (Camera* camera = root.eventCamera())
        return camera;
    return root.scene().FirstActive<Camera>();
}

void AddCanvasGraphic(const Graphic& graphic, const Camera* camera, std::vector<UiCommand>& out) {
    const auto* rect = graphic.gameObject().GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    UiCommand command;
    for (int i = 0; i < 4; ++i) {
        if (!Project(camera, corners[i], command.quad.corners[i]))
            return;
    }
    command.color = EffectiveColor(graphic);
    if (command.color.a <= 0.0f)
        return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        command.kind = UiCommand::Kind::Image;
        command.sprite = image->sprite;
        command.type = image->type;
        command.fillMethod = image->fillMethod;
        command.fillAmount = image->fillAmount();
        if (image->type == ImageType::Filled && command.fillAmount <= 0.0f)
            return;
    } else if (const auto* label = dynamic_cast<const TextLabel*>(&graphic)) {
        if (label->text().empty())
            return;
        command.kind = UiCommand::Kind::Text;
        command.label = label;
        const float localHeight = rect->rect().height;
        const float screenHeight = glm::length(command.quad.corners[1] - command.quad.corners[0]);
        const float pixelsPerUnit = localHeight > 1e-4f ? screenHeight / localHeight : 1.0f;
        command.pixelSize = label->fontSize * pixelsPerUnit;
    } else {
        return;
    }
    out.push_back(std::move(command));
}

// A label in the world without a canvas: centred on its transform, sized by its distance, with its
// screen `depth`; nothing when it cannot be seen.
std::optional<UiCommand> WorldLabel(const TextLabel& label, const Camera& camera, float& depth) {
    const Vector3 position = label.transform().position();
    const Vector3 screen = camera.WorldToScreenPoint(position);
    if (screen.z <= 0.0f || label.text().empty())
        return std::nullopt;
    const Vector3 above = camera.WorldToScreenPoint(position + label.transform().up());
    const float pixelsPerUnit = glm::length(Vector2(above) - Vector2(screen));
    UiCommand command;
    command.kind = UiCommand::Kind::Text;
    command.label = &label;
    command.color = EffectiveColor(label);
    command.pixelSize = label.fontSize * pixelsPerUnit;
    const Vector2 centre{screen.x, screen.y};
    for (Vector2& corner : command.quad.corners) corner = centre;
    depth = screen.z;
    if (command.color.a > 0.0f && command.pixelSize >= 1.0f)
        return command;
    return std::nullopt;
}

}  // namespace

Color EffectiveColor(const Graphic& graphic) {
    Color color = graphic.color;
    if (const auto* button = graphic.gameObject().GetComponentInParent<Button>()) {
        float shade = 1.0f;
        if (!button->interactable()) {
            shade = kDisabledShade;
            color.a *= kDisabledAlpha;
        } else if (button->IsPressed()) {
            shade = kPressedShade;
        }
        color.r *= shade;
        color.g *= shade;
        color.b *= shade;
    }
    return color;
}

std::vector<Vector2> FilledOutline(const Quad& quad, FillMethod method, float amount, bool round) {
    const float fill = math::Clamp01(amount);
    switch (method) {
        case FillMethod::Horizontal:
            return {quad.corners[0], quad.corners[1], Bilinear(quad, fill, 1.0f), Bilinear(quad, fill, 0.0f)};
        case FillMethod::Vertical:
            return {quad.corners[0], Bilinear(quad, 0.0f, fill), Bilinear(quad, 1.0f, fill), quad.corners[3]};
        case FillMethod::Radial360:
            break;
    }
    std::vector<Vector2> fan{Bilinear(quad, 0.5f, 0.5f)};
    const float sweep = fill * 2.0f * math::kPi;
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * kRadialSteps)));
    for (int i = 0; i <= steps; ++i) {
        const float angle = sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(angle), c = std::cos(angle);
        // Out from the centre to the ellipse or to the rectangle's edge.
        const float reach = round ? 0.5f : 0.5f / std::max(std::abs(s), std::abs(c));
        fan.push_back(Bilinear(quad, 0.5f + s * reach, 0.5f + c * reach));
    }
    return fan;
}

const std::vector<UiCommand>& UiDrawListBuilder::Build(const Scene& scene) {
    _commands.clear();
    AddWorldLabels(scene);
    CanvasesInDrawOrder(scene, _canvases);
    for (Canvas* canvas : _canvases) {
        const Camera* camera = DrawingCamera(*canvas);
        if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay && camera == nullptr)
            continue;
        _graphics.clear();
        canvas->GraphicsInDrawOrder(_graphics);
        for (const Graphic* graphic : _graphics) AddCanvasGraphic(*graphic, camera, _commands);
    }
    AppendUiParticles(scene, _commands);
    return _commands;
}

void UiDrawListBuilder::AddWorldLabels(const Scene& scene) {
    const Camera* camera = scene.FirstActive<Camera>();
    if (camera == nullptr)
        return;
    _labels.clear();
    _labelOrder.clear();
    for (const TextLabel* label : scene.Active<TextLabel>()) {
        if (label->gameObject().GetComponentInParent<Canvas>(true) != nullptr)
            continue;
        float depth = 0.0f;
        if (std::optional<UiCommand> command = WorldLabel(*label, *camera, depth)) {
            _labelOrder.emplace_back(depth, _labels.size());
            _labels.push_back(*command);
        }
    }
    // Farthest first; equal depths keep scene order (the index breaks the tie).
    std::sort(_labelOrder.begin(), _labelOrder.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [depth, index] : _labelOrder) _commands.push_back(_labels[index]);
}

}  // namespace soiree::ui_draw
