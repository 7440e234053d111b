#include "app/settings.h"

#include "app/settings_file.h"
#include "game/weapons.h"
#include "media/music.h"
#include "state/globals.h"
#include "state/reset_globals.h"
#include "state/size_modes.h"

#include <cstdint>
#include <string>

namespace {

// Chosen once, when the settings are read, and written back there.
std::string settingsPath;

// The stored size while a size given for this run shows instead.
SizeMode storedSizeMode;
bool sizeModeForced;

void applyDefaults()
{
    setDefaultOptions();
    windowCentreX = GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    windowCentreY = GetSystemMetrics(SM_CYFULLSCREEN) / 2;
    setMusicOption(true);
}

// One little-endian field of `size` bytes. A field cut short by the end of
// the file still counts as read; its missing bytes are zero. False when
// nothing at all could be read.
bool readField(HANDLE file, uint32_t* value, DWORD size)
{
    uint8_t bytes[4] = {0, 0, 0, 0};
    DWORD got = 0;
    bool read = ReadFile(file, bytes, size, &got, nullptr) && got > 0;
    *value = 0;
    for (DWORD i = 0; i < size; ++i)
        *value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return read;
}

uint8_t* putField(uint8_t* bytes, uint32_t value, DWORD size)
{
    for (DWORD i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes + size;
}

} // namespace

void loadSettings()
{
    sizeModeForced = false;
    settingsPath = findSettingsFile();
    HANDLE file = CreateFileA(settingsPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        applyDefaults();
        return;
    }

    // Every field is read even once the file is known to be bad.
    bool valid = true;
    uint32_t value;
    valid &= readField(file, &value, 2);
    sizeMode = static_cast<SizeMode>(value);
    valid &= sizeMode < displaySizeCount;
    valid &= readField(file, &value, 4);
    soundEffects = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    targetingComputer = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    rubberSheep = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    lowGravity = static_cast<int32_t>(value);
    valid &= readField(file, &value, 2);
    weapon = static_cast<Weapon>(value);
    valid &= weapon < WeaponCount;
    valid &= readField(file, &value, 4);
    windowCentreX = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    windowCentreY = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    setMusicOption(value != 0);
    CloseHandle(file);

    if (!valid)
        applyDefaults();
}

void saveSettings()
{
    uint8_t bytes[32];
    uint8_t* at = putField(bytes, sizeModeForced ? storedSizeMode : sizeMode, 2);
    at = putField(at, static_cast<uint32_t>(soundEffects), 4);
    at = putField(at, static_cast<uint32_t>(targetingComputer), 4);
    at = putField(at, static_cast<uint32_t>(rubberSheep), 4);
    at = putField(at, static_cast<uint32_t>(lowGravity), 4);
    at = putField(at, weapon, 2);
    at = putField(at, static_cast<uint32_t>(windowCentreX), 4);
    at = putField(at, static_cast<uint32_t>(windowCentreY), 4);
    putField(at, musicOn() ? 1 : 0, 4);
    replaceSettingsFile(settingsPath, bytes, sizeof bytes);
}

void forceSizeMode(SizeMode mode)
{
    if (!sizeModeForced)
        storedSizeMode = sizeMode;
    sizeMode = mode;
    sizeModeForced = true;
}

void sizeModeChosen()
{
    sizeModeForced = false;
}
