// Watched memory is a memory file mapped twice: read-write for its owner,
// read-only for others. A write through the others' view faults once a
// page; the handler marks the page and opens it, so later writes there cost
// nothing until the owner takes the writes and closes it again. A page held
// back is closed to others altogether, and any access to it first has the
// owner make it ready. Faults that are not ours go on to the handler that
// was there before (the default, or a sanitizer's).
#include "os/write_watch.h"

#include "os/memory.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace wb::os {
namespace {

// What the handler reads: set up before the others' view is handed out,
// taken down after it is gone.
struct Slot {
    std::atomic<uintptr_t> start{0};
    std::atomic<size_t> pages{0};
    std::unique_ptr<std::atomic<uint8_t>[]> written;
    std::unique_ptr<std::atomic<uint8_t>[]> heldBack;
    std::atomic<MakeReady> ready{nullptr};
    std::atomic<void*> context{nullptr};
};
std::array<Slot, 64> slots;
std::mutex slotsLock;
struct sigaction before {};
std::once_flag installed;
bool handling = false;

void passOn(int signal, siginfo_t* info, void* context)
{
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(signal, info, context);
        return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
        return;
    }
    // Back to what the system does; the faulting access runs again and
    // ends the program as it would have without us.
    sigaction(SIGSEGV, &before, nullptr);
}

void onFault(int signal, siginfo_t* info, void* context)
{
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    const size_t page = pageSize();
    if (info->si_code == SEGV_ACCERR) {
        for (Slot& slot : slots) {
            const uintptr_t start = slot.start.load(std::memory_order_acquire);
            if (start == 0 || at < start || at >= start + slot.pages.load(std::memory_order_relaxed) * page)
                continue;
            const size_t index = (at - start) / page;
            if (slot.heldBack[index].load(std::memory_order_acquire) != 0) {
                slot.ready.load(std::memory_order_relaxed)(slot.context.load(std::memory_order_relaxed), index);
                // The access runs again; a page still held back is given
                // as it is rather than faulting for ever.
                if (slot.heldBack[index].exchange(0) == 0 ||
                    mprotect(reinterpret_cast<void*>(start + index * page), page, PROT_READ) == 0)
                    return;
                break;
            }
            slot.written[index].store(1, std::memory_order_relaxed);
            if (mprotect(reinterpret_cast<void*>(start + index * page), page, PROT_READ | PROT_WRITE) == 0)
                return;
            break;
        }
    }
    passOn(signal, info, context);
}

void install()
{
    struct sigaction action {};
    action.sa_sigaction = onFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    handling = sigaction(SIGSEGV, &action, &before) == 0;
}

// The same pages twice, from a memory file that ends with its mappings.
bool mapTwice(size_t size, WatchedMemory* made)
{
    const int file = memfd_create("woolblast-surface", MFD_CLOEXEC);
    if (file < 0)
        return false;
    void* own = MAP_FAILED;
    void* others = MAP_FAILED;
    if (ftruncate(file, static_cast<off_t>(size)) == 0) {
        own = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        others = mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0);
    }
    close(file);
    if (own == MAP_FAILED || others == MAP_FAILED) {
        if (own != MAP_FAILED)
            munmap(own, size);
        if (others != MAP_FAILED)
            munmap(others, size);
        return false;
    }
    made->own = static_cast<uint8_t*>(own);
    made->others = static_cast<uint8_t*>(others);
    made->size = size;
    return true;
}

} // namespace

bool mapWatchedMemory(size_t size, WatchedMemory* made)
{
    std::call_once(installed, install);
    if (!handling || size == 0)
        return false;
    const size_t page = pageSize();
    size = (size + page - 1) / page * page;
    std::lock_guard guard(slotsLock);
    for (size_t at = 0; at < slots.size(); ++at) {
        Slot& slot = slots[at];
        if (slot.start.load(std::memory_order_relaxed) != 0)
            continue;
        if (!mapTwice(size, made))
            return false;
        const size_t pages = size / page;
        slot.written = std::make_unique<std::atomic<uint8_t>[]>(pages);
        slot.heldBack = std::make_unique<std::atomic<uint8_t>[]>(pages);
        slot.pages.store(pages, std::memory_order_relaxed);
        slot.start.store(reinterpret_cast<uintptr_t>(made->others), std::memory_order_release);
        made->slot = static_cast<int>(at);
        return true;
    }
    return false;
}

void unmapWatchedMemory(WatchedMemory* memory)
{
    if (memory->slot < 0)
        return;
    {
        std::lock_guard guard(slotsLock);
        Slot& slot = slots[static_cast<size_t>(memory->slot)];
        munmap(memory->others, memory->size);
        slot.start.store(0, std::memory_order_release);
        slot.written.reset();
        slot.heldBack.reset();
    }
    munmap(memory->own, memory->size);
    *memory = WatchedMemory{};
}

void takeWrites(const WatchedMemory& memory, std::vector<uint8_t>* written)
{
    written->clear();
    if (memory.slot < 0)
        return;
    Slot& slot = slots[static_cast<size_t>(memory.slot)];
    const size_t page = pageSize(), pages = memory.size / page;
    written->resize(pages);
    for (size_t at = 0; at < pages;) {
        if (slot.written[at].load(std::memory_order_relaxed) == 0) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < pages && slot.written[end].load(std::memory_order_relaxed) != 0) {
            (*written)[end] = 1;
            slot.written[end].store(0, std::memory_order_relaxed);
            ++end;
        }
        // Closed again; should the system refuse, the pages stay open and
        // marked, and count as written at every call.
        if (mprotect(memory.others + at * page, (end - at) * page, PROT_READ) != 0)
            for (size_t each = at; each < end; ++each)
                slot.written[each].store(1, std::memory_order_relaxed);
        at = end;
    }
}

bool holdBackFromOthers(const WatchedMemory& memory, size_t first, size_t count, MakeReady ready, void* context)
{
    const size_t page = pageSize();
    if (memory.slot < 0 || count == 0 || first + count > memory.size / page)
        return false;
    Slot& slot = slots[static_cast<size_t>(memory.slot)];
    slot.ready.store(ready, std::memory_order_relaxed);
    slot.context.store(context, std::memory_order_relaxed);
    // Only the pages not held back already are closed.
    for (size_t at = first; at < first + count;) {
        if (slot.heldBack[at].load(std::memory_order_relaxed) != 0) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < first + count && slot.heldBack[end].load(std::memory_order_relaxed) == 0)
            slot.heldBack[end++].store(1, std::memory_order_release);
        if (mprotect(memory.others + at * page, (end - at) * page, PROT_NONE) != 0) {
            readyForOthers(memory, at, end - at);
            return false;
        }
        at = end;
    }
    return true;
}

void readyForOthers(const WatchedMemory& memory, size_t first, size_t count)
{
    if (memory.slot < 0)
        return;
    Slot& slot = slots[static_cast<size_t>(memory.slot)];
    const size_t page = pageSize(), end = std::min(first + count, memory.size / page);
    for (size_t at = first; at < end;) {
        if (slot.heldBack[at].load(std::memory_order_relaxed) == 0) {
            ++at;
            continue;
        }
        size_t stop = at;
        while (stop < end && slot.heldBack[stop].load(std::memory_order_relaxed) != 0)
            ++stop;
        mprotect(memory.others + at * page, (stop - at) * page, PROT_READ);
        for (size_t each = at; each < stop; ++each)
            slot.heldBack[each].store(0, std::memory_order_release);
        at = stop;
    }
}

} // namespace wb::os
