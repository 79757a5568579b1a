#include "app/window/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soiree {

double FrameStats::PercentileMs(double p) const {
    if (_samples.empty()) return 0.0;
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

std::string FrameStats::Summary() const {
    char line[256];
    std::snprintf(line, sizeof(line),
                  "frame-stats: frames=%zu p50=%.2fms p95=%.2fms p99=%.2fms max=%.2fms peak_rss=%.1fMiB", Count(),
                  PercentileMs(50), PercentileMs(95), PercentileMs(99), PercentileMs(100), PeakResidentMiB());
    return line;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kibibytes
}

}  // namespace soiree
