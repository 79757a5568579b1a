#pragma once
// Frame-time statistics of a window run: how long start-up took up to the first frame shown (and
// its steps), percentiles of the per-frame work time and the process's peak memory, printed by
// `soiree --frame-stats` and by the bare-window floor benchmark.
#include <string>
#include <utility>
#include <vector>

namespace soiree {

class FrameStats {
public:
    void Add(double seconds) { _samples.push_back(seconds); }
    // Records that start-up step `step` was done `seconds` after the program started; the last
    // one recorded is the first frame's swap.
    void MarkStartUp(std::string step, double seconds) { _startUp.emplace_back(std::move(step), seconds); }
    size_t Count() const { return _samples.size(); }
    // The nearest-rank percentile (0 < p <= 100) in milliseconds; 0 without samples.
    double PercentileMs(double p) const;
    // One line: start to first frame, frames, p50, p95, p99, the worst frame and peak resident
    // memory; then, when steps were marked, a line with each step's own share of the start.
    std::string Summary() const;

private:
    std::vector<double> _samples;
    std::vector<std::pair<std::string, double>> _startUp;
};

// Peak resident memory of this process in mebibytes, as the kernel counted it.
double PeakResidentMiB();

}  // namespace soiree
