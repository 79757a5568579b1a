/*
 * Picks the cheapest open offer twice a second and shows it on a line of text. Each frame passes
 * through fixed stages: while the tutorial runs the line stays hidden, then the banner counts
 * down, and after that the goal is refreshed and the pointer's time runs out. A tap points at the
 * goal found by the latest refresh, which is kept in _goal together with its name and price.
 */
#include "economy/next_goal.h"

#include <cctype>

#include "economy/builder.h"
#include "economy/money_converter.h"
#include "economy/room_unlocker.h"
#include "platform/authoring.h"
#include "staff/cap_attendant.h"
#include "staff/cleaner.h"
#include "staff/doorman.h"
#include "staff/waiter.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

// How often the offers are looked over again, seconds.
constexpr float kRefreshSeconds = 0.5f;

// Keeps the lower-priced of `best` and this offer. Places that are inactive, themselves or through
// a parent, and prices of 0 or below do not count as offers. On a tie the earlier one stays: with
// 30 in `best`, another 30 is ignored and 29 replaces it.
void Consider(NextGoal::Goal& best, GameObject& place, int32_t price, std::string name) {
    if (!place.activeInHierarchy() || price <= 0)
        return;
    if (best.place && best.price <= price)
        return;
    best = {place, price, std::move(name)};
}

template <class Staff>
void ConsiderStaff(const Scene& scene, const char* role, NextGoal::Goal& best) {
    for (Staff* staff : scene.FindObjectsOfType<Staff>(true)) {
        if (!staff->IsUnlocked() && staff->panel)
            Consider(best, *staff->panel, staff->cost, role);
    }
}

// Touches the object only when its state differs, so calling this each frame does not repeat
// SetActive.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace

// Drops digits, upper-cases the rest and puts a space before a capital unless the name is empty or
// already ends in one. "Bar2Left" becomes "BAR", skips the 2, then gets a space before L: "BAR
// LEFT". A name of digits alone gives an empty string.
std::string GoalName(const std::string& objectName) {
    std::string name;
    for (const char c : objectName) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            continue;
        if (std::isupper(static_cast<unsigned char>(c)) && !name.empty() && name.back() != ' ')
            name += ' ';
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

void NextGoal::Awake() {
    Show(line, false);
    Show(wellDone, false);
    if (line) {
        if (auto* button = line->GetComponent<Button>())
            button->AddListener([this] { PointAtGoal(); }, Watch());
    }
}

void NextGoal::Start() {
    _tutorialSeen = tutorial && tutorial->IsTutorial();
}

// Searches sites, then staff, then rooms, so on equal prices a site wins over staff and staff over
// a room.
NextGoal::Goal NextGoal::Cheapest() const {
    Goal best;
    for (Builder* site : scene().FindObjectsOfType<Builder>(true)) {
        // A site is named after its parent object, falling back to its own name at the root of the
        // scene.
        const Transform* owner = site->transform().parent();
        Consider(best, site->gameObject(), site->buildMoneyCost,
                 GoalName(owner != nullptr ? owner->gameObject().name() : site->gameObject().name()));
    }
    ConsiderStaff<Officer>(scene(), "WAITER", best);
    ConsiderStaff<OfficerType2>(scene(), "DOORMAN", best);
    ConsiderStaff<OfficerType3>(scene(), "CAP ATTENDANT", best);
    ConsiderStaff<OfficerType4>(scene(), "CLEANER", best);
    if (rooms && roomBEntrance && !rooms->IsUnlocked)
        Consider(best, *roomBEntrance, rooms->price, "ROOM B");
    if (rooms && roomCEntrance && !rooms->IsUnlocked2)
        Consider(best, *roomCEntrance, rooms->price2, "ROOM C");
    return best;
}

void NextGoal::PointAtGoal() {
    if (!pointer || !_goal.place)
        return;
    pointer->PointAt(*_goal.place, _goal.name);
    // Another tap while the pointer is showing starts the full time again.
    _pointLeft = pointSeconds;
}

void NextGoal::Update() {
    const float step = scene().time().deltaTime;
    if (tutorial && tutorial->IsTutorial()) {
        Show(line, false);
        return;
    }
    // Start saw the tutorial running and it no longer is, so this branch runs once; a session that
    // began after the tutorial skips it.
    if (_tutorialSeen) {
        // The tutorial has just ended in this session.
        _tutorialSeen = false;
        _wellDoneLeft = wellDoneSeconds;
        Show(wellDone, true);
    }
    if (_wellDoneLeft > 0.0f) {
        _wellDoneLeft -= step;
        if (_wellDoneLeft <= 0.0f)
            Show(wellDone, false);
        return;
    }
    // The countdown starts at 0, so the first frame to get here refreshes at once instead of
    // waiting half a second.
    _refreshLeft -= step;
    if (_refreshLeft <= 0.0f) {
        _refreshLeft = kRefreshSeconds;
        Refresh();
    }
    if (_pointLeft > 0.0f) {
        _pointLeft -= step;
        if (_pointLeft <= 0.0f && pointer)
            pointer->Clear();
    }
}

void NextGoal::Refresh() {
    const Goal next = Cheapest();
    // Compares with the old goal, so it must come before the assignment below. A pointer still
    // aimed at a place that is no longer the goal is cleared early; a mere price change leaves it
    // alone.
    if (next.place.Get() != _goal.place.Get() && pointer && _pointLeft > 0.0f) {
        pointer->Clear();
        _pointLeft = 0.0f;
    }
    _goal = next;
    Show(line, static_cast<bool>(_goal.place));
    if (_goal.place && goalText)
        // The name on a line of its own, the price under it: long names ("PIZZA COUNTER", "CAP
        // ATTENDANT") fit the box between the counters at every screen size.
        goalText->SetText(_goal.name + "\n<sprite=0>" +
                          MoneyConverter::MoneyConvertVoid(static_cast<float>(_goal.price)));
}

SOIREE_AUTHORED(NextGoal, Field("tutorial", &NextGoal::tutorial), Field("rooms", &NextGoal::rooms),
                Field("roomBEntrance", &NextGoal::roomBEntrance),
                Field("roomCEntrance", &NextGoal::roomCEntrance), Field("line", &NextGoal::line),
                Field("goalText", &NextGoal::goalText), Field("pointer", &NextGoal::pointer),
                Field("wellDone", &NextGoal::wellDone),
                Field("wellDoneSeconds", &NextGoal::wellDoneSeconds, NotNegative),
                Field("pointSeconds", &NextGoal::pointSeconds, Positive))

}  // namespace soiree
