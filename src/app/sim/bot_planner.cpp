/*
 * Turns one BotView at a time into the next Goal, then judges from later views when that goal has
 * ended. Choose runs through the chores in a fixed order of priority and returns the first that
 * applies; each helper gives no goal when its chore has nothing to do. A goal carries the counts
 * from the moment it was chosen, which Done and Ended compare with the current view to tell
 * progress from standing in vain. Remember has to see the views first, since prices are looked up
 * there once their labels are hidden. Places that failed are kept with an expiry in game time.
 */
#include "app/sim/bot_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace soiree {
namespace {

constexpr const char* kEntrance = "House/Entrance";
constexpr const char* kUpgradeSpot = "MainRoom/UpgradeSpot";
constexpr const char* kDump = "MainRoom/Dump";
constexpr const char* kCapZone = "MainRoom/CapStation/View/Zone";
// The name under which picking up garbage is left alone for a while.
constexpr const char* kGarbage = "garbage";
// The tutorial step that only asks to watch a guest walk out.
constexpr const char* kFollowGuestHint = "follow guest";
// A price the bot has not seen yet (a room's, shown only at its entrance) is guessed at this, so
// it goes to look once it has saved about that much.
constexpr int kUnseenPriceGuess = 300;
// How long a place that could not be reached is left alone.
constexpr double kAvoidSeconds = 20.0;
// Notes worth a walk to a pile while there are other chores.
constexpr int kNotesWorthAWalk = 4;

// Height is left out, so an arrow or a piece lying above the floor counts as near as the floor
// below it.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A counter that shows no number yet counts as an empty wallet, which also ends a Buy goal in
// Done.
int Coins(const BotView& view) {
    return view.coins.value_or(0);
}

// Upgrades in the order a player wants them: carrying more and walking faster first, then what
// the staff and the drinks earn.
constexpr const char* kUpgradeOrder[] = {"PlayerStack",        "PlayerSpeed",         "DrinksValue",
                                         "OfficerSpeed",       "OfficerStack",        "CapsValue",
                                         "PlayerGarbageStack", "GarbageOfficerSpeed", "GarbageOfficerStack"};

Goal Make(GoalKind kind, std::string place, std::string what, double longest) {
    Goal goal;
    goal.kind = kind;
    goal.place = std::move(place);
    goal.what = std::move(what);
    goal.longest = longest;
    return goal;
}

// With neither place nor point the avatar stays where it is until the seconds run out.
Goal Waiting(double seconds) {
    return Make(GoalKind::Wait, "", "", seconds);
}

// The result serves both as the key into the remembered prices and for comparison with
// PanelRow::button, so it must match the scene path exactly.
std::string UpgradeButton(const char* row) {
    return std::string("UI/Canvas/UpgradePanel/") + row;
}

}  // namespace

// The bot player seeds its random input from the same option with a different constant, so the two
// generators start from different values.
BotPlanner::BotPlanner(uint64_t seed) : _random(seed ^ 0xB07B07B07ull) {}

// Each call takes a number from the shared generator, so an added or dropped call changes the rest
// of the game for a given seed. A draw of 0.5 between 5 and 9 gives 7 seconds.
double BotPlanner::Patience(double low, double high) {
    return low + (high - low) * static_cast<double>(_random.Value());
}

// An offer without a visible price keeps the one noted earlier, while an upgrade row without a
// price loses its entry, so Purchase stops walking to the panel for it. Cap shelf prices are not
// kept; they are read from the view each time.
void BotPlanner::Remember(const BotView& view) {
    for (const WorldOffer& offer : view.offers)
        if (offer.price)
            _prices[offer.name] = *offer.price;
    for (const PanelRow& row : view.upgradeRows) {
        if (row.price) {
            _prices[row.button] = *row.price;
        } else {
            _prices.erase(row.button);  // at its last level
        }
    }
}

std::optional<int> BotPlanner::PriceOf(const std::string& name) const {
    const auto found = _prices.find(name);
    if (found == _prices.end())
        return std::nullopt;
    return found->second;
}

// The visible price comes first, then the remembered one, then the guess. Offers that are too dear
// or avoided for now count too, because this is the sum to save for. None means that nothing is on
// offer.
std::optional<int> BotPlanner::CheapestOffer(const BotView& view) const {
    std::optional<int> cheapest;
    for (const WorldOffer& offer : view.offers) {
        const int price = offer.price.value_or(PriceOf(offer.name).value_or(kUnseenPriceGuess));
        if (!cheapest || price < *cheapest)
            cheapest = price;
    }
    return cheapest;
}

// An upgrade is bought with money the next building does not need, or when it is cheap beside it.
bool BotPlanner::UpgradeWorthIt(int price, const BotView& view) const {
    // With the next building at 300, an upgrade for 150 is bought as soon as 150 coins are there
    // (2 * 150 <= 300), but one for 200 waits until 500 are. With no building left, having the
    // price is enough.
    const std::optional<int> next = CheapestOffer(view);
    if (!next)
        return Coins(view) >= price;
    return Coins(view) >= price && (2 * price <= *next || Coins(view) >= *next + price);
}

// Buildings, staff and rooms come before cap shelves, and those before upgrades. Among the offers
// the cheapest affordable one wins, and the first listed on equal prices. With 350 coins, a sofa
// at 120 beats a room not yet priced, which stands at the guess of 300.
std::optional<Goal> BotPlanner::Purchase(const BotView& view) {
    const int coins = Coins(view);
    const WorldOffer* best = nullptr;
    int bestPrice = std::numeric_limits<int>::max();
    for (const WorldOffer& offer : view.offers) {
        const std::optional<int> seen = offer.price ? offer.price : PriceOf(offer.name);
        const int price = seen.value_or(kUnseenPriceGuess);
        if (price > coins || price >= bestPrice || Avoided(offer.place, _now))
            continue;
        best = &offer;
        bestPrice = price;
    }
    if (best != nullptr) {
        // A site is paid by standing on it, which takes time, so it gets 40 seconds; an offer with
        // a button needs just the click.
        Goal goal = Make(GoalKind::Buy, best->place, best->name, best->button.empty() ? 40.0 : 3.0);
        goal.button = best->button;
        return goal;
    }
    // The goal has no place, so the shelves are bought from where the avatar already stands, and
    // just while a row takes clicks.
    for (const PanelRow& row : view.capRows) {
        if (row.clickable && row.price && UpgradeWorthIt(*row.price, view))
            return Make(GoalKind::CapShelves, "", "a cap shelf", 0.5);
    }
    // The prices come from memory because the panel opens at its spot; an upgrade whose price was
    // never noted is passed over.
    for (const char* row : kUpgradeOrder) {
        const std::optional<int> price = PriceOf(UpgradeButton(row));
        if (price && UpgradeWorthIt(*price, view))
            return Make(GoalKind::Upgrades, kUpgradeSpot, "upgrades", 3.0);
    }
    return std::nullopt;
}

// The arrow points at a place: the nearest place a player can stand at is where it means.
std::optional<Goal> BotPlanner::FollowArrow(const BotView& view) {
    // There is nothing to walk to in this step, so the bot waits a second and looks again.
    if (view.hint == kFollowGuestHint)
        return Waiting(1.0);
    std::vector<std::string> places{kEntrance, kUpgradeSpot, kDump};
    for (const WorldOffer& offer : view.offers)
        if (offer.button.empty())
            places.push_back(offer.place);
    for (const std::string& bar : view.bars) places.push_back(bar);
    for (const TableView& table : view.tables) places.push_back(table.zone);
    for (const PileView& pile : view.piles) places.push_back(pile.collect);
    Goal goal = Make(GoalKind::Tutorial, "", view.hint, 30.0);
    goal.hint = view.hint;
    float nearest = std::numeric_limits<float>::max();
    // Garbage is measured first and the places then have to be strictly nearer, so a piece wins a
    // tie. A nearer place clears the point, leaving the goal with one target.
    for (const Vector3& piece : view.garbage) {
        if (GroundDistance(piece, view.arrow) < nearest) {
            nearest = GroundDistance(piece, view.arrow);
            goal.point = piece;
        }
    }
    for (const std::string& place : places) {
        const std::optional<Vector3> position = view.PositionOf(place);
        if (!position || GroundDistance(*position, view.arrow) >= nearest)
            continue;
        nearest = GroundDistance(*position, view.arrow);
        goal.place = place;
        goal.point.reset();
    }
    // Without any target Choose goes on to the ordinary chores, although the arrow is shown.
    if (goal.place.empty() && !goal.point)
        return std::nullopt;
    return goal;
}

// A table scores the drinks it can use now: three guests and one free slot score 1. On equal
// scores above zero a random draw decides whether the later table takes over; no number is drawn
// otherwise.
std::optional<Goal> BotPlanner::Serve(const BotView& view) {
    if (view.drinksCarried == 0)
        return std::nullopt;
    const TableView* best = nullptr;
    int bestScore = 0;
    for (const TableView& table : view.tables) {
        const int score = std::min(table.seated, table.freeSlots);
        if (score > bestScore || (score == bestScore && score > 0 && _random.Range(0, 2) == 0)) {
            best = &table;
            bestScore = score;
        }
    }
    // Hands full of drinks nobody waits for cannot pick garbage up: they go onto any free table,
    if (best == nullptr && !view.garbage.empty()) {
        // The table with the most free slots is taken here, whether or not guests sit at it.
        for (const TableView& table : view.tables)
            if (table.freeSlots > 0 && (best == nullptr || table.freeSlots > best->freeSlots))
                best = &table;
    }
    // With no table free either, the drinks go into the dump.
    if (best == nullptr && !view.garbage.empty())
        return Make(GoalKind::Dump, kDump, "drinks", 5.0);
    if (best == nullptr)
        return std::nullopt;
    Goal goal = Make(GoalKind::Serve, best->zone, "serve", 4.0);
    // Done compares this count after a second to notice that the table takes nothing.
    goal.drinks = view.drinksCarried;
    return goal;
}

// Carried garbage goes to the dump once no more can be added: the bags are full, the floor is
// empty or picking up is being avoided. Until then the nearest piece is fetched, so with garbage
// in the bags this always yields a goal.
std::optional<Goal> BotPlanner::Cleaning(const BotView& view) {
    if (view.garbageCarried > 0 && (view.bagsFull || view.garbage.empty() || Avoided(kGarbage, _now)))
        return Make(GoalKind::Dump, kDump, "garbage", 5.0);
    if (view.garbage.empty() || view.bagsFull || Avoided(kGarbage, _now))
        return std::nullopt;
    const Vector3* nearest = nullptr;
    for (const Vector3& piece : view.garbage)
        if (nearest == nullptr || GroundDistance(piece, view.avatar) < GroundDistance(*nearest, view.avatar))
            nearest = &piece;
    Goal goal = Make(GoalKind::PickUp, "", "garbage", 3.0);
    goal.point = *nearest;
    goal.garbage = view.garbageCarried;
    return goal;
}

// Tables with 3 guests and 2 free slots, and with 1 guest and 4 free slots, want 2 + 1 = 3 drinks;
// someone carrying 3 has no need to pour. Choose tries Serve first, which takes over whenever
// drinks are carried and a table wants one, so a pour starts there with empty hands.
std::optional<Goal> BotPlanner::Pour(const BotView& view) {
    if (view.drinksFull || view.bars.empty())
        return std::nullopt;
    int wanted = 0;
    for (const TableView& table : view.tables) wanted += std::min(table.seated, table.freeSlots);
    if (wanted <= view.drinksCarried)
        return std::nullopt;
    const std::string* nearest = nullptr;
    float distance = std::numeric_limits<float>::max();
    for (const std::string& bar : view.bars) {
        const std::optional<Vector3> position = view.PositionOf(bar);
        if (!position || Avoided(bar, _now) || GroundDistance(*position, view.avatar) >= distance)
            continue;
        distance = GroundDistance(*position, view.avatar);
        nearest = &bar;
    }
    if (nearest == nullptr)
        return std::nullopt;
    Goal goal = Make(GoalKind::Pour, *nearest, "pour", Patience(5.0, 9.0));
    goal.drinks = view.drinksCarried;
    return goal;
}

// Choose calls this twice: early with a threshold that makes the walk worthwhile, and near the end
// with 1 to gather the rest. The first of equally full piles wins.
std::optional<Goal> BotPlanner::CollectPile(const BotView& view, int atLeast) {
    const PileView* fullest = nullptr;
    for (const PileView& pile : view.piles)
        if (pile.notes >= atLeast && (fullest == nullptr || pile.notes > fullest->notes))
            fullest = &pile;
    if (fullest == nullptr)
        return std::nullopt;
    return Make(GoalKind::Collect, fullest->collect, "money", 3.0);
}

// Each test compares the view at the end with the count stored in the goal. Three guests at the
// cap station when chosen and three at the end count as no progress, even if one left and another
// came. Garbage goals have a point and no place, so all garbage shares one entry instead of going
// through Unreachable.
void BotPlanner::Ended(const Goal& goal, const BotView& view) {
    // Guests wait at the cap station in vain while its shelves hold no caps.
    if (goal.kind == GoalKind::Caps && view.guestsAtCapStation >= goal.guests)
        Unreachable(goal, view.time);
    // A bar that poured nothing (the avatar's hands were taken) is left for a while.
    if (goal.kind == GoalKind::Pour && view.drinksCarried <= goal.drinks)
        Unreachable(goal, view.time);
    // Garbage that would not come up (out of reach on a seat) is left for a while.
    if (goal.kind == GoalKind::PickUp && view.garbageCarried <= goal.garbage)
        _avoidUntil[kGarbage] = view.time + kAvoidSeconds;
}

// A goal at a bare floor point leaves no entry, as there is no name to file it under.
void BotPlanner::Unreachable(const Goal& goal, double now) {
    if (!goal.place.empty())
        _avoidUntil[goal.place] = now + kAvoidSeconds;
}

// Entries are not removed when they run out, they just stop matching: a place given up at 100
// seconds is open again at exactly 120.
bool BotPlanner::Avoided(const std::string& place, double now) const {
    const auto found = _avoidUntil.find(place);
    return found != _avoidUntil.end() && now < found->second;
}

Goal BotPlanner::Choose(const BotView& view) {
    // Must come before the helpers, which test avoided places against this time.
    _now = view.time;
    // Tested before the lock, so a panel that shows while the controls are locked is closed
    // instead of waited out.
    if (!view.levelUpOk.empty()) {
        Goal goal = Make(GoalKind::Close, "", "level up", 0.2);
        goal.button = view.levelUpOk;
        return goal;
    }
    if (view.controlsLocked)
        return Waiting(0.5);
    if (view.arrowShown) {
        if (std::optional<Goal> goal = FollowArrow(view))
            return *goal;
    }
    if (std::optional<Goal> goal = Serve(view))
        return *goal;
    if (std::optional<Goal> goal = Purchase(view))
        return *goal;
    if (std::optional<Goal> goal = CollectPile(view, kNotesWorthAWalk))
        return *goal;
    // Bags and drinks do not go on the back together: the garbage goes to the dump first.
    if (view.garbageCarried > 0) {
        // Yields a goal whenever garbage is carried, so pouring is not reached until the bags are
        // empty.
        if (std::optional<Goal> goal = Cleaning(view))
            return *goal;
    }
    if (std::optional<Goal> goal = Pour(view))
        return *goal;
    // Letting guests in by hand makes sense just while no doorman does it and a seat is free.
    if (!view.doormanHired && view.guestsAtDoor > 0 && view.freeSeats > 0)
        return Make(GoalKind::Admit, kEntrance, "door", Patience(6.0, 12.0));
    if (view.capStationBuilt && !view.attendantHired && view.guestsAtCapStation > 0 &&
        !Avoided(kCapZone, _now)) {
        Goal goal = Make(GoalKind::Caps, kCapZone, "caps", Patience(5.0, 8.0));
        goal.guests = view.guestsAtCapStation;
        return goal;
    }
    // The bags are empty by now, so this can only start a new round of picking up, after the more
    // urgent chores.
    if (std::optional<Goal> goal = Cleaning(view))
        return *goal;
    if (std::optional<Goal> goal = CollectPile(view, 1))
        return *goal;
    return Waiting(Patience(0.3, 1.0));
}

// `since` is when the avatar began to stand there, not when the goal was chosen, so the walk does
// not use up the time. The limit is tested first and ends every kind of goal; for Close and Wait
// it is the sole end known here.
bool BotPlanner::Done(const Goal& goal, const BotView& view, double since) const {
    const double stood = view.time - since;
    if (stood >= goal.longest)
        return true;
    switch (goal.kind) {
        case GoalKind::Close:
        case GoalKind::Wait:
            return false;
        case GoalKind::Tutorial:
            return !view.arrowShown || view.hint != goal.hint || view.controlsLocked;
        case GoalKind::Serve:
            // Chosen with 4 drinks and still holding 4 after a second, the table takes none. Once
            // some are gone, it goes on until the hands are empty or the time is up.
            return view.drinksCarried == 0 || (stood > 1.0 && view.drinksCarried == goal.drinks);
        case GoalKind::Buy: {
            // A purchase shows by its offer leaving the view; an empty wallet ends the goal too,
            // since nothing more can be paid.
            const bool stillOffered =
                std::any_of(view.offers.begin(), view.offers.end(),
                            [&](const WorldOffer& offer) { return offer.name == goal.what; });
            return !stillOffered || Coins(view) == 0;
        }
        case GoalKind::Upgrades:
            // Until the panel shows and has had half a second, a missing button does not mean that
            // nothing is worth buying.
            return view.upgradePanelShown && stood > 0.5 && ClickNow(goal, view).empty();
        case GoalKind::CapShelves:
            return ClickNow(goal, view).empty();
        case GoalKind::Collect:
            return stood > 0.5;
        case GoalKind::Admit:
            return view.freeSeats == 0 || view.guestsAtDoor == 0;
        case GoalKind::Caps:
            return view.guestsAtCapStation == 0 && stood > 1.0;
        case GoalKind::PickUp:
            return view.garbageCarried > goal.garbage || view.bagsFull;
        case GoalKind::Dump:
            // Dump goals are made for garbage and for drinks alike, so both have to be gone.
            return view.garbageCarried == 0 && view.drinksCarried == 0;
        case GoalKind::Pour:
            return view.drinksFull;
    }
    return true;
}

// An empty result means no click, and the player then asks Done. A site has no button, so its Buy
// goal gives an empty result either way.
std::string BotPlanner::ClickNow(const Goal& goal, const BotView& view) const {
    switch (goal.kind) {
        case GoalKind::Close:
        case GoalKind::Buy:
            return view.IsClickable(goal.button) ? goal.button : std::string();
        case GoalKind::Upgrades:
            // The outer loop follows the order of preference, so the panel's own order does not
            // matter. The price is tested afresh at each look, as coins and prices change with
            // every purchase.
            for (const char* row : kUpgradeOrder) {
                for (const PanelRow& shown : view.upgradeRows) {
                    if (shown.button == UpgradeButton(row) && shown.clickable && shown.price &&
                        UpgradeWorthIt(*shown.price, view))
                        return shown.button;
                }
            }
            return {};
        case GoalKind::CapShelves:
            for (const PanelRow& row : view.capRows)
                if (row.clickable && row.price && UpgradeWorthIt(*row.price, view))
                    return row.button;
            return {};
        default:
            return {};
    }
}

}  // namespace soiree
