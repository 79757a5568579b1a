#pragma once
// Stores of a house set before a boot, built step by step (`HouseStore`: the tutorial done, these
// placements built, these rooms open, these staff offered or hired, some coins), and the full
// house itself: every placement built and both rooms open, and for a fully bought house also
// every bar, the cap station with all its stages, the pizza counter and all seven staff hired.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/store.h"
#include "platform/text_hash.h"
#include "support/tutorial_done.h"

namespace soiree::testing_support {

inline constexpr const char* kFullHousePlacements[] = {
    "MainRoom/Sofa1",  "MainRoom/Sofa2",  "MainRoom/Sofa3", "MainRoom/Sofa4", "RoomB/BeerPong1",
    "RoomB/BeerPong2", "RoomB/BeerPong3", "RoomC/Grill1",   "RoomC/Pool1",    "RoomC/Pool2"};
inline constexpr const char* kFullHouseCapStation = "MainRoom/CapStation";
inline constexpr const char* kFullHouseBars[] = {"MainRoom/Bar1", "MainRoom/Bar2", "RoomB/Bar3",
                                                 "RoomC/Bar4"};
inline constexpr int32_t kFullHouseCapStages = 3;

// What the house is booted with: the placements and rooms only, or everything bought and hired.
enum class Bought { Placements, Everything };

// The bought rooms beyond the main room.
enum class Room { B, C };

// The seven staff members.
enum class Staff { Waiter1, Waiter2, Waiter3, Doorman, CapAttendant, Cleaner1, Cleaner2 };
inline constexpr Staff kAllStaff[] = {Staff::Waiter1,      Staff::Waiter2,  Staff::Waiter3, Staff::Doorman,
                                      Staff::CapAttendant, Staff::Cleaner1, Staff::Cleaner2};

inline std::string KeyOfPath(const std::string& path) {
    return std::to_string(TextHash(path));
}

class HouseStore {
public:
    HouseStore& TutorialDone() { return Set(TutorialDoneKey(), 1); }
    HouseStore& Coins(int32_t coins) { return Set("Coins", coins); }
    // Built things are kept under their object's path.
    HouseStore& Built(std::initializer_list<const char*> paths) {
        for (const char* path : paths) Set(KeyOfPath(path), 1);
        return *this;
    }
    // The cap station built with `stages` of its stages bought (0: the station only).
    HouseStore& CapStation(int32_t stages) {
        Built({kFullHouseCapStation});
        return stages > 0 ? Set(KeyOfPath(kFullHouseCapStation) + "1", stages) : *this;
    }
    // Rooms are kept under fixed names.
    HouseStore& Opened(Room room) { return Set(room == Room::B ? "Room1" : "Room2", 1); }
    // A staff member's hire spot shows once the member is offered, kept under a fixed name.
    HouseStore& Offered(Staff staff) { return Set(OfferName(staff), 1); }
    // Offered and hired: the hired member is kept under its object's path.
    HouseStore& Hired(Staff staff) {
        Offered(staff);
        return Set(KeyOfPath(StaffPath(staff)), 1);
    }
    // The tutorial done, every placement built and both rooms open; with Bought::Everything also
    // every bar, the cap station at its last stage, the pizza counter and all seven staff hired.
    HouseStore& FullHouse(Bought bought) {
        TutorialDone();
        for (const char* path : kFullHousePlacements) Built({path});
        Opened(Room::B).Opened(Room::C);
        if (bought == Bought::Everything) {
            for (const char* bar : kFullHouseBars) Built({bar});
            CapStation(kFullHouseCapStages);
            Built({"RoomC/PizzaCounter"});
            for (Staff staff : kAllStaff) Hired(staff);
        }
        return *this;
    }
    HouseStore& Set(const std::string& key, int32_t value) {
        _keys[key] = value;
        return *this;
    }

    void WriteTo(KeyValueStore& store) const {
        for (const auto& [key, value] : _keys) store.SetInt(key, value);
    }

    static const char* StaffPath(Staff staff) {
        constexpr const char* kPaths[] = {"Staff/Waiter1", "Staff/Waiter2",      "Staff/Waiter3",
                                          "Staff/Doorman", "Staff/CapAttendant", "Staff/Cleaner1",
                                          "Staff/Cleaner2"};
        return kPaths[static_cast<int>(staff)];
    }
    static const char* OfferName(Staff staff) {
        constexpr const char* kNames[] = {"Officer1",     "Officer2",     "Officer3",     "OfficerType2",
                                          "OfficerType3", "OfficerType4", "Officer2Type4"};
        return kNames[static_cast<int>(staff)];
    }

private:
    std::map<std::string, int32_t> _keys;
};

inline void StoreFullHouse(KeyValueStore& store, Bought bought) {
    HouseStore().FullHouse(bought).WriteTo(store);
}

}  // namespace soiree::testing_support
