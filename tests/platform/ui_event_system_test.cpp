/*
 * Checks which element a pointer event reaches and in what order the handlers hear of it. The
 * fixture builds one canvas with image panels on a test screen; a test adds its elements, loads
 * the scene and then feeds pointer ids and pixel positions to the EventSystem. Recorders share the
 * fixture's journal, so one list shows the order of events across several elements, and tests
 * clear it between steps. Button tests count listener calls instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/ui_event_system.h"

namespace soiree {
namespace {

// Writes every pointer event it receives into a shared journal as "name:Event".
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData& event) override {
        Note("Drag");
        // The journal keeps just names and events, so the position is stored separately for tests
        // that ask where the drag last was.
        lastDrag = event.position;
    }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

    Vector2 lastDrag{0.0f};

private:
    // Entries begin with the name of the object the recorder sits on, so a panel named "Pad"
    // writes "Pad:Down".
    void Note(const char* event) { _journal.push_back(gameObject().name() + ":" + event); }
    std::vector<std::string>& _journal;
};

// A 1000 x 1000 screen with an overlay canvas at scale 1; elements are placed by their lower-left
// corner in pixels.
class EventSystemTest : public ::testing::Test {
protected:
    // The screen gets its size before the first canvas exists, and the default canvas has sorting
    // order 0, below the popup canvas one test adds at 5.
    EventSystemTest() : scene("Test") {
        Screen::Of(scene).SetSize(1000, 1000);
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const char* name, int sortingOrder) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<RectTransform>();
        Canvas& made = object.AddComponent<Canvas>();
        // With a constant pixel size one canvas unit is one pixel, so the coordinates in the tests
        // are the numbers passed to Panel.
        made.scaleMode = CanvasScaleMode::ConstantPixelSize;
        made.sortingOrder = sortingOrder;
        return made;
    }

    GameObject& Panel(const char* name, Rect area, Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent != nullptr ? parent : &canvas->transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        // Both anchors sit on the parent's lower-left corner, so the size delta is the whole size;
        // with the pivot on the element's own lower-left corner the anchored position is that
        // corner. An area of {100, 100, 200, 200} on the canvas thus covers 100 to 300 on both
        // axes.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(area.size());
        // Inside a panel the corner is relative to the panel's own lower-left corner.
        rect.SetAnchoredPosition(area.min());
        // The image is what a raycast can hit; a panel whose image has raycastTarget off is passed
        // over.
        object.AddComponent<Image>();
        return object;
    }

    PointerRecorder& Recorded(GameObject& object) { return object.AddComponent<PointerRecorder>(journal); }

    // Comes after a test has built its objects and before it sends any pointer event.
    void Load() { ASSERT_EQ(scene.Load(nullptr), ""); }

    // Press and release share one point with no move between them, so a tap does not start a drag.
    void Tap(Vector2 point) {
        events().PointerDown(0, point);
        events().PointerUp(0, point);
    }

    EventSystem& events() { return EventSystem::Of(scene); }

    Scene scene;
    Canvas* canvas = nullptr;
    std::vector<std::string> journal;
};

// A miss is turned into the text "none", so hits and misses can be compared as strings in the same
// table.
const char* NameAt(EventSystem& events, Vector2 point) {
    GameObject* hit = events.RaycastTopmost(point);
    return hit != nullptr ? hit->name().c_str() : "none";
}

TEST_F(EventSystemTest, TheTopmostRaycastTargetIsHitAndABlockerSwallowsEverything) {
    Panel("Low", {100, 100, 200, 200});
    Panel("High", {200, 100, 200, 200});  // a later sibling: drawn over Low's right half
    GameObject& glass = Panel("Glass", {0, 0, 1000, 1000});
    // Glass is a later sibling that covers the whole screen, so it would win over Low and High if
    // its image still took raycasts.
    glass.GetComponent<Image>()->raycastTarget = false;
    // Ten pixels in from Low's corner at (100, 100) puts Inside at 110 to 130 on both axes, which
    // is why (115, 115) hits it.
    GameObject& inside = Panel("Inside", {10, 10, 20, 20}, &scene.FindByPath("Canvas/Low")->transform());
    Canvas& popup = MakeCanvas("Popup", 5);
    GameObject& dialog = scene.CreateObject("Dialog", &popup.transform());
    RectTransform::Ensure(dialog).SetSizeDelta({100, 100});  // centred at (500, 500)
    dialog.AddComponent<Image>();
    // Built before the load but hidden, so the table below runs without it and the later steps
    // only have to show it.
    GameObject& blocker = Panel("Blocker", {0, 0, 1000, 1000});
    blocker.SetActive(false);
    Load();

    struct Case {
        Vector2 point;
        const char* expected;
    };
    // High spans 200 to 400 across and 100 to 300 up. (250, 150) lies in both Low and High and
    // goes to the later sibling; (399, 299) is still inside High while x = 400 is already out. At
    // (50, 50) there is only Glass.
    const Case cases[] = {
        {{150, 150}, "Low"},    {{250, 150}, "High"}, {{115, 115}, "Inside"},
        {{500, 500}, "Dialog"}, {{399, 299}, "High"}, {{400, 150}, "none"},  // right edges are outside
        {{50, 50}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(NameAt(events(), c.point), c.expected) << c.point.x << "," << c.point.y;

    // Hiding an element takes it out; the shown blocker then covers the whole first canvas.
    inside.SetActive(false);
    EXPECT_STREQ(NameAt(events(), {115, 115}), "Low");
    blocker.SetActive(true);
    EXPECT_STREQ(NameAt(events(), {150, 150}), "Blocker");
    EXPECT_STREQ(NameAt(events(), {500, 500}), "Dialog") << "a canvas of higher sorting order stays on top";

    // Low now has a click handler, but Blocker is its sibling and not its child, so a tap that
    // lands on Blocker does not bubble to the button. The count moves once Blocker is hidden.
    Button& button = scene.FindByPath("Canvas/Low")->AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    blocker.SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ThePressedElementKeepsTheDragAndTheReleaseWhereverThePointerGoes) {
    PointerRecorder& pad = Recorded(Panel("Pad", {100, 100, 200, 200}));
    Recorded(Panel("Other", {500, 500, 200, 200}));
    Load();

    events().PointerDown(1, {150, 150});
    events().PointerMove(1, {160, 150});
    events().PointerMove(1, {600, 600});  // over Other now
    events().PointerUp(1, {600, 600});
    // Two moves give one BeginDrag and two Drags: the first move, of 10 pixels, already starts the
    // drag. There is no Click because the release at (600, 600) is outside Pad, and Other hears
    // nothing although the pointer ends over it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag",
                                                 "Pad:Up", "Pad:EndDrag"}));
    EXPECT_EQ(pad.lastDrag, Vector2(600, 600));
    EXPECT_EQ(events().pointersDown(), 0);

    // Dragging off and back on still clicks: the release is over the element that was pressed.
    journal.clear();
    events().PointerDown(1, {150, 150});
    events().PointerMove(1, {900, 900});
    events().PointerMove(1, {200, 200});
    events().PointerUp(1, {200, 200});
    // Click comes between Up and EndDrag, so a click handler runs while the drag has not yet been
    // ended.
    EXPECT_EQ(journal, (std::vector<std::string>{"Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag",
                                                 "Pad:Up", "Pad:Click", "Pad:EndDrag"}));

    // A still tap is a click without a drag; a pointer that never went down is ignored.
    journal.clear();
    Tap({150, 150});
    // Pointer 7 has no press behind it, so neither its move nor its release adds to the three
    // entries of the tap.
    events().PointerMove(7, {150, 150});
    events().PointerUp(7, {150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"Pad:Down", "Pad:Up", "Pad:Click"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstAncestorThatHandlesThem) {
    GameObject& buttonObject = Panel("Buy", {100, 100, 300, 100});
    Button& button = buttonObject.AddComponent<Button>();
    Panel("Icon", {10, 10, 50, 50}, &buttonObject.transform());  // a picture on the button, no handler
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Load();

    // The point hits Icon, which spans 110 to 160 on both axes, yet the click target is the
    // parent: the search climbs from the hit object to the first one that handles clicks.
    EXPECT_EQ(events().ClickTargetAt({115, 115}), &buttonObject);
    Tap({115, 115});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableRunsNoHandlerButStillSwallowsThePointer) {
    // Below fills the screen under the button, so its journal shows whether a press got past the
    // button.
    PointerRecorder& below = Recorded(Panel("Below", {0, 0, 1000, 1000}));
    GameObject& buttonObject = Panel("Hire", {100, 100, 200, 100});
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Load();

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    // Press and release are sent separately here so that IsPressed can be read while the pointer
    // is down.
    events().PointerDown(0, {150, 150});
    EXPECT_FALSE(button.IsPressed());
    events().PointerUp(0, {150, 150});
    EXPECT_EQ(clicks, 1);
    button.Click();
    EXPECT_EQ(clicks, 1) << "a direct click obeys the flag too";
    EXPECT_TRUE(journal.empty()) << "the element below never hears of it";
    (void)below;

    // The flag is restored first, so hiding the object is the one thing that keeps the click count
    // still. A hidden button lets the pointer through to Below, while a disabled one held it back.
    button.SetInteractable(true);
    buttonObject.SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Below:Down", "Below:Up", "Below:Click"}));
}

TEST_F(EventSystemTest, HandlersOfAGoneOwnerAreDroppedAndHandlersMayChangeTheList) {
    GameObject& buttonObject = Panel("Close", {100, 100, 200, 100});
    Button& button = buttonObject.AddComponent<Button>();
    GameObject& owner = scene.CreateObject("Owner");
    // The recorder serves merely as a component whose lifetime can be watched; its object has no
    // image and receives no pointer events.
    Component& ownerComponent = owner.AddComponent<PointerRecorder>(journal);
    Load();

    int owned = 0;
    int plain = 0;
    // The second argument ties this listener to the owner component; the listener below has no
    // owner and stays.
    button.AddListener([&] { ++owned; }, ownerComponent.Watch());
    button.AddListener([&] {
        ++plain;
        button.AddListener([&] { ++plain; });  // takes effect from the next click
    });
    Tap({150, 150});
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(plain, 1);

    scene.Destroy(owner);
    // A frame runs between the destroy and the next tap, so the checks describe the state after
    // that frame.
    scene.RunFrame(1.0f / 60.0f);
    Tap({150, 150});
    EXPECT_EQ(owned, 1) << "the owner is gone";
    // The first tap made plain 1 and added an inner listener. The second runs the outer and that
    // inner one, giving 3, and adds another inner listener that waits for the next click.
    EXPECT_EQ(plain, 3);
    // One outer and two inner listeners remain; the owner's listener no longer counts.
    EXPECT_EQ(button.listenerCount(), 3u);
}

TEST_F(EventSystemTest, WithoutMultiTouchOnlyTheFirstFingerIsFollowed) {
    Recorded(Panel("Left", {0, 0, 400, 1000}));
    Recorded(Panel("Right", {600, 0, 400, 1000}));
    Load();
    events().SetMultiTouchEnabled(false);

    events().PointerDown(1, {100, 100});
    // Finger 1 is still down, so the press, move and release of finger 2 leave no trace, and
    // finger 1 still gets its click afterwards.
    events().PointerDown(2, {700, 100});
    events().PointerMove(2, {710, 100});
    events().PointerUp(2, {710, 100});
    events().PointerUp(1, {100, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"Left:Down", "Left:Up", "Left:Click"}));

    journal.clear();
    events().SetMultiTouchEnabled(true);
    events().PointerDown(1, {100, 100});
    events().PointerDown(2, {700, 100});
    events().PointerUp(2, {700, 100});
    events().PointerUp(1, {100, 100});
    // Each finger keeps its own pressed element, so releasing in the reverse order still gives
    // Right and Left their own Up and Click.
    EXPECT_EQ(journal, (std::vector<std::string>{"Left:Down", "Right:Down", "Right:Up", "Right:Click",
                                                 "Left:Up", "Left:Click"}));
}

}  // namespace
}  // namespace soiree
