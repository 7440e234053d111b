// What the player hears: the game screen's twelve sounds loaded on a window
// of the test's own, and the slots that a stretch of play sounded, read from
// the headless sound device's log.
#pragma once

#include "media/sounds.h"
#include "state/globals.h"

#include <dsound.h>
#include <windows.h>

#include "headless.h"
#include "headless_audio.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testheard {

constexpr const char* gameSounds[soundSlotCount] = {"GUNSHOT", "BAA2", "BAA",   "BAA3",    "LAUGH",  "BOING",
                                                    "DING",    "TINK", "RIFLE", "RAILGUN", "ROCKET", "CHANGE"};

class Heard {
  public:
    void start()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "HeardWindow";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "HeardWindow", "Heard", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        module_ = LoadLibraryA("Radido.dll");
        ASSERT_NE(module_, nullptr);
        ASSERT_EQ(DirectSoundCreate(nullptr, &directSound, nullptr), DS_OK);
        ASSERT_EQ(directSound->SetCooperativeLevel(window_, DSSCL_EXCLUSIVE), DS_OK);
        soundAvailable = 1;
        soundEffects = 1;
        savedModule_ = resourceModule;
        resourceModule = module_;
        for (int slot = 0; slot < soundSlotCount; ++slot)
            soundNames[slot] = gameSounds[slot];
        headless::clearAudioLogs();
        loadScreenSounds();
        // The buffers are made slot by slot: the n-th voice made is slot n.
        int slot = 0;
        for (const std::string& line : headless::soundLog())
            if (line.rfind("create ", 0) == 0)
                slotOfVoice_[std::stoi(line.substr(7))] = slot++;
        ASSERT_EQ(slot, soundSlotCount);
        headless::clearAudioLogs();
    }

    void stop()
    {
        releaseScreenSounds();
        if (directSound)
            directSound->Release();
        directSound = nullptr;
        soundAvailable = 0;
        resourceModule = savedModule_;
        if (module_)
            FreeLibrary(module_);
        module_ = nullptr;
        if (window_)
            DestroyWindow(window_);
        window_ = nullptr;
    }

    // The slots sounded since the last call, in order. Every sound then runs
    // out, so that the next call sees only plays from silence (a slot played
    // again while it sounds is restarted, which the device logs twice).
    std::vector<int> slots()
    {
        std::vector<int> heard;
        for (const std::string& line : headless::soundLog())
            if (line.rfind("play ", 0) == 0)
                heard.push_back(slotOfVoice_.at(std::stoi(line.substr(5))));
        headless::advance(10000);
        headless::clearAudioLogs();
        return heard;
    }

  private:
    HWND window_ = nullptr;
    HMODULE module_ = nullptr;
    HMODULE savedModule_ = nullptr;
    std::map<int, int> slotOfVoice_;
};

} // namespace testheard
