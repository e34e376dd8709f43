// The replaced global allocation functions behind AllocationCounter: each one counts, then takes its memory
// from malloc. Relaxed atomics, because only totals are read and the benchmarks step the game on one thread.
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace corvalen::bench {

namespace {

// Both counters start from a constant, so they are ready before any dynamic initializer runs, and
// allocations made while other globals are constructed are counted too.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> allocatedBytes{0};

// Every replaced operator new ends here. The plain forms pass alignment 0, which takes the malloc
// branch.
void* Allocate(std::size_t size, std::size_t alignment, bool nothrow) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Adds the size as requested, before any rounding and before the memory is obtained, so a
    // request that then fails is counted as well.
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure below, while operator new must
    // give a non-null pointer even for zero bytes.
    const std::size_t asked = size == 0 ? 1 : size;
    void* memory = nullptr;
    // malloc already aligns for std::max_align_t, so only stricter requests need the other branch.
    // There, 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(asked);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        memory = std::aligned_alloc(alignment, (asked + alignment - 1) / alignment * alignment);
    }
    // The nothrow operators are noexcept, so an exception leaving them would terminate the
    // program; they hand back null instead.
    if (memory == nullptr && !nothrow) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

std::uint64_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t AllocationCounter::Bytes() { return allocatedBytes.load(std::memory_order_relaxed); }

}  // namespace corvalen::bench

using corvalen::bench::Allocate;

void* operator new(std::size_t size) { return Allocate(size, 0, false); }
void* operator new[](std::size_t size) { return Allocate(size, 0, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, true); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment), true);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment), true);
}

// free releases memory from malloc and aligned_alloc alike, so the size and alignment arguments
// can be ignored. Nothing is subtracted here: the totals only grow.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
