// Damaged packs: build refuses each with its one line, naming the file, the
// rule and what it found, and writes no module.
#include "pack_tool.h"

#include "frames.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace packtest;

namespace {

// The game screen's pack as extracted from the shipped module, once.
class PackRefusals : public ::testing::Test {
  protected:
    // Extraction starts a process, so it is done once for the suite. The tests damage copies and
    // must leave this folder as it is.
    static void SetUpTestSuite()
    {
        pristine_ = new Scratch;
        ASSERT_EQ(runPack({"extract", shipped("Radido.dll"), pristine_->path("pack")}).status, 0);
    }
    static void TearDownTestSuite()
    {
        delete pristine_;
        pristine_ = nullptr;
    }
    // Static because the suite's setup runs before any test object exists. A pointer lets the
    // teardown remove the folder at a chosen moment rather than at program exit.
    static Scratch* pristine_;
};

Scratch* PackRefusals::pristine_ = nullptr;

// dx and dy count from the frame's top left corner, while the refusals name pool positions: 50,30
// in frBleat, which starts at 306,621, is reported as 356,651. The rectangle must lie inside the
// picture, as at() does not check its arguments.
void paint(const std::string& folder, const art::Frame& f, int dx, int dy, int w, int h, uint32_t colour)
{
    Png pool = readPng(folder + "/GAMEPOOL.png");
    for (int y = f.top + dy; y < f.top + dy + h; ++y)
        for (int x = f.left + dx; x < f.left + dx + w; ++x)
            pool.at(x, y) = colour;
    writePng(pool, folder + "/GAMEPOOL.png");
}

const art::Frame& gameFrame(const char* name)
{
    return art::frame(art::PoolId::Game, name);
}

// The line must be in the manifest exactly as given: if it is not found, erase throws and the test
// fails. The extra character removed is the line break.
void dropLine(const std::string& folder, const std::string& line)
{
    std::string manifest = readText(folder + "/manifest.txt");
    manifest.erase(manifest.find(line + "\n"), line.size() + 1);
    writeText(folder + "/manifest.txt", manifest);
}

// Rewrites the "fmt " chunk, which the game's sounds have right after the RIFF header.
void setWaveFormat(const std::string& path, uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    std::vector<uint8_t> wave = readBytes(path);
    // The RIFF header takes 12 bytes, and the chunk's name and size another 8, so the format
    // fields written below start at byte 20. A failed assertion leaves this helper but not the
    // test that called it.
    ASSERT_EQ(std::string(wave.begin() + 12, wave.begin() + 16), "fmt ");
    // Writes the low byte first, as WAV files store numbers: 22050 is 0x5622 and becomes 22 56 00
    // 00.
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave[20 + at + i] = uint8_t(v >> (8 * i));
    };
    // The block size and byte rate are worked out from the other fields so that they agree and the
    // format itself is what gets refused. One channel of 24 bits gives 3 bytes a block and 22050 *
    // 3 = 66150 bytes a second. The samples stay as they were.
    uint16_t block = uint16_t(channels * bits / 8);
    put(0, tag, 2);
    put(2, channels, 2);
    put(4, rate, 4);
    put(8, rate * block, 4);
    put(12, block, 2);
    put(14, bits, 2);
    writeBytes(path, wave);
}

// One way to spoil a pack. The function gets the folder of a private copy and may change or delete
// what it likes there.
struct Damage {
    const char* what;
    std::function<void(const std::string& folder)> apply;
    const char* line; // a regular expression for the whole line build refuses with
};

// The colour cases turn on what is left at 16 bits, with 5 bits of red, 6 of green and 5 of blue.
// 249,252,250 becomes 31,63,31, which is pure white, and 4,3,250 becomes 0,0,31, the same as the
// key blue. The pixel counts in the lines are the painted areas, such as 4 * 3 = 12.
const Damage damages[] = {
    {"a picture too small",
     [](const std::string& folder) {
         // Pixels are stored row by row from the top, so shortening the vector cuts off the bottom
         // 46 rows. Explode1 reaches down to row 1145 and no longer fits.
         Png pool = readPng(folder + "/GAMEPOOL.png");
         pool.height = 1100;
         pool.pixels.resize(size_t(pool.width) * 1100);
         writePng(pool, folder + "/GAMEPOOL.png");
     },
     R"(GAMEPOOL\.png: pool size: 640x1100 pixels, but the game's frames need at least 640x1146 \(2 frames reach outside, the first Explode1 \(90,1032\)-\(200,1145\)\))"},
    {"pure black in the scenery",
     [](const std::string& folder) { paint(folder, gameFrame("nearScenery"), 300, 100, 4, 3, 0x000000); },
     R"(GAMEPOOL\.png: black and white are the sheep's: 12 pixels outside the sheep frames are pure black or white at 16 bits \(first at 300,236 in nearScenery: 0,0,0\))"},
    {"a white that 16 bits make pure white, in a cloud",
     [](const std::string& folder) { paint(folder, gameFrame("cloud1"), 20, 10, 2, 1, 0xF9FCFA); },
     R"(GAMEPOOL\.png: black and white are the sheep's: 2 pixels .* \(first at 20,700 in cloud1: 249,252,250\))"},
    {"a blue that 16 bits make the key, in the far scenery",
     [](const std::string& folder) { paint(folder, gameFrame("farScenery"), 10, 5, 1, 1, 0x0403FA); },
     R"(GAMEPOOL\.png: transparent key: 1 pixel turns into the key blue at 16 bits without being 0,0,255 \(first at 10,5 in farScenery: 4,3,250\))"},
    {"grey in a sheep", [](const std::string& folder) { paint(folder, gameFrame("frBleat"), 50, 30, 2, 2, 0x808080); },
     R"(GAMEPOOL\.png: sheep colours: frBleat \(306,621\)-\(413,694\) holds 4 pixels that are not pure black, pure white or the key blue \(first at 356,651: 128,128,128\))"},
    {"paint in the shotgun's scratch area",
     [](const std::string& folder) { paint(folder, gameFrame("blastClean"), 5, 5, 3, 1, 0x406080); },
     R"(GAMEPOOL\.png: blast scratch area: blastClean \(0,607\)-\(59,666\) must be all key blue \(the shotgun draws there\), found 3 other pixels \(first at 5,612: 64,96,128\))"},
    {"a missing sound",
     [](const std::string& folder) {
         // Both the manifest line and the file go, so the pack agrees with itself and what remains
         // is a name the game needs. The next case keeps the line and removes the file alone,
         // which is a different refusal.
         dropLine(folder, "WAV BAA2 BAA2.wav");
         std::filesystem::remove(folder + "/BAA2.wav");
     },
     R"(Radido\.dll: names the game asks for: no WAV "BAA2")"},
    {"a sound file the manifest names but the folder lacks",
     [](const std::string& folder) { std::filesystem::remove(folder + "/TINK.wav"); },
     R"(TINK\.wav: file: missing \(the manifest names it for WAV TINK\))"},
    {"a WAV at 24 bits", [](const std::string& folder) { setWaveFormat(folder + "/RIFLE.wav", 1, 1, 22050, 24); },
     R"(RIFLE\.wav: WAV format: PCM, 24 bits, 1 channel, 22050 Hz, block 3 bytes, 66150 bytes a second; the sound layer plays PCM at 8 or 16 bits, mono or stereo, 8000 to 48000 Hz, with block and rate figures that agree)"},
    {"a WAV of floating-point samples",
     [](const std::string& folder) { setWaveFormat(folder + "/DING.wav", 3, 2, 44100, 32); },
     R"(DING\.wav: WAV format: IEEE float, 32 bits, 2 channels, 44100 Hz, .*)"},
    {"a WAV at 96 kHz", [](const std::string& folder) { setWaveFormat(folder + "/BOING.wav", 1, 2, 96000, 16); },
     R"(BOING\.wav: WAV format: PCM, 16 bits, 2 channels, 96000 Hz, .*)"},
    {"a sound that is no WAV", [](const std::string& folder) { writeText(folder + "/LAUGH.wav", "ha ha ha ha"); },
     R"(LAUGH\.wav: WAV file: not a RIFF WAVE file)"},
    {"a tune that is no MIDI file",
     [](const std::string& folder) { writeText(folder + "/TURKEY.mid", "MThd but nothing else"); },
     R"(TURKEY\.mid: MIDI file: not a Standard MIDI File the sequencer opens .*)"},
    {"a tune timed in SMPTE frames",
     [](const std::string& folder) {
         // Bytes 12 and 13 of a MIDI file hold the time division. A set top bit means SMPTE
         // timing, with the frame rate stored as a negative number: 0xE7 is -25 as a signed byte.
         // The second byte is the ticks in each frame.
         std::vector<uint8_t> midi = readBytes(folder + "/TURKEY.mid");
         midi[12] = 0xE7; // 25 frames a second
         midi[13] = 40;
         writeBytes(folder + "/TURKEY.mid", midi);
     },
     R"(TURKEY\.mid: MIDI file: SMPTE time division, which the synthesizer does not play; write ticks per quarter note)"},
    {"a partly transparent pixel",
     [](const std::string& folder) {
         // Drawn with cairo directly because writePng cannot store alpha. The size is the one the
         // game's frames need, so the size rule has nothing to report. Half of 255 is 127.5, hence
         // the pattern that takes 127 or 128.
         cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1146);
         cairo_t* cr = cairo_create(s);
         cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.5);
         cairo_paint(cr);
         cairo_destroy(cr);
         cairo_surface_write_to_png(s, (folder + "/GAMEPOOL.png").c_str());
         cairo_surface_destroy(s);
     },
     R"(GAMEPOOL\.png: picture: pixel 0,0 is partly transparent \(alpha 12[78]\); .*)"},
    {"a manifest line of another shape",
     [](const std::string& folder) {
         // A line needs three words and this one has two. It is added at the end, and the pattern
         // takes any line number, so the length of the manifest does not matter.
         writeText(folder + "/manifest.txt", readText(folder + "/manifest.txt") + "WAV EXTRA\n");
     },
     R"(.*/manifest\.txt:\d+: manifest line: "WAV EXTRA" is not TYPE NAME FILE)"},
    {"a file outside the pack folder",
     [](const std::string& folder) {
         // This line has the right shape, so it is the path leading out of the folder that gets
         // refused.
         writeText(folder + "/manifest.txt", readText(folder + "/manifest.txt") + "WAV EXTRA ../x.wav\n");
     },
     R"(.*/manifest\.txt:\d+: file name: "\.\./x\.wav" is not a file of the pack folder itself)"},
};

} // namespace

TEST_F(PackRefusals, EachDamageIsRefusedWithItsLineAndNoModuleIsWritten)
{
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each case starts from a fresh copy, so one damage cannot hide or add to another, and no
        // module from an earlier case can be lying there.
        Scratch scratch;
        std::filesystem::copy(pristine_->path("pack"), scratch.path("pack"));
        damage.apply(scratch.path("pack"));
        Outcome built = runPack({"build", scratch.path("pack"), scratch.path("Radido.dll")});
        // Exactly 1 is expected: runPack gives -1 when the tool crashed or did not start, and that
        // must not pass as a refusal.
        EXPECT_EQ(built.status, 1);
        std::string lines = built.err;
        bool found = false;
        // Goes through the error output line by line, and a line counts once its line break is
        // found. regex_match has to cover the whole line, so extra words before or after the
        // expected text fail the case.
        for (size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
            found = found || std::regex_match(lines.substr(start, end - start), std::regex(damage.line));
        EXPECT_TRUE(found) << built.err;
        EXPECT_NE(lines.find("woolblast-pack build: refused"), std::string::npos);
        // The output name was free at the start, so a file here would mean that a refused build
        // had still written something.
        EXPECT_FALSE(std::filesystem::exists(scratch.path("Radido.dll")));
    }
}

// Each problem is its own line, so a pack with several faults lists them all.
TEST_F(PackRefusals, SeveralDamagesGiveOneLineEach)
{
    Scratch scratch;
    std::filesystem::copy(pristine_->path("pack"), scratch.path("pack"));
    // Three faults in two files: one sound format and one grey pixel in each of two sheep frames.
    // The same rule broken in two frames gives two lines, which makes the total 3.
    setWaveFormat(scratch.path("pack/RIFLE.wav"), 1, 1, 22050, 24);
    paint(scratch.path("pack"), gameFrame("frStand"), 10, 10, 1, 1, 0x808080);
    paint(scratch.path("pack"), gameFrame("frWalkA"), 10, 10, 1, 1, 0x808080);
    Outcome built = runPack({"build", scratch.path("pack"), scratch.path("Radido.dll")});
    EXPECT_EQ(built.status, 1);
    EXPECT_NE(built.err.find("sheep colours: frStand"), std::string::npos);
    EXPECT_NE(built.err.find("sheep colours: frWalkA"), std::string::npos);
    EXPECT_NE(built.err.find("RIFLE.wav: WAV format"), std::string::npos);
    EXPECT_NE(built.err.find("refused, 3 problems"), std::string::npos) << built.err;
}

TEST_F(PackRefusals, APackForOneModuleIsNotWrittenUnderTheOthersName)
{
    Scratch scratch;
    // The undamaged pack is used in place, since nothing is changed in it here. The output file
    // name is the one thing wrong, and the line break in the expected text makes sure the message
    // ends there.
    Outcome built = runPack({"build", pristine_->path("pack"), scratch.path("Diradedi.dll")});
    EXPECT_EQ(built.status, 1);
    EXPECT_NE(built.err.find("Diradedi.dll: module name: the pack is for Radido.dll, not Diradedi.dll\n"),
              std::string::npos)
        << built.err;
}
