// Counts every heap allocation the benchmark executable makes, so a benchmark can report allocations per frame.
// The counting operator new lives only in this executable; the game and its tests keep the ordinary one.
#pragma once

#include <cstdint>

namespace corvalen::bench {

class AllocationCounter {
public:
    // Allocations and bytes asked for since the program started, on every thread.
    static std::uint64_t Count();
    static std::uint64_t Bytes();

    // What happened between construction and now.
    AllocationCounter() : count_(Count()), bytes_(Bytes()) {}
    std::uint64_t CountSince() const { return Count() - count_; }
    std::uint64_t BytesSince() const { return Bytes() - bytes_; }

private:
    std::uint64_t count_;
    std::uint64_t bytes_;
};

}  // namespace corvalen::bench
