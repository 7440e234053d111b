// Watched memory: writes through the others' view are found page by page,
// nothing else is, and a fault that is not the watch's still ends the
// program as it would have.
#include "os/memory.h"
#include "os/write_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Watched {
    wb::os::WatchedMemory memory;
    explicit Watched(size_t size) { EXPECT_TRUE(wb::os::mapWatchedMemory(size, &memory)); }
    ~Watched() { wb::os::unmapWatchedMemory(&memory); }
};

std::vector<size_t> writtenPages(const wb::os::WatchedMemory& memory)
{
    std::vector<uint8_t> written;
    wb::os::takeWrites(memory, &written);
    EXPECT_EQ(written.size(), memory.size / wb::os::pageSize());
    std::vector<size_t> pages;
    for (size_t page = 0; page < written.size(); ++page)
        if (written[page])
            pages.push_back(page);
    return pages;
}

TEST(WriteWatch, FindsThePagesWrittenThroughTheOthersViewOnly)
{
    const size_t page = wb::os::pageSize();
    Watched watched(10 * page - 100);
    const wb::os::WatchedMemory& memory = watched.memory;
    ASSERT_EQ(memory.size, 10 * page);
    EXPECT_EQ(memory.others[5 * page], 0) << "not zeroed";
    memory.own[3 * page + 7] = 1;
    volatile uint8_t seen = memory.others[4 * page + 9];
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(writtenPages(memory).empty()) << "the owner's writes and anyone's reads count";

    memory.others[2 * page + 1] = 5;
    memory.others[2 * page + 2] = 6;
    memory.others[9 * page + page - 1] = 7;
    EXPECT_EQ(memory.own[2 * page + 2], 6) << "the views are not the same pages";
    EXPECT_EQ(memory.others[3 * page + 7], 1);
    EXPECT_EQ(writtenPages(memory), (std::vector<size_t>{2, 9}));
    EXPECT_TRUE(writtenPages(memory).empty()) << "a take does not start over";

    // Watched again after the take.
    memory.others[2 * page] = 8;
    EXPECT_EQ(writtenPages(memory), (std::vector<size_t>{2}));
}

TEST(WriteWatch, SeveralAreWatchedApart)
{
    const size_t page = wb::os::pageSize();
    Watched first(4 * page), second(4 * page);
    second.memory.others[page] = 1;
    EXPECT_TRUE(writtenPages(first.memory).empty());
    EXPECT_EQ(writtenPages(second.memory), (std::vector<size_t>{1}));
}

// What the owner does when a held-back page is reached: it draws the page
// through its own view and makes it ready.
struct Reached {
    const wb::os::WatchedMemory* memory = nullptr;
    std::vector<size_t> pages;
    static void ready(void* context, size_t page)
    {
        auto* self = static_cast<Reached*>(context);
        self->pages.push_back(page);
        self->memory->own[page * wb::os::pageSize()] = static_cast<uint8_t>(40 + page);
        wb::os::readyForOthers(*self->memory, page, 1);
    }
};

TEST(WriteWatch, AHeldBackPageIsReadyBeforeItIsReachedAndWatchedAfter)
{
    const size_t page = wb::os::pageSize();
    Watched watched(6 * page);
    const wb::os::WatchedMemory& memory = watched.memory;
    Reached reached{&memory, {}};
    ASSERT_TRUE(wb::os::holdBackFromOthers(memory, 1, 4, Reached::ready, &reached));
    volatile uint8_t seen = memory.others[2 * page];
    EXPECT_EQ(seen, 42) << "read before it was drawn";
    memory.others[3 * page + 1] = 9;
    EXPECT_EQ(memory.others[3 * page], 43);
    seen = memory.others[0];
    EXPECT_EQ(reached.pages, (std::vector<size_t>{2, 3})) << "only the pages reached, each once";
    EXPECT_EQ(writtenPages(memory), (std::vector<size_t>{3}));
    // The rest is given back as it is.
    wb::os::readyForOthers(memory, 0, 6);
    seen = memory.others[4 * page];
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(reached.pages.size(), 2u);
}

TEST(WriteWatchDeathTest, AFaultThatIsNotTheWatchsStillEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Watched watched(wb::os::pageSize());
    const size_t page = wb::os::pageSize();
    auto* readOnly = static_cast<volatile uint8_t*>(wb::os::mapPages(page));
    ASSERT_NE(readOnly, nullptr);
    ASSERT_TRUE(wb::os::setPageAccess(const_cast<uint8_t*>(readOnly), page, wb::os::Readable));
    // Killed by the signal, or ended by the sanitizer's report of it.
    EXPECT_DEATH(readOnly[0] = 1, "");
    wb::os::unmapPages(const_cast<uint8_t*>(readOnly), page);
}

} // namespace
