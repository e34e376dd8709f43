// A small open-addressing map from an address to a 32-bit value, for per-frame lookups that must not allocate:
// it grows only when it fills past half, and erasing shifts entries back instead of leaving tombstones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvalen::platform {

class PointerTable {
public:
    static constexpr std::uint32_t Missing = 0xFFFFFFFFu;

    // The value under key, or Missing.
    std::uint32_t Find(const void* key) const;
    // Sets the value under key (adds it when absent).
    void Set(const void* key, std::uint32_t value);
    void Erase(const void* key);
    std::size_t Size() const { return size_; }
    // Makes room for that many keys, so adding them later never grows the table.
    void Reserve(std::size_t keys);

private:
    struct Slot {
        const void* key = nullptr;
        std::uint32_t value = Missing;
    };

    std::size_t Home(const void* key) const;
    void Grow();
    void Rehash(std::size_t slots);

    std::vector<Slot> slots_;  // a power of two in size; a null key marks a free slot
    std::size_t size_ = 0;
};

}  // namespace corvalen::platform
