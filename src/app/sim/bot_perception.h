#pragma once
// What the bot sees of the game: object positions and active flags, label texts, buttons'
// interactable flags and the on-screen counters, read from the scene and never written. Prices are
// read the way a player reads them, from the labels ("1.5K" is taken as 1500).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

// The amount a price or money label shows: "120<sprite=0>", "1.5K", "2M"; none for a label without
// a number ("MAX", "").
std::optional<int> ParseShownAmount(std::string_view text);

// Something to buy that stands in the world: a construction site (paid by standing on it), a staff
// member's hire spot or a room's entrance (each with a button to click there).
struct WorldOffer {
    std::string name;          // what is bought, as a scene path ("MainRoom/Sofa2", "Staff/Doorman", "RoomB")
    std::string place;         // where the avatar stands to buy it
    std::string button;        // what to click there; empty for a site
    std::optional<int> price;  // none while no label shows it
};

// A row of a panel that opens at a spot (the upgrades, the cap shelves).
struct PanelRow {
    std::string button;
    std::optional<int> price;  // none once the row is at its last level
    bool clickable = false;
};

// A built placement.
struct TableView {
    std::string zone;
    int seated = 0;     // guests sitting at it
    int freeSlots = 0;  // table slots without a drink
};

struct PileView {
    std::string collect;
    int notes = 0;
};

struct BotView {
    double time = 0.0;
    Vector3 avatar{};
    std::optional<int> coins;     // the money counter, once it shows a number
    bool controlsLocked = false;  // the blocker covers the screen
    bool drinksFull = false;      // the MAX sign over the avatar
    bool bagsFull = false;        // the FULL sign over the avatar
    int drinksCarried = 0;
    int garbageCarried = 0;  // pieces in the avatar's bags
    bool arrowShown = false;
    Vector3 arrow{};
    std::string hint;
    std::string levelUpOk;  // the level-up panel's button while one shows
    bool upgradePanelShown = false;
    int guestsAtDoor = 0;        // guests at the head of the street queue
    int guestsAtCapStation = 0;  // guests queued at the cap station
    int freeSeats = 0;           // from the people counter
    bool doormanHired = false;
    bool attendantHired = false;
    bool capStationBuilt = false;
    std::vector<std::string> bars;  // zones of the built bars
    std::vector<TableView> tables;
    std::vector<PileView> piles;
    std::vector<Vector3> garbage;  // pieces lying on the floor or on seats
    std::vector<WorldOffer> offers;
    std::vector<PanelRow> upgradeRows;
    std::vector<PanelRow> capRows;
    std::vector<std::string> owned;         // what is built, bought or hired, by name
    std::map<std::string, Vector3> places;  // where the places above are, by scene path
    std::vector<std::string> clickable;     // the buttons above that take a click now

    std::optional<Vector3> PositionOf(const std::string& place) const;
    bool IsClickable(const std::string& button) const;

    // Every placement, bar, the cap station and the pizza counter built, both rooms bought, all seven
    // staff hired.
    bool FullHouse() const;
    // How many things a full house owns.
    static size_t FullHouseItems();
};

// Reads the scene each Look; holds nothing of it between looks.
class BotEyes {
public:
    explicit BotEyes(Scene& scene) : _scene(scene) {}
    BotView Look() const;
    // Only whether the blocker covers the screen, cheap enough for every few frames of a walk.
    bool ControlsLocked() const;
    Vector3 AvatarPosition() const;

private:
    Scene& _scene;
};

}  // namespace soiree
