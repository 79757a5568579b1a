#pragma once
// The short money format of every price and money label: amounts below 1000 as whole numbers,
// larger ones as thousands with one cut (never rounded) digit and "K", e.g. 1999 -> "1.9K".
#include <string>

namespace soiree {

class MoneyConverter {
public:
    // Floors `money` first, so -5.5 gives "-6" and 999.9 gives "999". Exact for every finite
    // float and independent of any locale; a non-finite amount gives "0".
    static std::string MoneyConvertVoid(float money);
};

}  // namespace soiree
