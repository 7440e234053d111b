#include "app/settings.h"

#include "game/weapons.h"
#include "media/music.h"
#include "state/globals.h"

#include <cstdint>

namespace {

const char settingsFileName[] = "Woolblast.cfg";

// The stored size while a size given for this run shows instead.
uint16_t storedSizeMode;
bool sizeModeForced;

void applyDefaults()
{
    sizeMode = Large;
    soundEffects = 1;
    targetingComputer = 0;
    rubberSheep = 0;
    lowGravity = 0;
    weapon = 0;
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

void writeField(HANDLE file, uint32_t value, DWORD size)
{
    uint8_t bytes[4];
    for (DWORD i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    DWORD written = 0;
    WriteFile(file, bytes, size, &written, nullptr);
}

} // namespace

void loadSettings()
{
    sizeModeForced = false;
    HANDLE file = CreateFileA(settingsFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        applyDefaults();
        return;
    }

    // Every field is read even once the file is known to be bad.
    bool valid = true;
    uint32_t value;
    valid &= readField(file, &value, 2);
    sizeMode = static_cast<uint16_t>(value);
    valid &= sizeMode <= Small;
    valid &= readField(file, &value, 4);
    soundEffects = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    targetingComputer = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    rubberSheep = static_cast<int32_t>(value);
    valid &= readField(file, &value, 4);
    lowGravity = static_cast<int32_t>(value);
    valid &= readField(file, &value, 2);
    weapon = static_cast<uint16_t>(value);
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
    HANDLE file = CreateFileA(settingsFileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    writeField(file, sizeModeForced ? storedSizeMode : sizeMode, 2);
    writeField(file, static_cast<uint32_t>(soundEffects), 4);
    writeField(file, static_cast<uint32_t>(targetingComputer), 4);
    writeField(file, static_cast<uint32_t>(rubberSheep), 4);
    writeField(file, static_cast<uint32_t>(lowGravity), 4);
    writeField(file, weapon, 2);
    writeField(file, static_cast<uint32_t>(windowCentreX), 4);
    writeField(file, static_cast<uint32_t>(windowCentreY), 4);
    writeField(file, musicOn() ? 1 : 0, 4);
    CloseHandle(file);
}

void forceSizeMode(uint16_t mode)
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
