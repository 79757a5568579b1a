#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
int64_t g_allocations = 0;
}  // namespace

// g++ takes these replacements for the built-in pair and would flag the malloc/free inside them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace soiree::bench {

int64_t AllocationCount() {
    return g_allocations;
}

}  // namespace soiree::bench
