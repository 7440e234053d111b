// Cursors and icons: the system's arrow, the module's cursor and icon
// resources, the class cursor over the client area and the arrow elsewhere.
#include "cursors.h"

#include "cursor_images.h"
#include "faults.h"
#include "video_backend.h"

#include <list>
#include <map>

namespace wb::user {
namespace {

constexpr int kCursorSize = 32;
constexpr ULONG_PTR kSystemId = 32512; // IDC_ARROW and IDI_APPLICATION

// Owns every image handed out as a handle. The maps and the pointers below refer into `records`,
// so a record must not be removed while any of them, or a handle, still names it.
struct Images {
    std::list<Cursor> records; // stable addresses: the handles point at them
    std::map<std::pair<HINSTANCE, ULONG_PTR>, Cursor*> loadedCursors;
    std::map<std::pair<HINSTANCE, ULONG_PTR>, Cursor*> loadedIcons;
    Cursor* arrow = nullptr;
    Cursor* applicationIcon = nullptr;
    const Cursor* shown = nullptr;
    // Tells "no cursor was shown" from "nothing has been sent yet", as `shown` is null in both
    // cases.
    bool anythingShown = false;
};

Images& images()
{
    static Images all;
    return all;
}

bool isRecord(const void* handle)
{
    // Only addresses are compared and the handle is never dereferenced, so a stale or foreign
    // value can be tested too.
    for (const Cursor& record : images().records)
        if (&record == handle)
            return true;
    return false;
}

Cursor* systemImage(Cursor*& slot)
{
    // The system images are records without pixels, made on first use. They give callers a
    // distinct non-null handle, while show() passes the backend a null image for them.
    if (!slot)
        slot = &images().records.emplace_back();
    return slot;
}

// A resource's bytes, or null.
const uint8_t* resourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, size_t* size)
{
    HRSRC resource = FindResourceA(instance, name, type);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return nullptr;
    *size = SizeofResource(instance, resource);
    return static_cast<const uint8_t*>(data);
}

// An icon's images after its largest, for desktops that show other sizes;
// one that cannot be read is left out.
std::vector<Cursor> smallerIconSizes(HINSTANCE instance, const uint8_t* group, size_t groupSize)
{
    std::vector<Cursor> smaller;
    const std::vector<int> ids = iconGroupImages(group, groupSize);
    // Starts at 1 because entry 0 is the largest image, which loadImage decodes as the main one.
    for (size_t i = 1; i < ids.size(); ++i) {
        size_t size = 0;
        const uint8_t* data = resourceBytes(instance, MAKEINTRESOURCE(ids[i]), RT_ICON, &size);
        Cursor decoded;
        if (data && decodeIconImage(data, size, &decoded))
            smaller.push_back(std::move(decoded));
    }
    return smaller;
}

// Loads once per module and name, as the platform shares such handles.
Cursor* loadImage(HINSTANCE instance, LPCSTR name, bool cursor)
{
    // The cache is keyed by the numeric id held in the pointer, so string names are refused before
    // the key is made.
    if (!IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto& cache = cursor ? images().loadedCursors : images().loadedIcons;
    const auto key = std::make_pair(instance, reinterpret_cast<ULONG_PTR>(name));
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    size_t size = 0;
    const uint8_t* group = resourceBytes(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, &size);
    if (!group)
        return nullptr;
    const int id = pickGroupImage(group, size, cursor, kCursorSize);
    const uint8_t* data =
        id >= 0 ? resourceBytes(instance, MAKEINTRESOURCE(id), cursor ? RT_CURSOR : RT_ICON, &size) : nullptr;
    Cursor decoded;
    // A failed load is not cached, so a later call for the same name tries again.
    if (!data || !(cursor ? decodeCursorImage(data, size, &decoded) : decodeIconImage(data, size, &decoded))) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (!cursor)
        decoded.smallerSizes = smallerIconSizes(instance, group, size);
    // The record is added before the cache entry that points to it. Later calls with the same
    // module and id return this same address, hence the same handle.
    Cursor* record = &images().records.emplace_back(std::move(decoded));
    cache[key] = record;
    return record;
}

void show(const Cursor* cursor)
{
    Images& all = images();
    // Skips the backend call when the cursor is unchanged, which matters as callers may ask for
    // the same one repeatedly. The test is by address, not by pixels.
    if (all.anythingShown && all.shown == cursor)
        return;
    all.shown = cursor;
    all.anythingShown = true;
    if (cursor && !cursor->argb.empty())
        videoBackend().setCursorImage(cursor->argb.data(), cursor->width, cursor->height, cursor->hotX, cursor->hotY);
    else
        videoBackend().setCursorImage(nullptr, 0, 0, 0, 0);
}

} // namespace

const Cursor* findCursor(HCURSOR cursor)
{
    // Cursors and icons share one list, so this proves only that the handle is a live record, not
    // which kind it is.
    return cursor && isRecord(cursor) ? reinterpret_cast<const Cursor*>(cursor) : nullptr;
}

const Cursor* findIcon(HICON icon)
{
    return icon && isRecord(icon) ? reinterpret_cast<const Cursor*>(icon) : nullptr;
}

void showClassCursor(const Window& window)
{
    // A class without a cursor falls back to the one last given to SetCursor.
    const HCURSOR classCursor = window.windowClass->cursor;
    show(findCursor(classCursor ? classCursor : state().currentCursor));
}

void showArrow()
{
    show(systemImage(images().arrow));
}

void resetCursors()
{
    // Frees all records and empties the caches, so handles given out earlier must not be used
    // again. It also clears `anythingShown`, so the next show() reaches the backend whatever it is
    // given.
    images() = Images{};
}

} // namespace wb::user

using namespace wb::user;

namespace {

// A cursor or an icon: the system's own with no instance, else the module's.
void* loadCursorOrIcon(const char* callName, HINSTANCE instance, LPCSTR name, bool cursor)
{
    // Checked before anything else, so an injected failure also hits images that are already
    // cached.
    if (wb::faultInjected(callName)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!instance) {
        if (reinterpret_cast<ULONG_PTR>(name) != kSystemId) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        // The slot is passed by reference, so the first request fills it and later ones return the
        // same handle.
        return systemImage(cursor ? images().arrow : images().applicationIcon);
    }
    return loadImage(instance, name, cursor);
}

} // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    return reinterpret_cast<HCURSOR>(loadCursorOrIcon("LoadCursorA", instance, name, true));
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    return reinterpret_cast<HICON>(loadCursorOrIcon("LoadIconA", instance, name, false));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    State& records = state();
    const HCURSOR previous = records.currentCursor;
    // The raw handle is stored even when it is no known record. The next call then returns it
    // unchanged, while findCursor turns it into null for display.
    records.currentCursor = cursor;
    show(findCursor(cursor));
    return previous;
}
