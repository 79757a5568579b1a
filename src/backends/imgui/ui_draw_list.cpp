#include "backends/imgui/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "backends/imgui/ui_icons.h"
#include "backends/imgui/ui_particles.h"

namespace soiree::ui_draw {

namespace {

// Points along a full turn of a radial fill; the fill cuts the last step exactly.
constexpr int kRadialSteps = 72;
// Advances of inline sprites and the height of a line, in line sizes (the renderer's own spacing).
constexpr float kCoinAdvance = 1.05f;
constexpr float kIconAdvance = 1.8f;
constexpr float kLineHeight = 1.1f;
// Overlay graphics at least this opaque hide what lies under them.
constexpr float kBoxOpacity = 0.5f;
// A graphic covering this much of the screen is a dim over the game, not a box.
constexpr float kScreenDimShare = 0.8f;
// World labels fade out over this many line heights as they come to a box.
constexpr float kFadeLines = 0.5f;
// Before fading, a label near a box is moved sideways by up to this many line heights, in steps of
// kMoveAsideStepLines, when that clears it: a hint beside the gear stays whole and readable.
constexpr float kMoveAsideLines = 1.5f;
constexpr float kMoveAsideStepLines = 0.25f;
// Boxed in on both sides, it is moved up or down by up to this many line heights instead (away
// from the nearer of the screen's top and bottom first), in the same steps: a hint squeezed between
// two counters at the top steps down below them. Neither move lands it on another world label.
constexpr float kMoveVerticallyLines = 2.5f;

Rect BoundsOf(const Quad& quad) {
    Vector2 low = quad.corners[0], high = quad.corners[0];
    for (const Vector2& corner : quad.corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A character's advance in line sizes: the UI face's (DejaVu Sans Bold) by kind of character,
// each kind's widest but for a few, so that a line is never estimated much narrower than drawn.
float CharacterAdvance(unsigned char c) {
    if (c == ' ')
        return 0.35f;
    if (std::strchr("ijl|!.,:;'", c) != nullptr)
        return 0.36f;
    if (std::strchr("frtI()[]/-", c) != nullptr)
        return 0.5f;
    if (std::strchr("mwMW%", c) != nullptr)
        return 1.05f;
    if (c >= 'A' && c <= 'Z')
        return 0.8f;
    return 0.72f;  // digits, the other small letters, signs and anything beyond ASCII
}

// Width of a text run in line sizes (continuation bytes of UTF-8 add nothing).
float TextAdvance(const std::string& text) {
    float advance = 0.0f;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            advance += CharacterAdvance(byte);
    }
    return advance;
}

float Gap(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, a.x - b.max().x, b.x - a.max().x});
    const float dy = std::max({0.0f, a.y - b.max().y, b.y - a.max().y});
    return std::hypot(dx, dy);
}

// Maps (u, v) into the quad: u runs from the left edge to the right, v from bottom to top, so (0,
// 0) is corner 0 and (1, 1) is corner 2. It works on projected corners, so fills follow a rotated
// or slanted quad.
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

// Moves (and if need be shrinks) a world label's lines inside the safe area; false when its point
// lies outside it, where the label is not drawn.
bool KeepInside(UiCommand& label, const Rect& safe) {
    const Vector2 point = BoundsOf(label.quad).center();
    if (!(point.x >= safe.x && point.x <= safe.max().x && point.y >= safe.y && point.y <= safe.max().y))
        return false;
    Rect block = TextBlockBounds(label);
    const float fit = std::min(
        {1.0f, safe.width / std::max(block.width, 1.0f), safe.height / std::max(block.height, 1.0f)});
    if (fit < 1.0f) {
        label.pixelSize *= fit;
        block = TextBlockBounds(label);
    }
    const Vector2 shift{std::max(0.0f, safe.x - block.x) - std::max(0.0f, block.max().x - safe.max().x),
                        std::max(0.0f, safe.y - block.y) - std::max(0.0f, block.max().y - safe.max().y)};
    for (Vector2& corner : label.quad.corners) corner += shift;
    return true;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

// The first of the shifts `step` * 1, -1, 2, -2 ... `steps` (along x when `sideways`, else along y,
// with `sign` giving the first direction) that keeps `block` inside `safe` and `isClear`; none when
// none does.
template <typename IsClear>
std::optional<Vector2> ClearShift(const Rect& block, const IsClear& isClear, const Rect& safe, float step,
                                  int steps, bool sideways, float sign) {
    for (int at = 1; at <= steps; ++at) {
        for (const float reach :
             {sign * step * static_cast<float>(at), -sign * step * static_cast<float>(at)}) {
            const Vector2 shift = sideways ? Vector2(reach, 0.0f) : Vector2(0.0f, reach);
            const Rect moved{block.x + shift.x, block.y + shift.y, block.width, block.height};
            const bool inside = sideways ? moved.x >= safe.x && moved.max().x <= safe.max().x
                                         : moved.y >= safe.y && moved.max().y <= safe.max().y;
            if (inside && isClear(moved))
                return shift;
        }
    }
    return std::nullopt;
}

}  // namespace

Color EffectiveColor(const Graphic& graphic) {
    Color color = graphic.color;
    if (const auto* button = graphic.gameObject().GetComponentInParent<Button>()) {
        float shade = 1.0f;
        // Disabled wins over pressed, and only it lowers alpha: a red of 0.8 becomes 0.44.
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
    // The sweep is split evenly, so the last point lands on the fill angle: 0.25 gives 18 steps of
    // 5 degrees and, with the centre, 20 points. The minimum of 1 keeps the division below valid
    // when the fill is 0.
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

float InlineSpriteAdvance(const TextRun& sprite) {
    return IconNamed(sprite.spriteName) != UiIcon::None ? kIconAdvance : kCoinAdvance;
}

Rect TextBlockBounds(const UiCommand& text) {
    const float size = text.pixelSize;
    float widest = 0.0f, width = 0.0f;
    int lines = 1;
    for (const TextRun& run : text.label->Runs()) {
        if (run.kind == TextRunKind::LineBreak) {
            ++lines;
            width = 0.0f;
            continue;
        }
        width += size * (run.kind == TextRunKind::Sprite ? InlineSpriteAdvance(run) : TextAdvance(run.text));
        widest = std::max(widest, width);
    }
    const Rect quad = BoundsOf(text.quad);
    const float height = size * kLineHeight * static_cast<float>(lines);
    float left = quad.center().x - widest * 0.5f;
    if (text.label->alignment == TextAlignment::Left)
        left = quad.x;
    else if (text.label->alignment == TextAlignment::Right)
        left = quad.max().x - widest;
    return {left, quad.center().y - height * 0.5f, widest, height};
}

float ClearanceAlpha(const Rect& label, const std::vector<Rect>& boxes, float margin) {
    float alpha = 1.0f;
    for (const Rect& box : boxes) {
        const float gap = Gap(label, box);
        alpha = std::min(alpha, margin > 0.0f ? math::Clamp01(gap / margin) : (gap > 0.0f ? 1.0f : 0.0f));
    }
    return alpha;
}

const std::vector<UiCommand>& UiDrawListBuilder::Build(Scene& scene) {
    _commands.clear();
    _boxes.clear();
    AddWorldLabels(scene);
    const size_t labelCount = _commands.size();
    CanvasesInDrawOrder(scene, _canvases);
    for (Canvas* canvas : _canvases) {
        const Camera* camera = DrawingCamera(*canvas);
        if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay && camera == nullptr)
            continue;
        const size_t from = _commands.size();
        _graphics.clear();
        canvas->GraphicsInDrawOrder(_graphics);
        for (const Graphic* graphic : _graphics) AddCanvasGraphic(*graphic, camera, _commands);
        if (canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
            CollectBoxes(scene, from);
    }
    FadeWorldLabelsNearBoxes(scene, labelCount);
    AppendUiParticles(scene, _commands);
    return _commands;
}

void UiDrawListBuilder::CollectBoxes(const Scene& scene, size_t from) {
    const Screen* screen = scene.GetSystem<Screen>();
    const float screenArea = screen != nullptr ? screen->size().x * screen->size().y : 0.0f;
    for (size_t at = from; at < _commands.size(); ++at) {
        const UiCommand& command = _commands[at];
        if (command.color.a < kBoxOpacity)
            continue;
        const Rect box =
            command.kind == UiCommand::Kind::Text ? TextBlockBounds(command) : BoundsOf(command.quad);
        if (screenArea > 0.0f && box.width * box.height >= kScreenDimShare * screenArea)
            continue;
        _boxes.push_back(box);
    }
}

void UiDrawListBuilder::FadeWorldLabelsNearBoxes(const Scene& scene, size_t labelCount) {
    const Screen* screen = scene.GetSystem<Screen>();
    // Where each world label stands once kept inside the safe area (none when it is left out): a
    // label moved clear of a box must not land on another one.
    _labelBlocks.clear();
    for (size_t at = 0; at < labelCount; ++at) {
        UiCommand& label = _commands[at];
        const bool inside = screen == nullptr || KeepInside(label, screen->safeArea());
        _labelBlocks.push_back(inside ? std::optional<Rect>(TextBlockBounds(label)) : std::nullopt);
    }
    size_t kept = 0;
    for (size_t at = 0; at < _commands.size(); ++at) {
        UiCommand& command = _commands[at];
        if (at < labelCount) {
            if (!_labelBlocks[at]) {
                _worldLabels[at]->ReportDrawnOpacity(0.0f);
                continue;
            }
            const float margin = command.pixelSize * kFadeLines;
            float alpha = ClearanceAlpha(*_labelBlocks[at], _boxes, margin);
            // One whose middle lies under a box (a panel, the pointer's band) stays hidden by it;
            // one that only reaches over or near a box moves clear when it can.
            const Vector2 middle = _labelBlocks[at]->center();
            const bool underABox = std::any_of(_boxes.begin(), _boxes.end(),
                                               [&middle](const Rect& box) { return box.Contains(middle); });
            if (alpha < 1.0f && screen != nullptr && !underABox &&
                MoveClear(command, at, margin, screen->safeArea()))
                alpha = 1.0f;
            _worldLabels[at]->ReportDrawnOpacity(alpha);
            if (alpha <= 0.0f)
                continue;
            command.color.a *= alpha;
        }
        if (kept != at)
            _commands[kept] = std::move(command);
        ++kept;
    }
    _commands.resize(kept);
}

bool UiDrawListBuilder::MoveClear(UiCommand& label, size_t index, float margin, const Rect& safe) {
    const auto isClear = [&](const Rect& moved) {
        if (ClearanceAlpha(moved, _boxes, margin) < 1.0f)
            return false;
        for (size_t other = 0; other < _labelBlocks.size(); ++other) {
            if (other != index && _labelBlocks[other] && Overlaps(moved, *_labelBlocks[other]))
                return false;
        }
        return true;
    };
    const Rect block = *_labelBlocks[index];
    const float step = label.pixelSize * kMoveAsideStepLines;
    std::optional<Vector2> shift = ClearShift(
        block, isClear, safe, step, static_cast<int>(kMoveAsideLines / kMoveAsideStepLines), true, 1.0f);
    if (!shift) {
        const float awayFromNearerEdge = block.center().y > safe.center().y ? -1.0f : 1.0f;
        shift = ClearShift(block, isClear, safe, step,
                           static_cast<int>(kMoveVerticallyLines / kMoveAsideStepLines), false,
                           awayFromNearerEdge);
    }
    if (!shift)
        return false;
    for (Vector2& corner : label.quad.corners) corner += *shift;
    _labelBlocks[index]->x += shift->x;
    _labelBlocks[index]->y += shift->y;
    return true;
}

void UiDrawListBuilder::AddWorldLabels(Scene& scene) {
    _labels.clear();
    _labelSources.clear();
    _labelOrder.clear();
    _worldLabels.clear();
    const Camera* camera = scene.FirstActive<Camera>();
    for (TextLabel* label : scene.Active<TextLabel>()) {
        if (label->gameObject().GetComponentInParent<Canvas>(true) != nullptr)
            continue;
        // Left out unless it is drawn below.
        label->ReportDrawnOpacity(0.0f);
        float depth = 0.0f;
        if (camera == nullptr)
            continue;
        if (std::optional<UiCommand> command = WorldLabel(*label, *camera, depth)) {
            _labelOrder.emplace_back(depth, _labels.size());
            _labels.push_back(*command);
            _labelSources.push_back(label);
        }
    }
    // Farthest first; equal depths keep scene order (the index breaks the tie).
    std::sort(_labelOrder.begin(), _labelOrder.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [depth, index] : _labelOrder) {
        _commands.push_back(_labels[index]);
        _worldLabels.push_back(_labelSources[index]);
    }
}

}  // namespace soiree::ui_draw
