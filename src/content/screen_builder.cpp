/*
 * Builds the UI tree in code. BuildScreen makes the canvas and hands it to one function per
 * element, which creates the objects, gives them rectangles and adds images, labels and
 * behaviours. Labels, the money icon and the joystick's ring and handle are not raycast targets,
 * so a touch on them goes to what lies behind. Positions count right and up from the anchor, so
 * offsets from the top right corner are negative.
 */
#include "content/screen_builder.h"

#include "economy/cheat_money.h"
#include "economy/money_counter.h"
#include "economy/money_fx.h"
#include "economy/money_ui_fx.h"
#include "platform/ui.h"
#include "player/floating_joystick.h"

namespace soiree {
namespace {

const Color kPanelColor = Color::FromHex(0x2B2D42CCu);
const Color kMoneyGreen = Color::FromHex(0x3DDC84FFu);
const Color kWhite = Color::FromHex(0xFFFFFFFFu);

// A rectangle anchored at one point of its parent.
RectTransform& Place(GameObject& object, const Vector2& anchor, const Vector2& pivot, const Vector2& position,
                     const Vector2& size) {
    // With both anchors on one point the parent's size adds nothing, and the size delta is the
    // full size.
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A rectangle spanning a part of its parent.
RectTransform& Stretch(GameObject& object, const Vector2& anchorMin, const Vector2& anchorMax) {
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors(anchorMin, anchorMax);
    // A zero size delta adds nothing to the anchored span, so the rectangle follows the parent's
    // size.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Image& AddImage(GameObject& object, const Color& color, const std::string& sprite, bool raycastTarget) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    image.raycastTarget = raycastTarget;
    return image;
}

TextLabel& AddLabel(Scene& scene, Transform& parent, const std::string& text, float fontSize, const Color& color) {
    GameObject& object = scene.CreateObject("Text", &parent);
    Stretch(object, {0.0f, 0.0f}, {1.0f, 1.0f});
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// The touch area is fully transparent but still takes touches; the ring and handle do not, so a
// drag that starts over them reaches the joystick.
void BuildJoystick(Scene& scene, Transform& canvas) {
    GameObject& area = scene.CreateObject("Joystick", &canvas);
    Stretch(area, {0.0f, 0.0f}, {1.0f, 2.0f / 3.0f});
    AddImage(area, kWhite.WithAlpha(0.0f), "", true);
    FloatingJoystick& joystick = area.AddComponent<FloatingJoystick>();

    GameObject& base = scene.CreateObject("Background", &area.transform());
    // Centred 540 right and 400 up from the area's lower left corner, the ring covers x 390 to 690
    // and y 250 to 550.
    joystick.background = Place(base, {0.0f, 0.0f}, {0.5f, 0.5f}, {540.0f, 400.0f}, {300.0f, 300.0f});
    AddImage(base, kWhite.WithAlpha(0.55f), "joystick_ring", false);
    GameObject& knob = scene.CreateObject("Handle", &base.transform());
    joystick.handle = Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    AddImage(knob, kWhite.WithAlpha(0.9f), "joystick_handle", false);
}

void BuildMoneyCounter(Scene& scene, Transform& canvas) {
    GameObject& counter = scene.CreateObject("MoneyCounter", &canvas);
    Place(counter, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -70.0f}, {330.0f, 110.0f});
    AddImage(counter, kPanelColor, "rounded", true);
    MoneyCounter& money = counter.AddComponent<MoneyCounter>();

    GameObject& icon = scene.CreateObject("Icon", &counter.transform());
    Place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {86.0f, 86.0f});
    money._image = AddImage(icon, kWhite, "money", false);
    GameObject& textArea = scene.CreateObject("Amount", &counter.transform());
    // The icon ends at 14 + 86 = 100 and the text starts at 0.33 * 330, about 109, so the two do
    // not overlap.
    Stretch(textArea, {0.33f, 0.0f}, {1.0f, 1.0f});
    AddLabel(scene, textArea.transform(), "0", 64.0f, kWhite);
}

void BuildEarnPopup(Scene& scene, Transform& canvas) {
    GameObject& popup = scene.CreateObject("EarnPopup", &canvas);
    // The counter reaches from 70 to 180 below the top edge, so at 190 the popup leaves a gap of
    // 10.
    Place(popup, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -190.0f}, {330.0f, 90.0f});
    MoneyUIFX& effect = popup.AddComponent<MoneyUIFX>();
    GameObject& panel = scene.CreateObject("Panel", &popup.transform());
    Stretch(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    effect.panel = panel;
    effect.textMeshProUGUI = AddLabel(scene, panel.transform(), "", 60.0f, kMoneyGreen);
    MoneyFx& holder = popup.AddComponent<MoneyFx>();
    holder.moneyFxObject = panel;
    holder.moneyText = effect.textMeshProUGUI;
    // The panel is hidden, not the popup, so the popup's own components stay on an active object
    // while the panel and label they share wait to be shown.
    panel.SetActive(false);
}

void BuildCheatButton(Scene& scene, Transform& canvas) {
    GameObject& button = scene.CreateObject("CheatMoney", &canvas);
    Place(button, {0.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, 40.0f}, {190.0f, 90.0f});
    AddImage(button, Color::FromHex(0xFFB703DDu), "rounded", true);
    button.AddComponent<Button>();
    button.AddComponent<CheatMoney>();
    AddLabel(scene, button.transform(), "+500", 48.0f, Color::FromHex(0x2B2D42FFu));
}

}  // namespace

void BuildScreen(Scene& scene) {
    GameObject& ui = scene.CreateObject("UI");
    GameObject& canvasObject = scene.CreateObject("Canvas", &ui.transform());
    canvasObject.AddComponent<Canvas>();
    RectTransform::Ensure(canvasObject);
    Transform& canvas = canvasObject.transform();
    // Later siblings lie on top: the joystick's touch area goes first so the buttons win.
    BuildJoystick(scene, canvas);
    BuildMoneyCounter(scene, canvas);
    BuildEarnPopup(scene, canvas);
    BuildCheatButton(scene, canvas);
}

}  // namespace soiree
