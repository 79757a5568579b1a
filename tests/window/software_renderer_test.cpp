// What the window does differently on a software rasteriser: telling one from a GPU by its name,
// and keeping the rasteriser's per-frame blocks off the heap.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <iterator>

#include "backends/sdl/software_renderer.h"

namespace soiree {
namespace {

TEST(SoftwareRenderer, IsToldFromAGpuByItsName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Microsoft Basic Render Driver", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Mali-G78", false},
        {"", false}};
    for (const Case& test : cases)
        EXPECT_EQ(sdl::IsSoftwareRenderer(test.renderer), test.software) << '"' << test.renderer << '"';
}

// Kept where the compiler cannot see them unused, so the allocations below really happen.
void* volatile keptBlocks[64];

TEST(SoftwareRenderer, BlocksTheSizeOfItsBinningBlocksDoNotGrowTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for glibc's, whose settings this checks";
#endif
    sdl::MapLargeBlocksApart();
    // A frame's worth of the blocks a software rasteriser bins into: free room the heap already has
    // may serve some (earlier tests leave it some), the rest must come mapped, not grow the heap.
    const size_t heapBefore = mallinfo2().arena;
    for (void* volatile& block : keptBlocks) block = std::malloc(65554);
    EXPECT_LT(mallinfo2().arena, heapBefore + std::size(keptBlocks) / 4 * 65554) << "the heap grew for them";
    for (void* volatile& block : keptBlocks) std::free(block);
    EXPECT_LE(mallinfo2().arena, heapBefore + std::size(keptBlocks) / 4 * 65554) << "given back when freed";
}

}  // namespace
}  // namespace soiree
