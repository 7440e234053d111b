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

// A file that is there but cannot be read is left as it is: this run's
// settings are not saved over it.
bool keepStoredFile;
// The first failure to read the file (not its end), or 0.
DWORD readError;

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
    const bool read = ReadFile(file, bytes, size, &got, nullptr);
    if (!read && readError == 0)
        readError = GetLastError();
    *value = 0;
    for (DWORD i = 0; i < size; ++i)
        *value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return read && got > 0;
}

void keepUnreadableFile(DWORD error)
{
    keepStoredFile = true;
    reportSettingsTrouble("read the settings from", settingsPath, error, "it is kept as it is, and not saved over");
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
    keepStoredFile = false;
    readError = 0;
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (!settingsPath.empty() && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            keepUnreadableFile(error);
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
    if (readError != 0)
        keepUnreadableFile(readError);

    if (!valid)
        applyDefaults();
}

void saveSettings()
{
    if (keepStoredFile)
        return;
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
