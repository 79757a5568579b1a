#pragma once
// After the first-run tutorial, a small line at the top of the screen names the next thing to work
// toward: the cheapest construction site, staff member or room on offer now, with its price. A tap
// on the line points the edge pointer at it for a few seconds. The end of the tutorial shows a short
// "well done" banner first; with nothing left to buy (a full house) the line hides.
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"
#include "presentation/edge_pointer.h"

namespace soiree {

class RoomUnlocker;
class TutorialManager;

class NextGoal : public Component {
public:
    // Authored.
    Ref<TutorialManager> tutorial;
    Ref<RoomUnlocker> rooms;
    Ref<GameObject> roomBEntrance;  // where room B is bought
    Ref<GameObject> roomCEntrance;  // where room C is bought
    Ref<GameObject> line;           // the HUD line, a button
    Ref<TextLabel> goalText;
    Ref<EdgePointer> pointer;
    Ref<GameObject> wellDone;  // the banner at the tutorial's end
    float wellDoneSeconds = 3.0f;
    float pointSeconds = 6.0f;

    // One thing on offer: where to go for it, its price and what the line calls it.
    struct Goal {
        Ref<GameObject> place;
        int32_t price = 0;
        std::string name;
    };

    void Awake() override;
    void Start() override;
    void Update() override;

    // The cheapest goal on offer now; no place when there is none.
    Goal Cheapest() const;
    const Goal& Current() const { return _goal; }
    // The line's tap: points at the current goal.
    void PointAtGoal();

private:
    void Refresh();

    Goal _goal;
    bool _tutorialSeen = false;  // the tutorial ran in this session
    float _wellDoneLeft = 0.0f;
    float _pointLeft = 0.0f;
    float _refreshLeft = 0.0f;
};

// The HUD name of a building from its object's name: "BeerPong2" reads "BEER PONG".
std::string GoalName(const std::string& objectName);

}  // namespace soiree
