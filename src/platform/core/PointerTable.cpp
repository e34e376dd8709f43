// Linear probing over a power-of-two table; the hash mixes the address's bits so neighbouring objects spread.
#include "platform/core/PointerTable.h"

#include <utility>

namespace corvalen::platform {

// The mask works only for a non-empty power-of-two table, so callers check size_ or grow first.
std::size_t PointerTable::Home(const void* key) const {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    // The mask keeps just the low bits, which aligned addresses share, so higher bits are folded
    // down into them.
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return static_cast<std::size_t>(bits) & (slots_.size() - 1);
}

std::uint32_t PointerTable::Find(const void* key) const {
    // Also covers a table with no slots yet, where the mask would wrap around.
    if (size_ == 0 || key == nullptr) {
        return Missing;
    }
    const std::size_t mask = slots_.size() - 1;
    // The probe ends because at least half the slots stay free, so a null key is always met.
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) {
            return slots_[i].value;
        }
        if (slots_[i].key == nullptr) {
            return Missing;
        }
    }
}

void PointerTable::Set(const void* key, std::uint32_t value) {
    if (key == nullptr) {
        return;
    }
    // With 64 slots the 32nd key still fits (64 > 64 is false) and the 33rd doubles the table; the
    // first Set on an empty table grows it too.
    if ((size_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) {
            slots_[i].value = value;
            return;
        }
        if (slots_[i].key == nullptr) {
            slots_[i] = Slot{key, value};
            ++size_;
            return;
        }
    }
}

void PointerTable::Erase(const void* key) {
    if (size_ == 0 || key == nullptr) {
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = Home(key);
    while (slots_[hole].key != key) {
        if (slots_[hole].key == nullptr) {
            return;
        }
        hole = (hole + 1) & mask;
    }
    // Move back every later entry of the run that may sit in the hole, so lookups never stop short.
    for (std::size_t next = (hole + 1) & mask; slots_[next].key != nullptr; next = (next + 1) & mask) {
        const std::size_t home = Home(slots_[next].key);
        // True when home lies cyclically after the hole and up to next, so the entry must stay.
        // With 64 slots, hole 62 and next 1, home 63 stays but home 60 moves back to 62.
        const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!between) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    // Only the last hole is cleared, as earlier ones were refilled.
    slots_[hole] = Slot{};
    --size_;
}

void PointerTable::Grow() { Rehash(slots_.empty() ? 64 : slots_.size() * 2); }

void PointerTable::Reserve(std::size_t keys) {
    // A table holds up to half its slots before it grows.
    std::size_t slots = slots_.empty() ? 64 : slots_.size();
    // For 100 keys, 64 slots become 128, then 256, since 200 > 128.
    while (keys * 2 > slots) {
        slots *= 2;
    }
    if (slots != slots_.size()) {
        Rehash(slots);
    }
}

void PointerTable::Rehash(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    // Set counts each key again as it reinserts it; homes depend on the table size, so slots
    // cannot be copied across.
    size_ = 0;
    for (const Slot& slot : old) {
        if (slot.key != nullptr) {
            Set(slot.key, slot.value);
        }
    }
}

}  // namespace corvalen::platform
