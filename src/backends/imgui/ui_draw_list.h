#pragma once
// The UI model turned into what the window draws this frame, in back-to-front order: image quads
// (with their fill) and text labels, each already placed on the screen through its canvas and
// camera, with the colour a button's state gives it. Pure computation over the scene, so tests can
// check placement, fill and dimming without a window; ui_renderer draws the result with ImGui.
//
// Screen points are pixels, origin at the bottom-left, y up (see ui_screen.h).
//
// Ownership: commands point at labels and sprite names of the scene; they are valid until the end
// of the frame they were built in. Build after the frame's late step (the layout is final then).
// Main thread only.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree::ui_draw {

// Colour factors of a button's graphics: dimmed while it is not interactable, darker while held.
constexpr float kDisabledShade = 0.55f;
constexpr float kDisabledAlpha = 0.85f;
constexpr float kPressedShade = 0.85f;

struct Quad {
    // Lower-left, upper-left, upper-right, lower-right, as on screen.
    Vector2 corners[4];
};

struct UiCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Quad quad;
    Color color;
    // Images: the sprite name as the image holds it.
    std::string_view sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Text: the label and the height of one line in pixels.
    const TextLabel* label = nullptr;
    float pixelSize = 0.0f;
};

// Builds each frame's draw list into buffers it keeps, so a steady frame allocates nothing.
class UiDrawListBuilder {
public:
    // Everything visible of `scene`'s UI: world-space labels without a canvas first (seen through
    // the scene's first active Camera, farthest first), then every root canvas in draw order, then
    // the particles of UI effects over it all. The result is valid until the next Build.
    //
    // World labels keep inside the safe area and clear of the screen's boxes: a label whose point
    // lies outside the safe area is left out, one that reaches past its edge is moved in (and
    // shrunk when it is wider than the whole area); then a label coming near a box of an overlay
    // canvas (an image or text drawn at least half opaque, smaller than a screen-wide dim), but
    // not with its middle under one, is moved clear of it, sideways or else up or down, where that
    // lands it on no other world label; failing that, one whose text reaches over the box is left
    // out and one near it fades over half its line height, so prices in the house never slide
    // under a counter, a button or a panel, nor show cut at the edge. Each world label is told
    // how opaque it was drawn (TextLabel::ReportDrawnOpacity).
    const std::vector<UiCommand>& Build(Scene& scene);

private:
    void AddWorldLabels(Scene& scene);
    // The screen rectangles of the overlay canvases' boxes among _commands[from, end).
    void CollectBoxes(const Scene& scene, size_t from);
    void FadeWorldLabelsNearBoxes(const Scene& scene, size_t labelCount);
    // Moves the world label `_commands[index]` to the nearest place inside `safe` clear of every
    // box and of the other world labels: sideways by up to kMoveAsideLines, else up or down by up
    // to kMoveVerticallyLines (away from the nearer of the screen's top and bottom first); false,
    // leaving it, when there is none.
    bool MoveClear(UiCommand& label, size_t index, float margin, const Rect& safe);

    std::vector<UiCommand> _commands;
    std::vector<UiCommand> _labels;                     // world labels before sorting
    std::vector<TextLabel*> _labelSources;              // the label of each of _labels
    std::vector<std::pair<float, size_t>> _labelOrder;  // (depth, index into _labels)
    // The label of each world label command, in draw order, and where it stands (none when it is
    // left out).
    std::vector<TextLabel*> _worldLabels;
    std::vector<std::optional<Rect>> _labelBlocks;
    std::vector<Canvas*> _canvases;
    std::vector<Graphic*> _graphics;
    std::vector<Rect> _boxes;
};

// The advance of an inline sprite run in line sizes: an icon ("<sprite name=icon-waiter>") stands
// taller than the text beside it and takes more room than the coin every other sprite draws as.
float InlineSpriteAdvance(const TextRun& sprite);

// The screen rectangle a text command's lines cover, estimated from its characters by kind (the
// UI face's advances, a little over), aligned in the command's quad as the renderer aligns it.
Rect TextBlockBounds(const UiCommand& text);

// Opacity that a world label covering `label` keeps near the `boxes`: 0 over one, rising to 1 at
// `margin` pixels away from the nearest.
float ClearanceAlpha(const Rect& label, const std::vector<Rect>& boxes, float margin);

// The colour `graphic` is drawn with: its own, shaded by the state of the button it belongs to.
Color EffectiveColor(const Graphic& graphic);

// The part of a Filled image's quad that is drawn, as a polygon (corners in order). Horizontal
// fills grow from the left edge, vertical ones from the bottom, radial ones clockwise from the top
// following the quad's outline (an ellipse when `round`).
std::vector<Vector2> FilledOutline(const Quad& quad, FillMethod method, float amount, bool round);

}  // namespace soiree::ui_draw
