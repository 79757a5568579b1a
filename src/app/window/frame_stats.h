#pragma once
// Frame-time statistics of a window run: percentiles of the per-frame work time and the process's
// peak memory, printed by `soiree --frame-stats`.
#include <string>
#include <vector>

namespace soiree {

class FrameStats {
public:
    void Add(double seconds) { _samples.push_back(seconds); }
    size_t Count() const { return _samples.size(); }
    // The nearest-rank percentile (0 < p <= 100) in milliseconds; 0 without samples.
    double PercentileMs(double p) const;
    // One line: frames, p50, p95, p99, the worst frame and peak resident memory.
    std::string Summary() const;

private:
    std::vector<double> _samples;
};

// Peak resident memory of this process in mebibytes, as the kernel counted it.
double PeakResidentMiB();

}  // namespace soiree
