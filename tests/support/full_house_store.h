#pragma once
// The store keys of a full house, set before a boot: the tutorial done, every placement built and
// both rooms open, and for a fully bought house also every bar, the cap station with all its
// stages, the pizza counter and all seven staff hired.
#include <string>

#include "platform/store.h"
#include "platform/text_hash.h"

namespace soiree::testing_support {

inline constexpr const char* kFullHousePlacements[] = {
    "MainRoom/Sofa1",  "MainRoom/Sofa2",  "MainRoom/Sofa3", "MainRoom/Sofa4", "RoomB/BeerPong1",
    "RoomB/BeerPong2", "RoomB/BeerPong3", "RoomC/Grill1",   "RoomC/Pool1",    "RoomC/Pool2"};
inline constexpr const char* kFullHouseCapStation = "MainRoom/CapStation";

// What the house is booted with: the placements and rooms only, or everything bought and hired.
enum class Bought { Placements, Everything };

inline std::string KeyOfPath(const std::string& path) {
    return std::to_string(TextHash(path));
}

inline void StoreFullHouse(KeyValueStore& store, Bought bought) {
    // Built things are kept under their object's path; the rooms and the staff's availability
    // under fixed names.
    const char* const builtByPath[] = {
        "MainRoom/Bar1",      "MainRoom/Bar2",  "RoomB/Bar3",    "RoomC/Bar4",    kFullHouseCapStation,
        "RoomC/PizzaCounter", "Staff/Waiter1",  "Staff/Waiter2", "Staff/Waiter3", "Staff/Doorman",
        "Staff/CapAttendant", "Staff/Cleaner1", "Staff/Cleaner2"};
    const char* const rooms[] = {"Room1", "Room2"};
    const char* const openedByName[] = {"Officer1",     "Officer2",     "Officer3",     "OfficerType2",
                                        "OfficerType3", "OfficerType4", "Officer2Type4"};
    constexpr int kCapStages = 3;

    store.SetInt(KeyOfPath("Tutorial"), 1);
    for (const char* path : kFullHousePlacements) store.SetInt(KeyOfPath(path), 1);
    for (const char* room : rooms) store.SetInt(room, 1);
    if (bought == Bought::Everything) {
        for (const char* path : builtByPath) store.SetInt(KeyOfPath(path), 1);
        for (const char* name : openedByName) store.SetInt(name, 1);
        store.SetInt(KeyOfPath(kFullHouseCapStation) + "1", kCapStages);  // the station's stage level
    }
}

}  // namespace soiree::testing_support
