#pragma once
// The user-interface model: canvases, rect transforms, images, text labels, buttons, the pointer
// event interfaces and the conversions between screen, rectangle and world. Tests read this model
// and the window draws it; nothing here draws.
//
// Layout. A root canvas (a Canvas with no canvas above it) spans the screen. On a screen-space
// overlay canvas one world unit is one screen pixel: an element's world position is its screen
// point, so game code may place an element by setting its transform's position to a screen point.
// A camera-space canvas sits planeDistance in front of its camera and fills its view; a
// world-space canvas is placed by its own transform. The canvas scale factor maps canvas units to
// pixels (reference resolution matched against the screen).
//
// A RectTransform lays out its object's transform inside the parent's rectangle from anchors,
// pivot, anchored position and size delta, as the canvas units above describe. Moving the
// transform directly is kept: the anchored position follows it. Layout is brought up to date
// whenever geometry is read through the RectTransform and for every canvas after each frame's
// late step (Screen::LayoutCanvases), so the window reads final transforms.
//
// Drawing and hit order: root canvases back to front (camera and world canvases first, overlay
// canvases last; then by sortingOrder; then scene order); inside a canvas, hierarchy order depth
// first, later drawn on top. A raycast target swallows a pointer even when nothing on it handles
// the event, which is how a full-screen blocker works; alpha does not matter.
//
// Ownership: all of these are components owned by their objects. Button handlers are owned by the
// button; a handler added with an owner's LifeWatch is dropped once that owner is gone. Main thread
// only. Everything may be called from lifecycle hooks and handlers; a button's handler may add or
// clear handlers of its own button (the change applies from the next click).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cameras.h"
#include "platform/graphic.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui_screen.h"
#include "platform/ui_text_markup.h"

namespace soiree {

class Canvas;
class Screen;

// ---- pointer events ----

// One pointer (finger or mouse) as handlers see it. Screen points in pixels (see ui_screen.h).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};         // where the pointer is at this event
    Vector2 pressPosition{0.0f};    // where it went down
    Vector2 delta{0.0f};            // movement since its previous event
    Ref<GameObject> raycastTarget;  // the topmost raycast target under it at this event
    Ref<GameObject> pointerPress;   // the object that took the press
    Ref<GameObject> pointerDrag;    // the object that takes the drag
    bool dragging = false;          // it has moved since the press
};

// Components implement these to receive pointer events (see ui_event_system.h for who gets what).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// ---- layout ----

class RectTransform : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform& Ensure(GameObject& object);

    // Fractions of the parent's rectangle where the corners of this one are anchored.
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // The point of this rectangle, as a fraction of its size, that sits at the anchored position.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    // Offset of the pivot from the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    // Size minus the anchors' span of the parent (the plain size when both anchors coincide).
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& sizeDelta);

    Vector2 size() const;
    // The rectangle in this object's local space (the pivot at the origin).
    Rect rect() const;
    // The RectTransform of the parent object, or nullptr.
    RectTransform* parentRect() const;
    // The nearest canvas on this object or its ancestors (active or not), or nullptr.
    Canvas* canvas() const;

    // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The screen rectangle the element covers (the bounds of its projected corners).
    Rect ScreenRect() const;

    // Brings this transform's placement (and its ancestors') up to date with the layout.
    void Resolve() const;

private:
    friend class Canvas;
    friend void LayoutTree(const Transform&, const Rect*, bool);
    // `parentArea` is the parent's rect(), or nullptr when the parent has no RectTransform; the
    // layout walk passes it down so that no rectangle is measured twice.
    Vector2 AnchorReference(const Rect* parentArea) const;
    Rect RectIn(const Rect* parentArea) const;
    // Takes over any direct move of the transform, then places it from the anchors.
    void Sync(const RectTransform* parent) const;
    void SyncIn(const Rect* parentArea) const;
    void Write(const RectTransform* parent) const;
    void WriteIn(const Rect* parentArea) const;

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _sizeDelta{100.0f};
    // Layout state kept by the const readers: what was last written to the transform.
    mutable Vector2 _anchoredPosition{0.0f};
    mutable Vector3 _writtenLocal{0.0f};
    mutable Vector2 _writtenReference{0.0f};
    mutable const Transform* _writtenParent = nullptr;
    mutable bool _written = false;
};

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a canvas that scales with the screen size weighs the screen's width and height against its
// reference: a blend of the two (matchWidthOrHeight), or expanding so that the whole reference
// resolution, turned to the screen's orientation, fits (a portrait layout shown in landscape keeps
// the size of its points: elements at the corners stay as large as in portrait, the canvas grows
// wide, and panels place themselves for the wide screen, see LandscapeRect).
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand };

// Reference resolution of a canvas nobody configured: the portrait phone the UI is designed for.
inline const Vector2 kDefaultReferenceResolution{1080.0f, 1920.0f};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Camera space: the camera the canvas sits in front of; world space: the camera pointers are
    // seen through. Empty: the scene's first Camera (an overlay canvas needs none).
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = kDefaultReferenceResolution;
    CanvasScreenMatch screenMatchMode = CanvasScreenMatch::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 matches the width, 1 the height, between blends them
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    // Canvas units to screen pixels (1 for a world-space canvas).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The outermost canvas this one is inside (itself when it is a root).
    Canvas& rootCanvas();
    // The camera pointer events on this canvas are seen through; nullptr for an overlay.
    Camera* eventCamera() const;
    RectTransform& rectTransform() const;

    // Enabled graphics on active objects of this canvas's tree, back to front.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // The same, appended to `out` (per-frame callers keep their buffer).
    void GraphicsInDrawOrder(std::vector<Graphic*>& out) const;
    // Places a root canvas from the screen (and its camera) and lays out its tree: the whole tree,
    // or only what is active (the per-frame layout; what is hidden is brought up to date when read).
    void Layout(bool includeInactive = true);

    void Awake() override;

private:
    friend class RectTransform;
    void PlaceRoot();
    // scaleFactor(), with the screen when the caller has it at hand (nullptr: look it up).
    float ScaleFactorOn(const Screen* known) const;

    // What PlaceRoot last wrote, and the transform's version right after: while neither the
    // transform (nor an ancestor) moved nor the target changed, writing again is skipped. Rewriting
    // an unchanged placement under a parent moved every frame by rounding and re-dirtied the tree.
    struct RootPlacement {
        uint64_t version = 0;
        Vector3 position{0.0f};
        Quaternion rotation = math::Identity();
        Vector3 localScale{1.0f};
    };
    std::optional<RootPlacement> _placed;
};

// Active root canvases, back to front.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
// The same, into `out`, which is cleared first (per-frame callers keep their buffer).
void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

// ---- graphics ----

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // name of the picture; empty draws a plain coloured rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    // The drawn part of a Filled image, in [0, 1]; values outside are clamped, NaN reads as 0.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

enum class TextAlignment { Left, Center, Right };

// A text label, on a canvas (inside its rectangle) or in the world (at its transform, facing along
// it). The raw text with its tags is kept as set; runs are parsed when first read after a change.
class TextLabel : public Graphic {
public:
    float fontSize = 36.0f;  // canvas units on a canvas; world units in world space
    TextAlignment alignment = TextAlignment::Center;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const std::vector<TextRun>& Runs() const;
    // Not under a canvas, or under a world-space one.
    bool IsWorldSpace() const;

    // How much of its colour's opacity this label kept when the window last drew it in the world
    // without a canvas: 0 when it was left out (behind the camera, off the safe area, over a box
    // of the screen), below 1 while it fades near a box. Game code reads it to know whether a
    // hint was readable; the drawing backend reports it each frame it draws. 1 until then, and
    // again once hidden, so headless play reads every label as drawn.
    float drawnOpacity() const { return _drawnOpacity; }
    void ReportDrawnOpacity(float opacity) { _drawnOpacity = opacity; }
    void OnDisable() override { _drawnOpacity = 1.0f; }

private:
    std::string _text;
    float _drawnOpacity = 1.0f;
    mutable std::vector<TextRun> _runs;
    mutable bool _parsed = true;
};

// ---- controls ----

// A clickable control: needs a raycast target on its object or a child to be hit. A button that
// is not interactable still takes (and swallows) pointers but runs no handler.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    // Adds a click handler, run after those added before. With `owner`, the handler is dropped
    // once the owner's lifetime has ended (pass the registering component's Watch()).
    void AddListener(std::function<void()> handler);
    void AddListener(std::function<void()> handler, LifeWatch owner);
    void RemoveAllListeners();
    size_t listenerCount() const { return _listeners.size(); }

    // What a click does: runs the handlers when interactable, active and enabled.
    void Click();
    // A pointer is held down on the button (for drawing it pressed).
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override { _pressed = false; }

private:
    struct Listener {
        std::function<void()> handler;
        LifeWatch owner;
        bool owned = false;
    };
    std::vector<Listener> _listeners;
    bool _interactable = true;
    bool _pressed = false;
};

// A horizontal slider: a value in [minValue, maxValue] set by pressing or dragging along its
// rectangle (the left edge is minValue, the right edge maxValue), which needs a raycast target on
// its object or a child. `fill`, when given, shows the value as its fill amount. Value-changed
// handlers run after every change of the value, whether from a pointer or from SetValue, and not
// when the value stays the same. A slider that is not interactable swallows pointers and keeps its
// value.
class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<Image> fill;  // optional

    float value() const { return _value; }
    // Clamps to the range (NaN reads as minValue), then notifies when the value changed.
    void SetValue(float value);
    // The value as a fraction of the range: 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Same ownership rules as Button::AddListener; the handler receives the new value.
    void AddListener(std::function<void(float)> handler, LifeWatch owner);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void Awake() override;

private:
    struct Listener {
        std::function<void(float)> handler;
        LifeWatch owner;
    };
    void SetFromScreenPoint(const Vector2& screenPoint);
    void ShowFill();

    std::vector<Listener> _listeners;
    float _value = 0.0f;
    bool _interactable = true;
};

// ---- conversions ----

// The point of `rect`'s plane under a screen point, in the rect's local space. `camera` is the
// canvas's event camera (nullptr for an overlay canvas). False when the plane is edge-on or
// behind the camera.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        const Camera* camera, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                  const Camera* camera);
// A world point's screen point; without a camera (an overlay canvas) the world's x and y.
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

}  // namespace soiree
