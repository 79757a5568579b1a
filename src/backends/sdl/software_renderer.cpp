#include "backends/sdl/software_renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace soiree::sdl {

bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kSoftwareNames = {"llvmpipe", "softpipe", "swiftshader",
                                                                "basic render driver"};
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

void MapLargeBlocksApart() {
#if defined(__GLIBC__)
    // Fixed, so glibc's own rule (raise the threshold to the size of each mapped block freed)
    // cannot move those blocks back onto the heap.
    constexpr int kLargeBlockBytes = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace soiree::sdl
