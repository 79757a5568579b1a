#pragma once
// Draws the balance report's curves into a PNG, through PLplot's cairo driver: one panel per
// series, stacked, all over the same game-time axis.
#include <string>
#include <vector>

namespace soiree {

inline constexpr int kBalancePlotWidth = 1200;
inline constexpr int kBalancePlotHeight = 1500;

struct PlotSeries {
    std::string title;
    std::vector<double> values;  // one per time
};

// Writes `file` (kBalancePlotWidth x kBalancePlotHeight pixels); returns an empty string or why
// it could not. Every series has as many values as `times`, which is not empty.
std::string WriteBalancePlot(const std::string& file, const std::vector<double>& times,
                             const std::vector<PlotSeries>& series);

}  // namespace soiree
