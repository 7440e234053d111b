// The background music: the showing screen's "MIDI" resource written to a
// temporary file and played on the sequencer device "bground", and the
// music state that keeps the option and the screen's situation together.
#include "media/music.h"

#include "state/globals.h"

#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

char* musicFile;

namespace {

void send(const char* command, HWND callback)
{
    mciSendStringA(command, nullptr, 0, callback);
}

// Creates a new "~isXXXX.TMP" in the folder, owner-only, refusing any name
// that already exists (a link planted there included), and writes through
// the handle it created.
HANDLE createTempFile(const char* folder, char* name)
{
    for (UINT unique = 1; unique <= 0xFFFF; ++unique) {
        if (!GetTempFileNameA(folder, "~is", unique, name))
            return INVALID_HANDLE_VALUE;
        HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Temporary files whose deletion failed: every later release, and shut-down,
// tries again, so none is left behind for a passing fault.
constexpr int keptFilesMax = 8;
char* undeletedFiles[keptFilesMax];

// Deletes the file and frees its path, or keeps the path for a later try.
void deleteMusicFile(char* path)
{
    if (DeleteFileA(path) || GetLastError() == ERROR_FILE_NOT_FOUND) {
        std::free(path);
        return;
    }
    for (char*& kept : undeletedFiles) {
        if (!kept) {
            kept = path;
            return;
        }
    }
    std::free(path);
}

// Once a run, the reason the tune cannot play, beside the sound lines.
void tellMusicOff(const char* reason, const char* folder, DWORD error)
{
    if (musicTroubleTold)
        return;
    musicTroubleTold = true;
    char words[256] = "";
    DWORD length = error ? FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                          words, sizeof words, nullptr)
                         : 0;
    while (length > 0 && (words[length - 1] == '\n' || words[length - 1] == '\r'))
        words[--length] = '\0';
    std::fprintf(stderr, "woolblast: music is off (%s%s%s%s)\n", reason, folder, length ? ": " : "", words);
}

// Opens a new temporary file for the tune in `folder` and names it in
// `path`. The path goes inside the quotes of the sequencer's open command,
// where a quote of its own would end it early and let the rest change what
// the command does; such a folder is not used.
HANDLE createMusicFile(const char* folder, char* path)
{
    if (std::strchr(folder, '"')) {
        tellMusicOff("a \" in the name of the temporary folder ", folder, 0);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file = createTempFile(folder, path);
    if (file == INVALID_HANDLE_VALUE)
        tellMusicOff("cannot write the tune into the temporary folder ", folder, GetLastError());
    return file;
}

} // namespace

void deleteLeftoverMusicFiles()
{
    for (char*& kept : undeletedFiles) {
        if (kept && (DeleteFileA(kept) || GetLastError() == ERROR_FILE_NOT_FOUND)) {
            std::free(kept);
            kept = nullptr;
        }
    }
}

bool musicOn()
{
    return musicState >= OnWaiting && musicState <= OnPaused;
}

char* extractMusic(HMODULE module, LPCSTR name)
{
    HRSRC resource = FindResourceA(module, name, "MIDI");
    DWORD size = resource ? SizeofResource(module, resource) : 0;
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        size = 0;

    char* folder = static_cast<char*>(std::malloc(MAX_PATH));
    char* path = static_cast<char*>(std::malloc(MAX_PATH));
    if (!folder || !path) {
        std::free(folder);
        std::free(path);
        return nullptr;
    }
    DWORD folderLength = GetTempPathA(MAX_PATH, folder);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (folderLength == 0)
        tellMusicOff("no temporary folder", "", GetLastError());
    else if (folderLength >= MAX_PATH)
        tellMusicOff("the temporary folder's name is longer than a file name may be", "", 0);
    else
        file = createMusicFile(folder, path);
    std::free(folder);
    if (file == INVALID_HANDLE_VALUE) {
        std::free(path);
        return nullptr;
    }

    DWORD written = 0;
    bool complete = size == 0 || (WriteFile(file, data, size, &written, nullptr) && written == size);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!complete) {
        tellMusicOff("cannot write the tune into ", path, error);
        deleteMusicFile(path);
        return nullptr;
    }
    return path;
}

void openMusic(const char* path)
{
    if (!path)
        return;
    char command[MAX_PATH + 64];
    int length = std::snprintf(command, sizeof command, "open \"%s\" type sequencer alias bground", path);
    // A cut-off path would name some other file.
    if (length < 0 || static_cast<size_t>(length) >= sizeof command)
        return;
    closeMusic();
    send(command, nullptr);
}

void stopMusic()
{
    send("stop bground", nullptr);
}

void resumeMusic()
{
    send("play bground notify", mainWindow);
}

void restartMusic()
{
    send("play bground from 0 notify", mainWindow);
}

void closeMusic()
{
    send("close all", nullptr);
}

void loadScreenMusic(LPCSTR name)
{
    // At most one temporary file lives at a time.
    if (musicFile)
        releaseScreenMusic();
    musicFile = extractMusic(resourceModule, name);
    openMusic(musicFile);
}

void releaseScreenMusic()
{
    closeMusic();
    deleteLeftoverMusicFiles();
    if (!musicFile)
        return;
    deleteMusicFile(musicFile);
    musicFile = nullptr;
}

void setMusicOption(bool on)
{
    musicState = on ? OnWaiting : OffWaiting;
}

void toggleMusicOption()
{
    switch (musicState) {
    case OffWaiting:
        musicState = OnWaiting;
        break;
    case OffReady:
        musicState = OnPlaying;
        resumeMusic();
        break;
    case OffInactive:
        musicState = OnPaused;
        break;
    case OnWaiting:
        musicState = OffWaiting;
        break;
    case OnPlaying:
        musicState = OffReady;
        stopMusic();
        break;
    case OnPaused:
        musicState = OffInactive;
        break;
    }
}

void startScreenMusic()
{
    if (musicState == OffWaiting) {
        musicState = OffReady;
    } else if (musicState == OnWaiting) {
        musicState = OnPlaying;
        restartMusic();
    }
}

void musicAppActivated(bool active)
{
    if (active && musicState == OffInactive) {
        musicState = OffReady;
    } else if (active && musicState == OnPaused) {
        musicState = OnPlaying;
        resumeMusic();
    } else if (!active && musicState == OffReady) {
        musicState = OffInactive;
    } else if (!active && musicState == OnPlaying) {
        musicState = OnPaused;
        stopMusic();
    }
}

void resetScreenMusic(bool stop)
{
    musicState = musicOn() ? OnWaiting : OffWaiting;
    if (stop)
        stopMusic();
}

void onMusicNotify()
{
    if (musicState == OnPlaying)
        restartMusic();
}
