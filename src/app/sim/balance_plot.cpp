#include "app/sim/balance_plot.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soiree {
namespace {

// Colour map entries: 0 the white background, 1 the axes and labels, then one per series.
constexpr int kAxesColour = 1;
constexpr int kFirstSeriesColour = 2;
constexpr int kSeriesColours[][3] = {
    {0, 114, 178}, {213, 94, 0}, {0, 158, 115}, {204, 121, 167}, {86, 180, 233}};

// A range PLplot can draw: a flat series or a single time gets some height or width (a flat zero
// reads as 0 to 1, since every series counts something).
void Widen(double& low, double& high) {
    if (high - low >= 1e-9)
        return;
    if (low == 0.0) {
        high = 1.0;
        return;
    }
    low -= 1.0;
    high += 1.0;
}

}  // namespace

// PLplot keeps its loaded driver, and the cairo driver fontconfig's font set, until the process
// ends; the leak checker of sanitizer builds is told that those allocations are theirs to keep.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libltdl.so\n";
}

std::string WriteBalancePlot(const std::string& file, const std::vector<double>& times,
                             const std::vector<PlotSeries>& series) {
    if (times.empty() || series.empty())
        return "nothing to plot";
    // PLplot ends the process when it cannot open its output, so the file is tried first.
    if (!std::ofstream(file, std::ios::binary | std::ios::trunc))
        return "cannot write \"" + file + "\"";

    const std::string geometry = std::to_string(kBalancePlotWidth) + "x" + std::to_string(kBalancePlotHeight);
    plsetopt("geometry", geometry.c_str());
    plsdev("pngcairo");
    plsfnam(file.c_str());
    plscolbg(255, 255, 255);
    plscol0(kAxesColour, 0, 0, 0);
    for (int index = 0; index < static_cast<int>(std::size(kSeriesColours)); ++index) {
        const auto& rgb = kSeriesColours[index];
        plscol0(kFirstSeriesColour + index, rgb[0], rgb[1], rgb[2]);
    }
    plssub(1, static_cast<PLINT>(series.size()));
    plinit();
    plschr(0.0, 1.3);

    double firstTime = times.front();
    double lastTime = times.back();
    Widen(firstTime, lastTime);
    const auto points = static_cast<PLINT>(times.size());
    for (size_t index = 0; index < series.size(); ++index) {
        const PlotSeries& one = series[index];
        double low = std::min(0.0, *std::min_element(one.values.begin(), one.values.end()));
        double high = *std::max_element(one.values.begin(), one.values.end()) * 1.05;
        Widen(low, high);
        // Small counts get a tick per whole number rather than fractions of a guest or a hire.
        const bool whole = std::all_of(one.values.begin(), one.values.end(),
                                       [](double value) { return value == std::floor(value); });
        const bool tickEveryOne = whole && high - low <= 8.0;
        pladv(0);
        plvsta();
        plwind(firstTime, lastTime, low, high);
        plcol0(kAxesColour);
        plwidth(1.0);
        plbox("bcnstg", 0.0, 0, "bcnstvg", tickEveryOne ? 1.0 : 0.0, tickEveryOne ? 1 : 0);
        pllab(index + 1 == series.size() ? "game time (s)" : "", "", one.title.c_str());
        plcol0(kFirstSeriesColour + static_cast<PLINT>(index % std::size(kSeriesColours)));
        plwidth(2.5);
        plline(points, times.data(), one.values.data());
    }
    plend();
    return {};
}

}  // namespace soiree
