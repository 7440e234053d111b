// Every screen's sound slots and the "WAV" resource each one plays. A slot
// number means different sounds on different screens; the about screen
// names only the intro's glow.
#pragma once

#include <algorithm>

enum IntroSound : int { IntroBlip, IntroGlow, IntroBaa, IntroSwoosh, IntroCrash, IntroSoundCount };

inline constexpr const char* introSoundNames[IntroSoundCount] = {"BLIP", "GLOW", "BAA", "SWOOSH", "CRASH"};

enum GameSound : int {
    GameGunshot,
    GameBaa2,
    GameBaa,
    GameBaa3,
    GameLaugh,
    GameBoing,
    GameDing,
    GameTink,
    GameRifle,
    GameRailgun,
    GameRocket,
    GameChange,
    GameSoundCount
};

inline constexpr const char* gameSoundNames[GameSoundCount] = {
    "GUNSHOT", "BAA2", "BAA", "BAA3", "LAUGH", "BOING", "DING", "TINK", "RIFLE", "RAILGUN", "ROCKET", "CHANGE",
};

// As many slots as the screen that names the most.
constexpr int soundSlotCount = std::max<int>(GameSoundCount, IntroSoundCount);
