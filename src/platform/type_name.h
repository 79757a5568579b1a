#pragma once
// Readable C++ type names for error messages ("soiree::EarnMoneySignal").
#include <string_view>

namespace soiree {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const std::string_view marker = "T = ";
    const auto start = name.find(marker) + marker.size();
    const auto end = name.find_first_of(";]", start);
    return name.substr(start, end - start);
}

}  // namespace soiree
