#pragma once
// The screen a scene is shown on: its size in pixels and its safe area (the part free of notches
// and rounded corners). Screen points are pixels with the origin at the bottom-left corner and y
// going up; the window converts its own coordinates to these.
//
// Ownership: the scene owns its Screen (a scene system made on first use by Screen::Of). The
// window sets the size from its drawable area; tests set size and safe area to simulate devices.
// After every frame's late step the screen brings every canvas's layout up to date, so transforms
// under a canvas read their final placement when the window draws. Add the Screen after the camera
// brain so canvases drawn in camera space follow the blended camera of the same frame.
//
// Main thread only. May be called from any hook or handler.
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

// Size of a new scene's screen: a portrait phone.
constexpr int kDefaultScreenWidth = 1080;
constexpr int kDefaultScreenHeight = 1920;
// Largest accepted side of a screen in pixels; anything bigger is a caller's mistake.
constexpr int kMaximumScreenSide = 16384;

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower and left edges inside, upper and right edges outside, so neighbouring rectangles
    // never both contain a point.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Screen : public SceneSystem {
public:
    explicit Screen(Scene& scene) : _scene(&scene) {}

    // The scene's screen, added with the default size on first use.
    static Screen& Of(Scene& scene);

    int width() const { return _width; }
    int height() const { return _height; }
    Vector2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Sets the size in pixels and resets the safe area to the whole screen; canvases are laid out
    // again at once. A side below 1 or above kMaximumScreenSide is refused with an error.
    void SetSize(int width, int height);

    // The notch-free part of the screen in pixels (the whole screen unless set).
    const Rect& safeArea() const { return _safeArea; }
    // A safe area reaching outside the screen is cut to it, with a warning.
    void SetSafeArea(const Rect& area);

    // Lays out every canvas of the scene, hidden ones too, so a panel shown later is already placed
    // for the current screen (on a size change).
    void LayoutCanvases();
    // Lays out what is shown: the active canvases and their active objects (each frame after
    // LateUpdate). Hidden elements are brought up to date when read, so skipping them changes
    // nothing a reader sees, and a headless frame no longer pays for every hidden panel.
    void LayoutShownCanvases();

    void LateFrame(Scene&, float) override { LayoutShownCanvases(); }

private:
    Scene* _scene;
    int _width = kDefaultScreenWidth;
    int _height = kDefaultScreenHeight;
    Rect _safeArea{0.0f, 0.0f, static_cast<float>(kDefaultScreenWidth),
                   static_cast<float>(kDefaultScreenHeight)};
};

}  // namespace soiree
