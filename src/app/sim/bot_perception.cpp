/*
 * Builds a snapshot of the game from what its scene shows: active objects, label texts and
 * positions. Look first walks the visible tree once to collect the loose things (guests, drinks,
 * notes, garbage), then helpers visit fixed object paths through Reader and match those positions
 * against seats, slots, queues and piles. Offers, owned items and tables accumulate in the
 * BotView, and NotePlaces runs last because it looks up the places the others have added. Nothing
 * is remembered between two looks, and prices come from the label text rather than from game data.
 */
#include "app/sim/bot_perception.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/ui.h"

namespace soiree {
namespace {

// The house as a player comes to know it: where things are and what they are called.
struct PlacementPlace {
    // The prefix for the children read later: Site, View, Zone, the numbered seats and the table's
    // slots.
    const char* path;
    // Also the number of table slots; seats and slots are both numbered from 1.
    int seats;
};
// The sizes of this table and of those for bars, staff and rooms feed FullHouseItems, so an entry
// added here also raises what a full house needs.
constexpr std::array<PlacementPlace, 10> kPlacements{{{"MainRoom/Sofa1", 3},
                                                      {"MainRoom/Sofa2", 3},
                                                      {"MainRoom/Sofa3", 3},
                                                      {"MainRoom/Sofa4", 3},
                                                      {"RoomB/BeerPong1", 4},
                                                      {"RoomB/BeerPong2", 4},
                                                      {"RoomB/BeerPong3", 4},
                                                      {"RoomC/Grill1", 4},
                                                      {"RoomC/Pool1", 4},
                                                      {"RoomC/Pool2", 4}}};
constexpr std::array<const char*, 4> kBars{"MainRoom/Bar1", "MainRoom/Bar2", "RoomB/Bar3", "RoomC/Bar4"};
constexpr const char* kCapStation = "MainRoom/CapStation";
constexpr const char* kPizzaCounter = "RoomC/PizzaCounter";
// LookAtStaffAndRooms compares two of these paths with literals to set its hired flags, so a
// renamed path must change there as well.
constexpr std::array<const char*, 7> kStaff{"Staff/Waiter1", "Staff/Waiter2",      "Staff/Waiter3",
                                            "Staff/Doorman", "Staff/CapAttendant", "Staff/Cleaner1",
                                            "Staff/Cleaner2"};
// The name leads to the room's Placeholder, the entrance is the place to go to, and the button
// carries the price label as its child.
struct RoomPlace {
    const char* name;
    const char* entrance;
    const char* button;
};
constexpr std::array<RoomPlace, 2> kRooms{
    {{"RoomB", "Rooms/RoomBEntrance/1", "UI/Canvas/RoomBButton1/Button"},
     {"RoomC", "Rooms/RoomCEntrance", "UI/Canvas/RoomCButton/Button"}}};
constexpr std::array<const char*, 9> kUpgradeRows{
    "PlayerSpeed",         "PlayerStack",         "PlayerGarbageStack", "OfficerSpeed", "OfficerStack",
    "GarbageOfficerSpeed", "GarbageOfficerStack", "DrinksValue",        "CapsValue"};
constexpr int kCapStages = 5;
// A pile's Collect child is both the sign that it is on show and the centre around which its notes
// are counted.
constexpr std::array<const char*, 3> kPiles{"House/TutorialPile", "House/MoneyPile",
                                            "MainRoom/CapStation/Pile"};
constexpr const char* kBlocker = "UI/Canvas/Blocker";
constexpr std::array<const char*, 2> kLevelUps{"UI/Canvas/LevelUp", "UI/Canvas/LevelUp2"};

// How near a guest must be to a seat, or to a queue place, to be taken as there, in metres.
constexpr float kAtSeat = 0.6f;
constexpr float kAtQueuePlace = 1.0f;
// How near a drink must stand to a table slot to be taken as on it.
constexpr float kOnSlot = 0.25f;
// How far from its collect point a note still counts as lying in the pile.
constexpr float kPileReach = 2.5f;

// Height is left out, so a drink on a table top or a note high in a stack is measured by its
// ground position alone.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// What the eyes note on their walk over the visible objects.
struct Seen {
    // Positions are copied during the walk, so the later matching needs no further search of the
    // scene for them.
    std::vector<Vector3> guests;
    std::vector<Vector3> drinksLying;  // not on the avatar
    std::vector<Vector3> notes;
    std::vector<Vector3> garbage;
    int drinksCarried = 0;
    int garbageCarried = 0;
};

// Names are compared as views: their lengths first, so most objects cost no character compare.
void Note(const GameObject& object, bool onAvatar, bool onStaff, Seen& seen) {
    const std::string_view name = object.name();
    if (name == "Guest") {
        seen.guests.push_back(object.transform().position());
    } else if (name == "Drink") {
        if (onAvatar) {
            ++seen.drinksCarried;
        } else if (!onStaff) {
            // A drink in staff hands goes into neither list; otherwise a waiter passing a table
            // could make a slot look taken.
            seen.drinksLying.push_back(object.transform().position());
        }
    } else if (name == "Garbage") {
        if (onAvatar) {
            ++seen.garbageCarried;
        } else if (!onStaff) {
            seen.garbage.push_back(object.transform().position());
        }
    } else if (name == "Money" || name == "CapMoney") {
        seen.notes.push_back(object.transform().position());
    }
}

// An inactive node ends its whole branch. As the walk comes down from the roots, activeSelf is
// enough here: the ancestors have already been found active. The two flags are set at the root and
// passed down unchanged.
void Walk(const Transform& node, bool onAvatar, bool onStaff, Seen& seen) {
    const GameObject& object = node.gameObject();
    if (!object.activeSelf())
        return;
    Note(object, onAvatar, onStaff, seen);
    // A guest's own parts and a drink's look hold nothing more to see.
    const std::string_view name = object.name();
    if (name == "Guest" || name == "Drink" || name == "Money")
        return;
    for (const Transform* child : node.children()) Walk(*child, onAvatar, onStaff, seen);
}

Seen WalkScene(const Scene& scene) {
    Seen seen;
    for (const GameObject* root : scene.Roots()) {
        if (root->IsDestroyed())
            continue;
        // Who carries a thing is decided by the root it hangs under, so a drink anywhere below
        // Player counts as carried.
        Walk(root->transform(), root->name() == "Player", root->name() == "Staff", seen);
    }
    return seen;
}

// Counts points, with the reach itself included. Callers that want to know whether a place is
// taken compare the result with zero.
int Near(const std::vector<Vector3>& points, const Vector3& place, float reach) {
    return static_cast<int>(std::count_if(points.begin(), points.end(), [&](const Vector3& point) {
        return GroundDistance(point, place) <= reach;
    }));
}

// Answers questions about objects by path and copes with a missing one: it is not shown, has no
// text, cannot be clicked and has a default position. It holds a reference, so it must not outlive
// the scene.
class Reader {
public:
    explicit Reader(const Scene& scene) : _scene(scene) {}

    const GameObject* Find(const std::string& path) const { return _scene.FindByPath(path); }
    // Asks for activeInHierarchy, so an object under a hidden parent is not shown even when active
    // itself.
    bool Shown(const std::string& path) const {
        const GameObject* object = Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // Does not ask whether the label is visible; ShownPrice adds that test.
    std::string Text(const std::string& path) const {
        const GameObject* object = Find(path);
        const TextLabel* label = object != nullptr ? object->GetComponent<TextLabel>() : nullptr;
        return label != nullptr ? label->text() : std::string();
    }
    // A price as the label shows it; none while the label is hidden or shows no number.
    std::optional<int> ShownPrice(const std::string& path) const {
        if (!Shown(path))
            return std::nullopt;
        return ParseShownAmount(Text(path));
    }
    // Needs both a visible object and an interactable Button on that same object; a Button on a
    // child does not count.
    bool Clickable(const std::string& path) const {
        const GameObject* object = Find(path);
        if (object == nullptr || !object->activeInHierarchy())
            return false;
        const Button* button = object->GetComponent<Button>();
        return button != nullptr && button->interactable();
    }
    Vector3 Position(const std::string& path) const {
        const GameObject* object = Find(path);
        return object != nullptr ? object->transform().position() : Vector3{};
    }

private:
    const Scene& _scene;
};

// A site in a room that is still closed cannot be reached.
bool Reachable(const Reader& read, const std::string& path) {
    // For "RoomB/BeerPong1" this gives "RoomB", and the site is out of reach while
    // "RoomB/Placeholder" is shown.
    const std::string room = path.substr(0, path.find('/'));
    return room == "MainRoom" || !read.Shown(room + "/Placeholder");
}

// A visible Site means the placement is for sale, a visible View that it is owned. Tables are
// listed for owned placements alone.
void LookAtPlacements(const Reader& read, const Seen& seen, BotView& view) {
    for (const PlacementPlace& placement : kPlacements) {
        const std::string path = placement.path;
        if (read.Shown(path + "/Site") && Reachable(read, path)) {
            view.offers.push_back({path, path + "/Site", "", read.ShownPrice(path + "/Site/Price")});
        }
        if (!read.Shown(path + "/View"))
            continue;
        view.owned.push_back(path);
        TableView table;
        table.zone = path + "/Zone";
        for (int seat = 1; seat <= placement.seats; ++seat) {
            const Vector3 place = read.Position(path + "/Seat" + std::to_string(seat));
            // Counts seats, not guests: two guests within reach of one seat still add 1.
            table.seated += Near(seen.guests, place, kAtSeat) > 0 ? 1 : 0;
            const Vector3 slot = read.Position(path + "/Table/Slot" + std::to_string(seat));
            // A slot is free when no lying drink is near it. With three seats and one drink on its
            // slot, freeSlots is 2.
            table.freeSlots += Near(seen.drinksLying, slot, kOnSlot) == 0 ? 1 : 0;
        }
        view.tables.push_back(table);
    }
}

// Bars follow the same Site and View rule as placements, but an owned bar adds its zone instead of
// a table.
void LookAtBarsAndStation(const Reader& read, const Seen& seen, BotView& view) {
    for (const char* bar : kBars) {
        const std::string path = bar;
        if (read.Shown(path + "/Site") && Reachable(read, path)) {
            view.offers.push_back({path, path + "/Site", "", read.ShownPrice(path + "/Site/Price")});
        }
        if (read.Shown(path + "/View")) {
            view.owned.push_back(path);
            view.bars.push_back(path + "/Zone");
        }
    }
    const std::string station = kCapStation;
    // No Reachable test is needed, since the station stands in MainRoom, which that function
    // accepts at once.
    if (read.Shown(station + "/Site")) {
        view.offers.push_back({station, station + "/Site", "", read.ShownPrice(station + "/Site/Price")});
    }
    view.capStationBuilt = read.Shown(station + "/View");
    if (view.capStationBuilt)
        view.owned.push_back(station);
    const std::string counter = kPizzaCounter;
    if (read.Shown(counter + "/Site") && Reachable(read, counter))
        view.offers.push_back({counter, counter + "/Site", "", read.ShownPrice(counter + "/Site/Price")});
    if (read.Shown(counter + "/View"))
        view.owned.push_back(counter);
    // Queue places are numbered from 0, unlike seats. The result is the number of occupied places,
    // so it cannot exceed 5.
    for (int place = 0; place < 5; ++place) {
        view.guestsAtCapStation +=
            Near(seen.guests, read.Position(station + "/Queue/Place" + std::to_string(place)),
                 kAtQueuePlace) > 0
                ? 1
                : 0;
    }
}

void LookAtStaffAndRooms(const Reader& read, BotView& view) {
    for (const char* member : kStaff) {
        const std::string path = member;
        // A hidden staff member is neither offered nor owned.
        if (!read.Shown(path))
            continue;
        // The Spot is shown while the member is still for hire. The continue below keeps such a
        // member out of owned and leaves the hired flags alone.
        if (read.Shown(path + "/Spot")) {
            view.offers.push_back(
                {path, path + "/Spot", path + "/Spot/Hire/Button", read.ShownPrice(path + "/Spot/Price")});
            continue;
        }
        view.owned.push_back(path);
        if (path == "Staff/Doorman")
            view.doormanHired = true;
        if (path == "Staff/CapAttendant")
            view.attendantHired = true;
    }
    for (const RoomPlace& room : kRooms) {
        const std::string name = room.name;
        // A room counts as owned as soon as its Placeholder is not shown. Its offer sends the bot
        // to the entrance, which lies under another root than the room.
        if (read.Shown(name + "/Placeholder")) {
            view.offers.push_back(
                {name, room.entrance, room.button, read.ShownPrice(std::string(room.button) + "/Price")});
        } else {
            view.owned.push_back(name);
        }
    }
}

void LookAtPanels(const Reader& read, BotView& view) {
    // With both panels open the later one in the list wins, as the view holds a single button.
    for (const char* panel : kLevelUps) {
        if (read.Shown(std::string(panel) + "/Ok"))
            view.levelUpOk = std::string(panel) + "/Ok";
    }
    view.upgradePanelShown = read.Shown("UI/Canvas/UpgradePanel");
    if (view.upgradePanelShown) {
        for (const char* row : kUpgradeRows) {
            const std::string button = std::string("UI/Canvas/UpgradePanel/") + row;
            // A row is listed even when its price is hidden or its button refuses clicks; the
            // empty price and the flag tell the reader so.
            view.upgradeRows.push_back(
                {button, read.ShownPrice(button + "/Price/Text"), read.Clickable(button)});
        }
    }
    if (read.Shown("UI/Canvas/CapsPanel")) {
        for (int stage = 1; stage <= kCapStages; ++stage) {
            const std::string button = "UI/Canvas/CapsPanel/Stage" + std::to_string(stage) + "/Buy";
            // Unlike upgrade rows, a stage without a visible button is left out, so an index in
            // capRows is not the stage number.
            if (!read.Shown(button))
                continue;
            view.capRows.push_back({button, read.ShownPrice(button + "/Price"), read.Clickable(button)});
        }
    }
}

// Where each place of the view is, and which of its buttons take a click.
void NotePlaces(const Reader& read, BotView& view) {
    // Fixed places come first, then those found in this look. The map is keyed by path, so a place
    // named twice is simply written again with the same position.
    std::vector<std::string> places{"House/Entrance", "MainRoom/UpgradeSpot", "MainRoom/Dump",
                                    "MainRoom/CapStation/View/Zone"};
    for (const WorldOffer& offer : view.offers) {
        places.push_back(offer.place);
        // Placements, bars, the station and the counter are offered without a button and add
        // nothing here.
        if (!offer.button.empty() && read.Clickable(offer.button))
            view.clickable.push_back(offer.button);
    }
    for (const std::string& bar : view.bars) places.push_back(bar);
    for (const TableView& table : view.tables) places.push_back(table.zone);
    for (const PileView& pile : view.piles) places.push_back(pile.collect);
    for (const std::string& place : places) view.places[place] = read.Position(place);
    // The level-up button belongs to no offer, so it is tested on its own.
    if (!view.levelUpOk.empty() && read.Clickable(view.levelUpOk))
        view.clickable.push_back(view.levelUpOk);
}

// "taken/built" of the people counter.
int FreeSeats(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos)
        return 0;
    const std::optional<int> taken = ParseShownAmount(text.substr(0, slash));
    const std::optional<int> built = ParseShownAmount(text.substr(slash + 1));
    // For "12/30" this gives 18. If either side shows no number the result is 0, and so it is when
    // more are taken than built.
    return taken && built ? std::max(0, *built - *taken) : 0;
}

}  // namespace

// Reads the number at the start of a label, after dropping rich text tags and leading spaces.
// "<b>1.5K</b>" becomes "1.5K", then 1.5, then 1500. What follows the number and its suffix is
// ignored.
std::optional<int> ParseShownAmount(std::string_view text) {
    std::string plain;
    bool inTag = false;
    for (const char character : text) {
        // The opening bracket is tested before the copy and the closing one after it, so neither
        // ends up in the plain text.
        if (character == '<')
            inTag = true;
        if (!inTag)
            plain += character;
        if (character == '>')
            inTag = false;
    }
    size_t index = 0;
    while (index < plain.size() && std::isspace(static_cast<unsigned char>(plain[index]))) ++index;
    double whole = 0.0;
    bool digits = false;
    while (index < plain.size() && std::isdigit(static_cast<unsigned char>(plain[index]))) {
        whole = whole * 10.0 + (plain[index++] - '0');
        digits = true;
    }
    // Words, an empty label or a leading sign give no amount, which callers can tell apart from a
    // shown 0.
    if (!digits)
        return std::nullopt;
    if (index < plain.size() && plain[index] == '.') {
        double scale = 0.1;
        for (++index; index < plain.size() && std::isdigit(static_cast<unsigned char>(plain[index]));
             ++index) {
            whole += (plain[index] - '0') * scale;
            scale /= 10.0;
        }
    }
    // The suffix must be a capital letter directly after the last digit or the decimal point.
    if (index < plain.size() && plain[index] == 'K')
        whole *= 1000.0;
    if (index < plain.size() && plain[index] == 'M')
        whole *= 1000000.0;
    // Adding tenths and hundredths in binary can end a hair below a whole number; without the
    // small addition, floor would then lose a full coin.
    return static_cast<int>(std::floor(whole + 1e-6));
}

// With the present tables this is 10 + 4 + 2 + 7 + 2 = 25.
size_t BotView::FullHouseItems() {
    // The cap station and the pizza counter besides the placements and bars.
    return kPlacements.size() + kBars.size() + 2 + kStaff.size() + kRooms.size();
}

// Comparing sizes is enough because Look adds an item to owned at most once, and takes items from
// the same tables that FullHouseItems counts.
bool BotView::FullHouse() const {
    return owned.size() == FullHouseItems();
}

// Knows the places noted by the look that built this view; another path gives no position, even if
// such an object exists.
std::optional<Vector3> BotView::PositionOf(const std::string& place) const {
    const auto found = places.find(place);
    if (found == places.end())
        return std::nullopt;
    return found->second;
}

// Covers the buttons of offers and the level-up button. Upgrade and cap rows carry their own flag
// instead.
bool BotView::IsClickable(const std::string& button) const {
    return std::find(clickable.begin(), clickable.end(), button) != clickable.end();
}

// A single path lookup, far cheaper than a full Look when this is all the caller needs.
bool BotEyes::ControlsLocked() const {
    return Reader(_scene).Shown(kBlocker);
}

Vector3 BotEyes::AvatarPosition() const {
    return Reader(_scene).Position("Player");
}

BotView BotEyes::Look() const {
    const Reader read(_scene);
    const Seen seen = WalkScene(_scene);
    BotView view;
    view.time = _scene.time().time;
    view.avatar = read.Position("Player");
    // Stays empty when the counter's text holds no number, so an unreadable wallet is not mistaken
    // for an empty one.
    view.coins = ParseShownAmount(read.Text("UI/Canvas/MoneyCounter/Amount/Text"));
    view.controlsLocked = read.Shown(kBlocker);
    view.drinksFull = read.Shown("Player/MaxFx/Max");
    view.bagsFull = read.Shown("Player/FullFx/Full");
    view.drinksCarried = seen.drinksCarried;
    view.garbageCarried = seen.garbageCarried;
    view.arrowShown = read.Shown("Tutorial/Arrow");
    if (view.arrowShown) {
        view.arrow = read.Position("Tutorial/Arrow");
        view.hint = read.Text("Tutorial/Arrow/Hint");
    }
    // Counts the guests around the first queue place, so it may exceed 1, unlike the count per
    // place at the cap station.
    view.guestsAtDoor = Near(seen.guests, read.Position("House/Street/Queue/Place0"), kAtQueuePlace);
    view.freeSeats = FreeSeats(read.Text("UI/Canvas/PeopleCounter/Text"));
    view.garbage = seen.garbage;
    for (const char* pile : kPiles) {
        const std::string collect = std::string(pile) + "/Collect";
        // A pile that is not on show is left out altogether, while a shown one without notes is
        // listed with 0.
        if (!read.Shown(collect))
            continue;
        view.piles.push_back({collect, Near(seen.notes, read.Position(collect), kPileReach)});
    }
    LookAtPlacements(read, seen, view);
    LookAtBarsAndStation(read, seen, view);
    LookAtStaffAndRooms(read, view);
    LookAtPanels(read, view);
    // Must stay behind the other helpers and the pile loop: it reads the offers, bars, tables,
    // piles and level-up button they have filled in.
    NotePlaces(read, view);
    return view;
}

}  // namespace soiree
