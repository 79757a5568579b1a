/*
 * Collects seconds and reports them as milliseconds. Summary draws its percentiles from the stored
 * samples and its first-frame time from the last start-up mark.
 */
#include "app/window/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soiree {

double FrameStats::PercentileMs(double p) const {
    if (_samples.empty())
        return 0.0;
    // Sorts a copy, so the samples keep the order they were added in.
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, p = 95 gives ceil(9.5) = 10 and so index 9, the largest; p = 50 gives index
    // 4.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

std::string FrameStats::Summary() const {
    char line[256];
    const double firstFrame = _startUp.empty() ? 0.0 : _startUp.back().second;
    std::snprintf(line, sizeof(line),
                  "frame-stats: first_frame=%.1fms frames=%zu p50=%.2fms p95=%.2fms p99=%.2fms max=%.2fms "
                  "peak_rss=%.1fMiB",
                  firstFrame * 1000.0, Count(), PercentileMs(50), PercentileMs(95), PercentileMs(99),
                  PercentileMs(100), PeakResidentMiB());
    std::string summary = line;
    if (_startUp.empty())
        return summary;
    summary += "\nstart-up:";
    // Marks count from the program's start, so each step's share is a difference: marks at 0.2 and
    // 0.5 s print 200.0ms and 300.0ms.
    double previous = 0.0;
    for (const auto& [step, at] : _startUp) {
        std::snprintf(line, sizeof(line), " %s=%.1fms", step.c_str(), (at - previous) * 1000.0);
        summary += line;
        previous = at;
    }
    return summary;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kibibytes
}

}  // namespace soiree
