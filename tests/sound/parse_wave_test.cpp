// parseWave over hand-made RIFF images. Each image lives in a buffer of
// exactly its size, so the sanitizer catches any read past the resource.
#include "media/sounds.h"
#include "sound/wave_image.h"

#include <gtest/gtest.h>

#include <memory>

using soundtest::bytesOf;
using soundtest::Chunk;
using soundtest::pcmFormat;
using soundtest::riff;

namespace {

// Builds small RIFF images, some of them damaged, and checks where parseWave says the format and
// the samples lie. The results are addresses inside the image, not copies, so the table gives them
// as offsets. The later tests cover what a failure leaves in the outputs and how leaving an output
// out relaxes the checks. These eight bytes are the samples in every image.
const std::vector<uint8_t> samples = bytesOf({1, 2, 3, 4, 5, 6, 7, 8});
const std::vector<uint8_t> fmt16 = pcmFormat(1, 22050, 16);

struct WaveCase {
    const char* name;
    std::vector<uint8_t> image;
    bool ok;
    // Where the outputs must point, as offsets into the image (-1: none).
    long formatAt = -1;
    long dataAt = -1;
    DWORD size = 0;
};

// Offsets come from adding up the parts: 12 bytes of RIFF header and 8 of chunk header put the
// first chunk's contents at 20. A 16-byte "fmt " ends at 36, and another chunk header puts the
// samples at 44.
std::vector<WaveCase> waveCases()
{
    std::vector<WaveCase> cases;
    cases.push_back({"good", riff({{"fmt ", fmt16}, {"data", samples}}), true, 20, 44, 8});
    cases.push_back({"fmt of 14 bytes is enough", riff({{"fmt ", pcmFormat(1, 22050, 16, 14)}, {"data", samples}}),
                     true, 20, 42, 8});
    cases.push_back({"fmt under 14 bytes", riff({{"fmt ", pcmFormat(1, 22050, 16, 12)}, {"data", samples}}), false});
    cases.push_back({"data before fmt", riff({{"data", samples}, {"fmt ", fmt16}}), true, 36, 20, 8});
    // The chunk's 3 bytes end at 23 and the pad byte moves the next chunk to 24, so the format is
    // at 24 + 8 = 32.
    cases.push_back({"odd chunk and its pad byte",
                     riff({{"LIST", bytesOf({9, 9, 9})}, {"fmt ", fmt16}, {"data", samples}}), true, 32, 56, 8});
    // The next chunk starts at 23 here, but the parser still looks at 24 and reads a header that
    // is one byte off.
    cases.push_back({"odd chunk without its pad byte",
                     riff({{"LIST", bytesOf({9, 9, 9}), {}, false}, {"fmt ", fmt16}, {"data", samples}}), false});
    cases.push_back(
        {"other chunks skipped",
         riff({{"fact", bytesOf({0, 0, 0, 0})}, {"fmt ", fmt16}, {"cue ", bytesOf({1, 2})}, {"data", samples}}), true,
         32, 66, 8});
    cases.push_back({"data size past the resource", riff({{"fmt ", fmt16}, {"data", samples, 100}}), false});
    cases.push_back({"data size of 4 GiB", riff({{"fmt ", fmt16}, {"data", samples, 0xFFFFFFFFu}}), false});
    // In 32 bits, 20 + 0xFFFFFFF0 wraps round to 4, so an end computed that way would look as if
    // it fitted.
    cases.push_back({"fmt size past the resource", riff({{"fmt ", fmt16, 0xFFFFFFF0u}, {"data", samples}}), false});
    cases.push_back({"RIFF length past the resource still finds the chunks",
                     riff({{"fmt ", fmt16}, {"data", samples}}, 0x7FFFFFFFu), true, 20, 44, 8});
    // The length counts from byte 8: 4 for "WAVE" and 24 for the "fmt " chunk end the file at 36,
    // just where "data" begins. Bytes beyond the stated length are ignored even though they are
    // there.
    cases.push_back({"RIFF length ends before data", riff({{"fmt ", fmt16}, {"data", samples}}, 4 + 24), false});
    cases.push_back({"RIFF length under the header", riff({{"fmt ", fmt16}, {"data", samples}}, 2), false});
    cases.push_back({"missing WAVE", riff({{"fmt ", fmt16}, {"data", samples}}, {}, "AVI "), false});
    cases.push_back({"no data chunk", riff({{"fmt ", fmt16}}), false});
    cases.push_back({"no fmt chunk", riff({{"data", samples}}), false});
    // WAVEFORMATEX has its bits field at offset 14, so a caller reading it would need two bytes
    // more than this image has. The 14-byte case above passes because another chunk follows it.
    cases.push_back({"14-byte fmt last, its bits field past the end",
                     riff({{"data", samples}, {"fmt ", pcmFormat(1, 22050, 16, 14)}}), false});
    cases.push_back({"header alone", bytesOf({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}), false});
    cases.push_back({"shorter than a header", bytesOf({'R', 'I', 'F', 'F', 4, 0, 0}), false});
    std::vector<uint8_t> notRiff = riff({{"fmt ", fmt16}, {"data", samples}});
    notRiff[0] = 'X';
    cases.push_back({"not RIFF", notRiff, false});
    return cases;
}

} // namespace

TEST(ParseWave, ImagesTable)
{
    for (const WaveCase& c : waveCases()) {
        SCOPED_TRACE(c.name);
        // Exactly sized on the heap, so an overread is a sanitizer error.
        auto image = std::make_unique<uint8_t[]>(c.image.size());
        std::memcpy(image.get(), c.image.data(), c.image.size());
        // Values parseWave could not return, so an output it failed to set shows up in the
        // comparisons.
        WAVEFORMATEX* format = reinterpret_cast<WAVEFORMATEX*>(1);
        BYTE* data = reinterpret_cast<BYTE*>(1);
        DWORD size = 12345;
        bool ok = parseWave(image.get(), static_cast<DWORD>(c.image.size()), &format, &data, &size);
        // A wrong answer ends the test at once, since the pointers below may then not be usable.
        ASSERT_EQ(ok, c.ok);
        if (!ok)
            continue;
        EXPECT_EQ(reinterpret_cast<uint8_t*>(format), image.get() + c.formatAt);
        EXPECT_EQ(data, image.get() + c.dataAt);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(std::memcmp(data, samples.data(), samples.size()), 0);
    }
}

// The "data" chunk is sound here and only the format is too short, yet the data pointer and size
// must be cleared as well. A caller never sees half a result.
TEST(ParseWave, FailureClearsEveryOutput)
{
    std::vector<uint8_t> image = riff({{"fmt ", pcmFormat(1, 22050, 16, 12)}, {"data", samples}});
    WAVEFORMATEX* format = reinterpret_cast<WAVEFORMATEX*>(1);
    BYTE* data = reinterpret_cast<BYTE*>(1);
    DWORD size = 7;
    EXPECT_FALSE(parseWave(image.data(), static_cast<DWORD>(image.size()), &format, &data, &size));
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ParseWave, OmittedOutputsAreNotLookedFor)
{
    // Without a format asked for, a short or missing "fmt " does not matter.
    std::vector<uint8_t> dataOnly = riff({{"fmt ", pcmFormat(1, 22050, 16, 12)}, {"data", samples}});
    BYTE* data = nullptr;
    DWORD size = 0;
    EXPECT_TRUE(parseWave(dataOnly.data(), static_cast<DWORD>(dataOnly.size()), nullptr, &data, &size));
    EXPECT_EQ(size, 8u);

    // The size can be asked for without the pointer to the samples.
    std::vector<uint8_t> sizeOnly = riff({{"data", samples}});
    size = 0;
    EXPECT_TRUE(parseWave(sizeOnly.data(), static_cast<DWORD>(sizeOnly.size()), nullptr, nullptr, &size));
    EXPECT_EQ(size, 8u);

    // The format alone succeeds as soon as "fmt " is read, before any data.
    std::vector<uint8_t> formatFirst = riff({{"fmt ", fmt16}, {"data", samples, 100}});
    WAVEFORMATEX* format = nullptr;
    // The "data" chunk claims 100 bytes and holds 8, which fails when the data is asked for. Here
    // the search ends before reaching it.
    EXPECT_TRUE(parseWave(formatFirst.data(), static_cast<DWORD>(formatFirst.size()), &format, nullptr, nullptr));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->nSamplesPerSec, 22050u);

    // Asking for nothing counts as failure, and so does a null image, whatever size is given with
    // it.
    EXPECT_FALSE(parseWave(formatFirst.data(), static_cast<DWORD>(formatFirst.size()), nullptr, nullptr, nullptr));
    EXPECT_FALSE(parseWave(nullptr, 100, &format, &data, &size));
}
