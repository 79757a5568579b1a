#pragma once
// The store key under which the tutorial director keeps "first-run tutorial done": the decimal
// instance key of its object. A store holding 1 there starts without the tutorial, so quitting
// does not wipe it.
#include <string>

#include "platform/text_hash.h"

namespace soiree::testing_support {

inline std::string TutorialDoneKey() {
    return std::to_string(TextHash("Tutorial"));
}

}  // namespace soiree::testing_support
