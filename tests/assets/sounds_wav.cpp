// The synthesised sounds as the modules carry them: well-formed 16-bit PCM,
// audible, never clipped, of sensible length and similar loudness.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "assets/sounds_readers.h"

namespace {

using sounds_check::Wave;

struct Expected {
    const char* name;
    double shortest, longest; // seconds
};

// The tick repeats every 50 ms frame, so it must stay shorter than one; the
// swoosh lasts as long as the intro's sign takes to close in.
const Expected kSounds[] = {
    {"BLIP", 0.02, 0.15}, {"GLOW", 0.5, 2.0},    {"BAA", 0.4, 1.5},    {"SWOOSH", 2.0, 2.8},
    {"CRASH", 0.5, 2.5},  {"GUNSHOT", 0.3, 1.5}, {"BAA2", 0.4, 1.5},   {"BAA3", 0.4, 1.5},
    {"LAUGH", 0.8, 2.5},  {"BOING", 0.3, 1.5},   {"DING", 0.2, 1.5},   {"TINK", 0.005, 0.049},
    {"RIFLE", 0.2, 1.5},  {"RAILGUN", 0.4, 1.5}, {"ROCKET", 0.5, 1.8}, {"CHANGE", 0.1, 0.8},
};

Wave load(const std::string& name)
{
    std::string why;
    auto wave = sounds_check::parseWave(sounds_check::readBytes("assets/" + name + ".wav"), why);
    EXPECT_TRUE(wave.has_value()) << name << ": " << why;
    return wave.value_or(Wave{});
}

double seconds(const Wave& wave)
{
    return wave.rate ? static_cast<double>(wave.samples.size()) / wave.rate : 0.0;
}

double toDb(double value)
{
    return 20.0 * std::log10(std::max(value, 1e-9));
}

// The loudest 300 ms, the stretch a listener judges a sound by.
double loudestRmsDb(const Wave& wave)
{
    size_t window = std::min(wave.samples.size(), static_cast<size_t>(0.3 * wave.rate));
    double sum = 0.0, loudest = 0.0;
    for (size_t i = 0; i < wave.samples.size(); ++i) {
        sum += wave.samples[i] * wave.samples[i];
        if (i >= window)
            sum -= wave.samples[i - window] * wave.samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return toDb(std::sqrt(loudest / std::max<size_t>(1, window)));
}

TEST(SoundFiles, EachIsMonoSixteenBitPcmAtAGoodRate)
{
    for (const Expected& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        Wave wave = load(sound.name);
        EXPECT_EQ(wave.format, 1);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.bits, 16);
        EXPECT_GE(wave.rate, 22050u);
        EXPECT_EQ(wave.blockAlign, 2);
        EXPECT_EQ(wave.byteRate, wave.rate * 2);
    }
}

TEST(SoundFiles, EachHasItsLengthAndIsAudibleWithoutClipping)
{
    for (const Expected& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        Wave wave = load(sound.name);
        ASSERT_FALSE(wave.samples.empty());
        EXPECT_GE(seconds(wave), sound.shortest);
        EXPECT_LE(seconds(wave), sound.longest);
        int16_t peak = 0;
        for (int16_t s : wave.raw)
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s == -32768 ? -32767 : s)));
        EXPECT_LT(peak, 32000) << "at or near full scale";
        EXPECT_GT(loudestRmsDb(wave), -30.0) << "too quiet to hear over the others";
    }
}

TEST(SoundFiles, LevelsAreCloseEnoughToMixTogether)
{
    std::map<std::string, double> levels;
    for (const Expected& sound : kSounds)
        levels[sound.name] = loudestRmsDb(load(sound.name));
    // The blip and tick repeat quickly and sit lower on purpose; the rest must
    // not drown one another.
    double lowest = 0.0, highest = -200.0;
    for (const auto& [name, db] : levels) {
        if (name == "BLIP" || name == "TINK")
            continue;
        lowest = std::min(lowest, db);
        highest = std::max(highest, db);
    }
    EXPECT_LT(highest - lowest, 9.0) << "loudest " << highest << " dB, quietest " << lowest << " dB";
    EXPECT_LT(levels["BLIP"], highest);
    EXPECT_LT(levels["TINK"], highest);
}

TEST(SoundFiles, StartAndEndWithoutAClick)
{
    for (const Expected& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        Wave wave = load(sound.name);
        ASSERT_GT(wave.samples.size(), 2u);
        EXPECT_LT(std::fabs(wave.samples.front()), 0.02f);
        EXPECT_LT(std::fabs(wave.samples.back()), 0.02f);
        double mean = 0.0;
        for (float s : wave.samples)
            mean += s;
        EXPECT_LT(std::fabs(mean / wave.samples.size()), 0.01) << "DC offset";
    }
}

// The strongest period between 100 and 800 Hz in the middle of a bleat: its
// voice's pitch.
double pitchOf(const Wave& wave)
{
    size_t middle = wave.samples.size() / 2, span = static_cast<size_t>(0.1 * wave.rate);
    size_t from = middle - span, to = middle + span;
    double bestScore = -1.0;
    size_t bestLag = 0;
    for (size_t lag = wave.rate / 800; lag <= wave.rate / 100; ++lag) {
        double score = 0.0, energy = 0.0;
        for (size_t i = from; i + lag < to; ++i) {
            score += wave.samples[i] * wave.samples[i + lag];
            energy += wave.samples[i + lag] * wave.samples[i + lag];
        }
        score /= std::sqrt(energy + 1e-12);
        if (score > bestScore) {
            bestScore = score;
            bestLag = lag;
        }
    }
    return bestLag ? static_cast<double>(wave.rate) / bestLag : 0.0;
}

TEST(SoundFiles, TheThreeBleatsAreDifferentVoices)
{
    const char* bleats[] = {"BAA", "BAA2", "BAA3"};
    double pitches[3];
    for (int i = 0; i < 3; ++i)
        pitches[i] = pitchOf(load(bleats[i]));
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            double ratio = std::max(pitches[i], pitches[j]) / std::min(pitches[i], pitches[j]);
            EXPECT_GT(ratio, 1.25) << bleats[i] << " at " << pitches[i] << " Hz and " << bleats[j] << " at "
                                   << pitches[j] << " Hz sound alike";
        }
    }
    // A bleat quavers: its loudness rises and falls several times a second.
    for (const char* name : bleats) {
        Wave wave = load(name);
        size_t hop = wave.rate / 100;
        std::vector<double> envelope;
        for (size_t at = 0; at + hop <= wave.samples.size(); at += hop) {
            double sum = 0.0;
            for (size_t i = at; i < at + hop; ++i)
                sum += std::fabs(wave.samples[i]);
            envelope.push_back(sum / hop);
        }
        // A swing: the loudest point of 90 ms around it, and well above that
        // stretch's quietest.
        int swings = 0;
        for (size_t i = 4; i + 4 < envelope.size(); ++i) {
            auto [low, high] = std::minmax_element(envelope.begin() + static_cast<long>(i) - 4,
                                                   envelope.begin() + static_cast<long>(i) + 5);
            swings += (*high == envelope[i] && envelope[i] > 1.3 * *low) ? 1 : 0;
        }
        EXPECT_GE(swings, 3) << name << " does not quaver";
    }
}

TEST(SoundFiles, EachSlotHasASoundOfItsOwn)
{
    // Two names made by one recipe would leave a slot saying the wrong thing.
    std::vector<Wave> waves;
    for (const Expected& sound : kSounds)
        waves.push_back(load(sound.name));
    for (size_t i = 0; i < waves.size(); ++i) {
        for (size_t j = i + 1; j < waves.size(); ++j) {
            EXPECT_NE(waves[i].raw, waves[j].raw) << kSounds[i].name << " and " << kSounds[j].name;
        }
    }
}

TEST(SoundFiles, AreMadeTheSameEveryBuild)
{
    // Fixed seeds and no uninitialised state: a second run of the synthesiser
    // writes the very same bytes.
    const std::filesystem::path again = "sounds_again_" + std::to_string(getpid());
    std::filesystem::create_directory(again);
    ASSERT_EQ(std::system(("tools/audio/wb_make_sounds " + again.string()).c_str()), 0);
    for (const Expected& sound : kSounds) {
        const std::string file = std::string(sound.name) + ".wav";
        EXPECT_EQ(sounds_check::readBytes((again / file).string()), sounds_check::readBytes("assets/" + file)) << file;
    }
    std::filesystem::remove_all(again);
}

} // namespace
