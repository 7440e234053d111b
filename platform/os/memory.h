// The OS port's memory: pages, the process's own map of them, and the
// allocator's habits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wb::os {

size_t pageSize();
// The top of the address space the program may use.
uintptr_t highestAddress();
unsigned processorCount();

// Fresh zeroed pages, readable and writable, costing memory only once
// touched; null when the system has none to give.
void* mapPages(size_t size);
void unmapPages(void* start, size_t size);
// Their contents go back to the system; the pages stay, zeroed on next use.
void discardPages(void* start, size_t size);

// Page access, as bits.
constexpr unsigned NoAccess = 0, Readable = 1, Writable = 2, Runnable = 4;
// False, with errno, when the system refuses (ENOMEM: not all of it mapped).
bool setPageAccess(void* start, size_t size, unsigned access);

// One stretch of the process's address space as the system maps it.
struct Mapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    unsigned access = NoAccess;
    // Private: a write makes a copy of its own.
    bool isPrivate = false;
    // Mapped from a file (not anonymous memory).
    bool fromFile = false;
};
// The mapping holding `address`, else the first one above it (for the size
// of the gap); false when none is above it.
bool findMapping(uintptr_t address, Mapping* found);

// Big blocks mapped apart and the free top of the heap given back, so what
// a screen or a tune leaves returns to the system.
void keepFreedMemoryReturnable();
// Gives what the allocator holds free back to the system now.
void giveBackFreeMemory();

} // namespace wb::os
