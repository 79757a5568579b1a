/*
 * Places UI rectangles, orders what canvases draw, and turns pointer events into button clicks and
 * slider values. Layout runs top down: a root canvas fits itself to the screen or a camera, then
 * LayoutTree hands each parent's rect to its children. Below the root, SyncIn takes in moves made
 * directly on a transform, and WriteIn puts the anchored position back onto it and remembers what
 * it wrote. World corners and hit tests call Resolve first, which brings the ancestors up to date
 * between layouts. Hit tests and slider drags share one conversion from screen point to local
 * point.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include "platform/authored_json.h"

namespace soiree {
namespace {

// How far in front of an overlay element's plane a pointer's ray starts, in pixels.
constexpr float kOverlayRayLead = 1000.0f;
// Rays closer than this to running along a plane do not hit it.
constexpr float kParallelEpsilon = 1e-6f;

Vector2 Planar(const Vector3& point) {
    return {point.x, point.y};
}

bool AllFinite(const Vector3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// Goes depth first with an object's own graphics ahead of its children's, so children come later
// in the draw order. An inactive object leaves out its whole branch. Only activeSelf is tested, so
// the caller has to check the objects above the first one.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeSelf())
        return;
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->enabled() && !component->IsDestroyed())
            out.push_back(graphic);
    }
    for (Transform* child : object.transform().children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

// Lays out the RectTransforms below `object`, parents before children; `parentArea` is the rect of
// `object`'s RectTransform (nullptr without one). Inactive objects are skipped unless asked for:
// the frame's layout leaves them, and whatever reads one brings it up to date (Resolve).
void LayoutTree(const Transform& object, const Rect* parentArea, bool includeInactive) {
    for (Transform* child : object.children()) {
        const GameObject& childObject = child->gameObject();
        if (!includeInactive && !childObject.activeSelf())
            continue;
        const RectTransform* rect = childObject.GetComponent<RectTransform>();
        // A child without a RectTransform cuts the line: rects below it get no parent area, so
        // their anchors refer to a zero-size area at the origin. parentRect gives the same answer
        // when such a rect is read by itself.
        if (rect == nullptr) {
            LayoutTree(*child, nullptr, includeInactive);
            continue;
        }
        rect->SyncIn(parentArea);
        // RectIn works from the area passed down, which spares the climb through the ancestors
        // that rect() would make for each element.
        const Rect area = rect->RectIn(parentArea);
        LayoutTree(*child, &area, includeInactive);
    }
}

// ---- RectTransform ----

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        return *rect;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    SetAnchors(_anchorMin, anchor);
}

// The anchored position is kept, so the element moves with its anchors. In a parent 100 wide with
// a centred pivot, an element at anchored x 10 goes from local x 10 to -40 when both anchors
// change from 0.5 to 0. Sync has to run first, with the old anchors; otherwise Write would
// overwrite a move made through the transform since the last layout.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    const RectTransform* parent = parentRect();
    Sync(parent);
    _anchorMin = min;
    _anchorMax = max;
    Write(parent);
}

// The pivot shifts the anchor reference only when the anchors are apart. With both anchors
// together the transform stays put and the rectangle shifts around it.
void RectTransform::SetPivot(const Vector2& pivot) {
    const RectTransform* parent = parentRect();
    Sync(parent);
    _pivot = pivot;
    Write(parent);
}

// Although const, this can change state: Sync takes in a move made through the transform and
// rewrites the local position for the parent's present size.
Vector2 RectTransform::anchoredPosition() const {
    Sync(parentRect());
    return _anchoredPosition;
}

// No Sync is needed, because the new value replaces whatever a move through the transform would
// have given.
void RectTransform::SetAnchoredPosition(const Vector2& position) {
    _anchoredPosition = position;
    Write(parentRect());
}

// Nothing is written, because the element's own position does not depend on its size. Children
// anchored to it follow at the next layout or Resolve.
void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    _sizeDelta = sizeDelta;
}

// Climbs through the parent rects. With a parent 200 wide, anchors at 0.25 and 0.75 and a size
// delta of 20, the width is 200 * 0.5 + 20 = 120. Without a parent rect the size delta is the
// whole size.
Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->size() : Vector2(0.0f);
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

// Must agree with rect(), which works out the parent's size itself. The pivot is the local origin:
// a width of 120 with pivot 0.5 runs from -60 to 60.
Rect RectTransform::RectIn(const Rect* parentArea) const {
    const Vector2 parentSize =
        parentArea != nullptr ? Vector2(parentArea->width, parentArea->height) : Vector2(0.0f);
    const Vector2 extent = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * extent.x, -_pivot.y * extent.y, extent.x, extent.y};
}

Rect RectTransform::rect() const {
    const Vector2 extent = size();
    return {-_pivot.x * extent.x, -_pivot.y * extent.y, extent.x, extent.y};
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

// The corners go round from the low x, low y corner by way of low x, high y. Resolve comes first,
// since the transform may still hold a place from before the parent changed.
void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Resolve();
    const Rect local = rect();
    const Transform& placed = transform();
    corners[0] = placed.TransformPoint({local.x, local.y, 0.0f});
    corners[1] = placed.TransformPoint({local.x, local.y + local.height, 0.0f});
    corners[2] = placed.TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
    corners[3] = placed.TransformPoint({local.x + local.width, local.y, 0.0f});
}

// Gives the upright box around the four projected corners, so a rotated element gets a box larger
// than itself. The limits start inverted, so the first corner sets both.
Rect RectTransform::ScreenRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    Canvas* owner = canvas();
    const Camera* camera = owner != nullptr ? owner->rootCanvas().eventCamera() : nullptr;
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector2 point = WorldToScreenPoint(camera, corner);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Ancestors go first, because an element's place depends on its parent's rect. A root canvas is
// placed by PlaceRoot and skips Sync, since its place does not come from anchors.
void RectTransform::Resolve() const {
    const RectTransform* parent = parentRect();
    if (parent != nullptr)
        parent->Resolve();
    Canvas* own = gameObject().GetComponent<Canvas>();
    if (own != nullptr && own->isRootCanvas()) {
        own->PlaceRoot();
        return;
    }
    Sync(parent);
}

// The point that the anchored position counts from, in the parent's local space. For a parent
// running from -50 to 50 with anchors 0.25 and 0.75, low is -25 and high is 25; pivot 0.5 gives 0
// and pivot 1 gives 25.
Vector2 RectTransform::AnchorReference(const Rect* parentArea) const {
    if (parentArea == nullptr)
        return Vector2(0.0f);
    const Rect& area = *parentArea;
    const Vector2 low = area.min() + area.size() * _anchorMin;
    const Vector2 high = area.min() + area.size() * _anchorMax;
    return low + (high - low) * _pivot;
}

void RectTransform::Sync(const RectTransform* parent) const {
    if (parent == nullptr) {
        SyncIn(nullptr);
        return;
    }
    const Rect area = parent->rect();
    SyncIn(&area);
}

// A move is measured against the reference of the last write, not the present one, so a parent
// resized in the meantime is not mistaken for part of the move. Written with reference 50 and
// anchored x 10, then moved from 60 to 75, the element gets anchored x 25; if the reference is now
// 60, WriteIn puts it at 85.
void RectTransform::SyncIn(const Rect* parentArea) const {
    const Vector3 local = transform().localPosition();
    if (!_written || transform().parent() != _writtenParent) {
        // Never laid out, or moved to another parent: it stays where its transform puts it.
        _anchoredPosition = Planar(local) - AnchorReference(parentArea);
    } else if (local != _writtenLocal) {
        // Moved through its transform since the last layout: keep the move.
        _anchoredPosition = Planar(local) - _writtenReference;
    }
    WriteIn(parentArea);
}

void RectTransform::Write(const RectTransform* parent) const {
    if (parent == nullptr) {
        WriteIn(nullptr);
        return;
    }
    const Rect area = parent->rect();
    WriteIn(&area);
}

// Only x and y come from the anchors; z stays as the transform has it. The transform is touched
// only when the place really changes.
void RectTransform::WriteIn(const Rect* parentArea) const {
    const Vector2 reference = AnchorReference(parentArea);
    Transform& placed = transform();
    const Vector3 local = placed.localPosition();
    const Vector3 target{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, local.z};
    if (target != local)
        placed.SetLocalPosition(target);
    // These four fields are what the next SyncIn compares with. They have to match what was just
    // written, or that write would look like a move from outside.
    _writtenLocal = target;
    _writtenReference = reference;
    _writtenParent = placed.parent();
    _written = true;
}

// ---- Canvas ----

float Canvas::scaleFactor() const {
    return ScaleFactorOn(nullptr);
}

// A caller that already has the Screen passes it in to save the lookup. A constant factor or
// reference resolution that is not positive gives 1, which also keeps zero out of the divisions.
float Canvas::ScaleFactorOn(const Screen* known) const {
    if (renderMode == CanvasRenderMode::WorldSpace)
        return 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f))
        return 1.0f;
    const Vector2 screen = (known != nullptr ? *known : Screen::Of(scene())).size();
    if (screenMatchMode == CanvasScreenMatch::Expand) {
        // The reference is turned when the screen has the other orientation: 1920 x 1080 on a 1080
        // x 1920 screen is read as 1080 x 1920 and gives 1.
        const bool turned = (screen.x > screen.y) != (referenceResolution.x > referenceResolution.y);
        const Vector2 reference =
            turned ? Vector2(referenceResolution.y, referenceResolution.x) : referenceResolution;
        // The smaller ratio lets the whole reference area fit. A 2400 x 1080 screen with a 1920 x
        // 1080 reference has ratios 1.25 and 1, so the scale is 1.
        return std::min(screen.x / reference.x, screen.y / reference.y);
    }
    // Blending the logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25.
    const float widthLog = std::log2(screen.x / referenceResolution.x);
    const float heightLog = std::log2(screen.y / referenceResolution.y);
    const float match = math::Clamp01(matchWidthOrHeight);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

// The walk does not stop at the first canvas above but goes up to the top, so the last one found
// is the root. Without a canvas above, it is this one.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (Canvas* canvas = at->gameObject().GetComponent<Canvas>())
            root = canvas;
    }
    return *root;
}

// For an overlay canvas nullptr is the real answer: the conversions below then take world x and y
// as screen pixels. For the other modes it means that no active camera was found.
Camera* Canvas::eventCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (Camera* camera = worldCamera.Get())
        return camera;
    return scene().FirstActive<Camera>();
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    GraphicsInDrawOrder(graphics);
    return graphics;
}

// Appends to the list without clearing it, unlike CanvasesInDrawOrder, so one list can gather
// several canvases.
void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    if (gameObject().activeInHierarchy())
        CollectGraphics(gameObject(), out);
}

// A nested canvas does nothing here, because its root's walk lays it out like any other child.
// PlaceRoot has to come first: it sets the size that the children's area is taken from.
void Canvas::Layout(bool includeInactive) {
    if (!isRootCanvas())
        return;
    PlaceRoot();
    const Rect area = rectTransform().rect();
    LayoutTree(transform(), &area, includeInactive);
}

void Canvas::Awake() {
    Layout();
}

// A world space canvas keeps its own place and size and only gets a RectTransform if it has none.
void Canvas::PlaceRoot() {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        rectTransform();
        return;
    }
    const Screen& screen = Screen::Of(scene());
    const float scale = ScaleFactorOn(&screen);
    RectTransform& rect = rectTransform();
    // With both anchors at one point a parent's size adds nothing, so the size delta is the whole
    // size. A 1920 x 1080 screen at scale 1.5 gives 1280 x 720 units, which the scale brings back
    // to 1920 x 1080.
    rect._anchorMin = rect._anchorMax = rect._pivot = Vector2(0.5f);
    rect._sizeDelta = screen.size() / scale;

    // The overlay placement, one world unit to a pixel and centred on the screen. A camera canvas
    // that finds no camera keeps it as well.
    Vector3 position{screen.size() * 0.5f, 0.0f};
    Quaternion rotation = math::Identity();
    float worldScale = scale;
    const Camera* camera = renderMode == CanvasRenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
    if (camera != nullptr) {
        const Transform& view = camera->transform();
        position = view.position() + view.forward() * planeDistance;
        rotation = view.rotation();
        // The height the camera sees at the plane's distance is spread over the screen's pixels.
        // At distance 10 and a field of view of 60 degrees it is about 11.55 units, so on a screen
        // 1080 high a scale of 1 becomes about 0.0107.
        const float viewHeight =
            2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * math::kDegToRad);
        worldScale = viewHeight * scale / static_cast<float>(screen.height());
    }
    Transform& placed = transform();
    // Both sides need checking: the version shows whether the transform was changed since, and the
    // values show whether the screen, scale or camera now asks for another place.
    if (_placed && _placed->version == placed.version() && _placed->position == position &&
        _placed->rotation == rotation && _placed->localScale == Vector3(worldScale))
        return;
    const Vector3 parentScale = placed.parent() != nullptr ? placed.parent()->lossyScale() : Vector3(1.0f);
    // Divides out the parent's scale so that the canvas ends up at worldScale in the world: under
    // a parent scaled by 2, a wanted 1.5 becomes 0.75.
    const Vector3 localScale = Vector3(worldScale) / parentScale;
    if (placed.position() != position || placed.rotation() != rotation)
        placed.SetPositionAndRotation(position, rotation);
    if (placed.localScale() != localScale)
        placed.SetLocalScale(localScale);
    // The version is read after the writes above, so they do not count as a change from outside.
    // The stored scale is the wanted world scale, the same figure the check above compares with,
    // and not the divided one.
    _placed = RootPlacement{placed.version(), position, rotation, Vector3(worldScale)};
}

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(scene, canvases);
    return canvases;
}

void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : scene.Active<Canvas>()) {
        // Nested canvases are left out, since their graphics are already collected in the walk
        // from their root.
        if (canvas->isRootCanvas())
            out.push_back(canvas);
    }
    // The layer decides before the sorting order, so an overlay canvas with order -5 still comes
    // after a camera canvas with order 10.
    auto layer = [](const Canvas* canvas) {
        return canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
    };
    // Ties keep creation order, which is the order of the active list; an insertion sort keeps it
    // without the scratch buffer a stable sort would allocate, and there are few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        size_t at = i;
        for (; at > 0; --at) {
            const Canvas* before = out[at - 1];
            const bool after = layer(before) != layer(moving) ? layer(before) > layer(moving)
                                                              : before->sortingOrder > moving->sortingOrder;
            if (!after)
                break;
            out[at] = out[at - 1];
        }
        out[at] = moving;
    }
}

// ---- graphics ----

void Image::SetFillAmount(float amount) {
    // NaN is caught on its own, because a clamp built on comparisons can let it through.
    _fillAmount = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

void TextLabel::SetText(std::string text) {
    _text = std::move(text);
    _parsed = false;
}

// Parsing waits until the runs are asked for, so several SetText calls in a row cost one parse.
// The returned reference is to the cached list, which the first call after a new text replaces.
const std::vector<TextRun>& TextLabel::Runs() const {
    if (!_parsed) {
        _runs = ParseTextMarkup(_text);
        _parsed = true;
    }
    return _runs;
}

// A label without a canvas counts as being in world space.
bool TextLabel::IsWorldSpace() const {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
    return canvas == nullptr || canvas->rootCanvas().renderMode == CanvasRenderMode::WorldSpace;
}

// ---- Button ----

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // A press under way is dropped, so a button switched off while held does not stay pressed.
    if (!interactable)
        _pressed = false;
}

void Button::AddListener(std::function<void()> handler) {
    // The false flag marks a listener without an owner, so Click does not ask its empty watch and
    // take it for one whose owner is gone.
    _listeners.push_back({std::move(handler), {}, false});
}

void Button::AddListener(std::function<void()> handler, LifeWatch owner) {
    _listeners.push_back({std::move(handler), std::move(owner), true});
}

void Button::RemoveAllListeners() {
    _listeners.clear();
}

void Button::Click() {
    if (!_interactable || !isActiveAndEnabled())
        return;
    // Works on a copy, because a handler may add or remove listeners. One added now waits for the
    // next click, and one removed now is still called in this click.
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) {
        // Tested right before the call, so an owner that an earlier handler destroyed is skipped.
        if (listener.owned && listener.owner.expired())
            continue;
        if (listener.handler)
            listener.handler();
    }
    std::erase_if(_listeners,
                  [](const Listener& listener) { return listener.owned && listener.owner.expired(); });
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = _interactable;
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

// ---- Slider ----

void Slider::Awake() {
    SetValue(_value);
    ShowFill();
}

void Slider::SetValue(float value) {
    // The ends may be given the wrong way round; std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
    // An unchanged value stops here. That keeps listeners quiet and lets a handler set the same
    // value again without going round in circles.
    if (clamped == _value)
        return;
    _value = clamped;
    ShowFill();
    // The copy lets handlers add listeners. Each call reads _value afresh, so if one handler sets
    // another value, the later ones get the newer value.
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) {
        if (!listener.owner.expired() && listener.handler)
            listener.handler(_value);
    }
    std::erase_if(_listeners, [](const Listener& listener) { return listener.owner.expired(); });
}

// Also works for a reversed range: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. A range
// of zero gives 0 instead of dividing by it.
float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return std::abs(range) > 0.0f ? math::Clamp01((_value - minValue) / range) : 0.0f;
}

void Slider::AddListener(std::function<void(float)> handler, LifeWatch owner) {
    _listeners.push_back({std::move(handler), std::move(owner)});
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromScreenPoint(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromScreenPoint(event.position);
}

// Only the place along the width counts, so a drag that strays above or below the slider still
// works, and one past an end holds that end.
void Slider::SetFromScreenPoint(const Vector2& screenPoint) {
    if (!_interactable || !isActiveAndEnabled())
        return;
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    Canvas* canvas = rect->canvas();
    const Camera* camera = canvas != nullptr ? canvas->rootCanvas().eventCamera() : nullptr;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local))
        return;
    const Rect area = rect->rect();
    // With the area from -100 and 200 wide, local x 50 gives 0.75, which is 7.5 in a range of 0 to
    // 10.
    const float along = area.width > 0.0f ? math::Clamp01((local.x - area.x) / area.width) : 0.0f;
    SetValue(minValue + along * (maxValue - minValue));
}

void Slider::ShowFill() {
    if (fill)
        fill->SetFillAmount(normalizedValue());
}

// ---- conversions ----

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        const Camera* camera, Vector2& localPoint) {
    // The transform must be current before its plane is read. From here on localPoint is written
    // only on success, so callers must not use it after a false result.
    rect.Resolve();
    const Transform& placed = rect.transform();
    const Vector3 planePoint = placed.position();
    const Vector3 normal = placed.forward();
    // Without a camera the ray runs straight along z through the pixel, starting in front of the
    // plane so that the hit lies ahead of it.
    const Ray ray = camera != nullptr ? camera->ScreenPointToRay(screenPoint)
                                      : Ray{{screenPoint.x, screenPoint.y, planePoint.z - kOverlayRayLead},
                                            {0.0f, 0.0f, 1.0f}};
    const float facing = glm::dot(normal, ray.direction);
    if (std::abs(facing) < kParallelEpsilon)
        return false;
    // The distance along the ray to the plane. A negative one means that the plane lies behind the
    // ray's start, which is no hit.
    const float distance = glm::dot(planePoint - ray.origin, normal) / facing;
    if (distance < 0.0f)
        return false;
    const Vector3 local = placed.InverseTransformPoint(ray.At(distance));
    // An element scaled to zero has no usable inverse, and the point can come out infinite or NaN.
    if (!AllFinite(local))
        return false;
    localPoint = Planar(local);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                  const Camera* camera) {
    // The test is made in the element's own space, so it follows rotation exactly, unlike the
    // upright box of ScreenRect.
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera == nullptr)
        return Planar(worldPoint);
    return Planar(camera->WorldToScreenPoint(worldPoint));
}

namespace {

// The Choice entries below pair these strings with the enumerators. The strings are part of the
// authored format, so changing one stops data that uses the old spelling from matching.
constexpr authored::ChoiceName<CanvasRenderMode> kRenderModeNames[] = {
    {"screenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
    {"screenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
    {"worldSpace", CanvasRenderMode::WorldSpace}};
constexpr authored::ChoiceName<CanvasScaleMode> kScaleModeNames[] = {
    {"constantPixelSize", CanvasScaleMode::ConstantPixelSize},
    {"scaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
constexpr authored::ChoiceName<CanvasScreenMatch> kScreenMatchNames[] = {
    {"matchWidthOrHeight", CanvasScreenMatch::MatchWidthOrHeight}, {"expand", CanvasScreenMatch::Expand}};
constexpr authored::ChoiceName<ImageType> kImageTypeNames[] = {{"simple", ImageType::Simple},
                                                               {"filled", ImageType::Filled}};
constexpr authored::ChoiceName<FillMethod> kFillMethodNames[] = {{"horizontal", FillMethod::Horizontal},
                                                                 {"vertical", FillMethod::Vertical},
                                                                 {"radial360", FillMethod::Radial360}};
constexpr authored::ChoiceName<TextAlignment> kAlignmentNames[] = {
    {"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}};

// For display only, as x, y, width, height. Reading it can lay the element out, since ScreenRect
// goes through Resolve.
AuthoredJson ShowScreenRect(const RectTransform& rect) {
    const Rect area = rect.ScreenRect();
    return AuthoredJson::array({area.x, area.y, area.width, area.height});
}

}  // namespace

// These entries go through the accessors and not the fields, so setting an anchor or the pivot
// also syncs the element and rewrites its transform.
SOIREE_AUTHORED(RectTransform, Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin),
                Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax),
                Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot),
                Property("anchoredPosition", &RectTransform::anchoredPosition,
                         &RectTransform::SetAnchoredPosition),
                Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta),
                Shown("screenRect", ShowScreenRect))

SOIREE_AUTHORED(Canvas, Choice("renderMode", &Canvas::renderMode, kRenderModeNames),
                Field("worldCamera", &Canvas::worldCamera),
                Field("planeDistance", &Canvas::planeDistance, Positive),
                Choice("scaleMode", &Canvas::scaleMode, kScaleModeNames),
                Field("referenceResolution", &Canvas::referenceResolution, Positive),
                Choice("screenMatchMode", &Canvas::screenMatchMode, kScreenMatchNames),
                Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Between(0, 1)),
                Field("constantScaleFactor", &Canvas::constantScaleFactor, Positive),
                Field("sortingOrder", &Canvas::sortingOrder), Shown("scaleFactor", &Canvas::scaleFactor))

SOIREE_AUTHORED(Image, Field("color", &Image::color), Field("raycastTarget", &Image::raycastTarget),
                Field("sprite", &Image::sprite), Choice("type", &Image::type, kImageTypeNames),
                Choice("fillMethod", &Image::fillMethod, kFillMethodNames),
                Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount, Between(0, 1)))

SOIREE_AUTHORED(TextLabel, Property("text", &TextLabel::text, &TextLabel::SetText),
                Field("fontSize", &TextLabel::fontSize, Positive),
                Choice("alignment", &TextLabel::alignment, kAlignmentNames),
                Field("color", &TextLabel::color), Field("raycastTarget", &TextLabel::raycastTarget))

SOIREE_AUTHORED(Button, Property("interactable", &Button::interactable, &Button::SetInteractable))

SOIREE_AUTHORED(Slider, Field("minValue", &Slider::minValue), Field("maxValue", &Slider::maxValue),
                Field("fill", &Slider::fill), Property("value", &Slider::value, &Slider::SetValue),
                Property("interactable", &Slider::interactable, &Slider::SetInteractable))

}  // namespace soiree
