#include "kernel/resource_directory.h"

#include "kernel/last_error.h"

#include <cctype>
#include <utility>

namespace wb {
namespace {

constexpr uint32_t highBit = 0x80000000u;
constexpr uint32_t dataEntrySize = 16;
// Tables may share entries, so a small directory can describe a huge tree;
// a listing stops after this many entries, far above any module of ours.
constexpr size_t listingBudget = 1 << 16;

// The resource section, every offset of the directory relative to its start.
struct Section {
    const uint8_t* start;
    uint32_t size;

    bool holds(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }
};

struct Key {
    bool isId;
    WORD id;
    const char* text;
};

Key makeKey(LPCSTR key)
{
    if (IS_INTRESOURCE(key))
        return {true, LOWORD(key), nullptr};
    if (key[0] == '#' && key[1] != '\0') {
        uint32_t id = 0;
        const char* digit = key + 1;
        while (std::isdigit(static_cast<unsigned char>(*digit)) && id <= 0xFFFF)
            id = id * 10 + uint32_t(*digit++ - '0');
        if (*digit == '\0' && id <= 0xFFFF)
            return {true, WORD(id), nullptr};
    }
    return {false, 0, key};
}

WORD upperAscii(WORD c)
{
    return c >= 'a' && c <= 'z' ? WORD(c - 'a' + 'A') : c;
}

// A named entry's name: a 16-bit length and that many UTF-16 units; null
// when it does not lie inside the section.
const uint8_t* nameUnits(const Section& section, uint32_t nameField, uint32_t* length)
{
    uint32_t offset = nameField & ~highBit;
    if (!section.holds(offset, 2))
        return nullptr;
    *length = peWord(section.start + offset);
    if (!section.holds(offset + 2, uint64_t(*length) * 2))
        return nullptr;
    return section.start + offset + 2;
}

bool nameMatches(const Section& section, uint32_t nameField, const char* text)
{
    uint32_t length = 0;
    const uint8_t* units = nameUnits(section, nameField, &length);
    if (!units)
        return false;
    for (uint32_t i = 0; i < length; ++i) {
        WORD wanted = static_cast<unsigned char>(text[i]);
        if (wanted == 0 || upperAscii(peWord(units + 2 * i)) != upperAscii(wanted))
            return false;
    }
    return text[length] == '\0';
}

bool keyMatches(const Section& section, uint32_t nameField, const Key& key)
{
    if (key.isId)
        return (nameField & highBit) == 0 && nameField == key.id;
    return (nameField & highBit) != 0 && nameMatches(section, nameField, key.text);
}

enum class Found { Yes, No, Malformed };

// Looks through one directory table for the key (or takes its first entry
// when there is no key) and gives the entry's OffsetToData field.
Found findEntry(const Section& section, uint32_t table, const Key* key, uint32_t* value)
{
    if (!section.holds(table, 16))
        return Found::Malformed;
    const uint8_t* header = section.start + table;
    uint32_t count = uint32_t(peWord(header + 12)) + peWord(header + 14);
    if (!section.holds(uint64_t(table) + 16, uint64_t(count) * 8))
        return Found::Malformed;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = header + 16 + 8 * i;
        if (!key || keyMatches(section, peDword(entry), *key)) {
            *value = peDword(entry + 4);
            return Found::Yes;
        }
    }
    return Found::No;
}

// One level of the walk: the entry's offset, or the error that ends the walk.
DWORD descend(const Section& section, uint32_t table, const Key* key, DWORD missing, bool leadsToTable,
              uint32_t* offset)
{
    uint32_t value = 0;
    Found found = findEntry(section, table, key, &value);
    if (found == Found::No)
        return missing;
    if (found == Found::Malformed || ((value & highBit) != 0) != leadsToTable)
        return ERROR_RESOURCE_DATA_NOT_FOUND;
    *offset = value & ~highBit;
    return ERROR_SUCCESS;
}

// The entries of one directory table: their name fields and OffsetToData
// fields; false when the table lies outside the section.
bool tableEntries(const Section& section, uint32_t table, std::vector<std::pair<uint32_t, uint32_t>>* entries,
                  size_t* budget)
{
    if (!section.holds(table, 16))
        return false;
    const uint8_t* header = section.start + table;
    uint32_t count = uint32_t(peWord(header + 12)) + peWord(header + 14);
    if (!section.holds(uint64_t(table) + 16, uint64_t(count) * 8) || count > *budget)
        return false;
    *budget -= count;
    entries->clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = header + 16 + 8 * i;
        entries->emplace_back(peDword(entry), peDword(entry + 4));
    }
    return true;
}

bool readKey(const Section& section, uint32_t nameField, ResourceKey* key)
{
    *key = ResourceKey{};
    if ((nameField & highBit) == 0) {
        key->isId = true;
        key->id = WORD(nameField);
        return nameField <= 0xFFFF;
    }
    uint32_t length = 0;
    const uint8_t* units = nameUnits(section, nameField, &length);
    if (!units)
        return false;
    for (uint32_t i = 0; i < length; ++i) {
        WORD unit = peWord(units + 2 * i);
        key->text += unit >= 0x20 && unit < 0x7F ? char(unit) : '?';
    }
    return true;
}

// An entry that leads on (to a table) or ends (at data), as its level needs.
bool leadsAs(uint32_t value, bool toTable)
{
    return ((value & highBit) != 0) == toTable;
}

} // namespace

bool listResources(const PeImage& image, std::vector<ResourceItem>* items)
{
    items->clear();
    if (image.resourceSize == 0)
        return true;
    Section section{image.base + image.resourceRva, image.resourceSize};
    std::vector<std::pair<uint32_t, uint32_t>> types, names, languages;
    size_t budget = listingBudget;
    if (!tableEntries(section, 0, &types, &budget))
        return false;
    for (auto [typeField, typeValue] : types) {
        ResourceItem item;
        if (!leadsAs(typeValue, true) || !readKey(section, typeField, &item.type) ||
            !tableEntries(section, typeValue & ~highBit, &names, &budget))
            return false;
        for (auto [nameField, nameValue] : names) {
            if (!leadsAs(nameValue, true) || !readKey(section, nameField, &item.name) ||
                !tableEntries(section, nameValue & ~highBit, &languages, &budget))
                return false;
            for (auto [languageField, dataValue] : languages) {
                uint32_t offset = dataValue & ~highBit;
                if (!leadsAs(dataValue, false) || !section.holds(offset, dataEntrySize) ||
                    !isResourceEntry(image, section.start + offset))
                    return false;
                const uint8_t* entry = section.start + offset;
                item.language = WORD(languageField);
                item.data = image.base + peDword(entry);
                item.size = peDword(entry + 4);
                items->push_back(item);
            }
        }
    }
    return true;
}

const uint8_t* findResourceEntry(const PeImage& image, LPCSTR name, LPCSTR type)
{
    if (image.resourceSize == 0) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    Section section{image.base + image.resourceRva, image.resourceSize};
    Key typeKey = makeKey(type);
    Key nameKey = makeKey(name);
    // Three levels exactly, the last one leading to data: a directory that
    // points back at itself ends there, where a table is refused.
    uint32_t offset = 0;
    DWORD error = descend(section, 0, &typeKey, ERROR_RESOURCE_TYPE_NOT_FOUND, true, &offset);
    if (!error)
        error = descend(section, offset, &nameKey, ERROR_RESOURCE_NAME_NOT_FOUND, true, &offset);
    if (!error)
        error = descend(section, offset, nullptr, ERROR_RESOURCE_LANG_NOT_FOUND, false, &offset);
    if (!error && (!section.holds(offset, dataEntrySize) || !isResourceEntry(image, section.start + offset)))
        error = ERROR_RESOURCE_DATA_NOT_FOUND;
    if (error) {
        SetLastError(error);
        return nullptr;
    }
    return section.start + offset;
}

bool isResourceEntry(const PeImage& image, const void* entry)
{
    if (image.resourceSize == 0)
        return false;
    Section section{image.base + image.resourceRva, image.resourceSize};
    uintptr_t start = reinterpret_cast<uintptr_t>(section.start);
    uintptr_t where = reinterpret_cast<uintptr_t>(entry);
    if (where < start || !section.holds(where - start, dataEntrySize))
        return false;
    const uint8_t* at = section.start + (where - start);
    uint64_t rva = peDword(at);
    uint64_t size = peDword(at + 4);
    return rva <= image.size && size <= image.size - rva;
}

} // namespace wb
