// Damaged copies of both resource modules, each put in the module's place
// beside the headless program and run through the short session as a
// process of its own, under the sanitizers and a time limit: each ends with
// its module's message or plays the session through, never crashes or hangs,
// and leaves the settings untouched where the start fails.
#include "child_process.h"
#include "pe_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;

// Taken from the running test's own path, so the program and the modules are found beside it
// whatever the working folder is.
const fs::path buildFolder = fs::canonical("/proc/self/exe").parent_path();

std::vector<uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How a copy is damaged: bytes to write in the module's place, or a thing
// that is no file at all.
struct Damage {
    // The members' order matters: the lists below fill them by position, and two values, name and
    // bytes, leave kind at Bytes.
    std::string name;
    std::vector<uint8_t> bytes;
    enum Kind { Bytes, Folder, Pipe, DanglingLink } kind = Bytes;
};

// Copies the value in the machine's byte order, which on a little-endian machine is the one PE
// files use. memcpy allows any alignment. A field that would pass the end is skipped, so the copy
// stays as it was.
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    if (at + 4 <= bytes.size())
        std::memcpy(bytes.data() + at, &value, 4);
}

void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    if (at + 2 <= bytes.size())
        std::memcpy(bytes.data() + at, &value, 2);
}

// Takes the bytes by value, so each variant starts from its own undamaged copy. The change runs
// before this returns, so the callers' lambdas may capture loop variables by reference.
Damage changed(const std::string& name, std::vector<uint8_t> bytes,
               const std::function<void(std::vector<uint8_t>&)>& how)
{
    how(bytes);
    return Damage{name, std::move(bytes)};
}

std::vector<Damage> truncations(const std::vector<uint8_t>& module, const abuse::PeLayout& layout)
{
    std::vector<Damage> damages;
    // The set sorts the cuts and drops repeats. Each must be at most the module's size, or begin()
    // + cut would pass its end; the cut at 0 leaves an empty file.
    std::set<size_t> cuts(layout.boundaries.begin(), layout.boundaries.end());
    cuts.insert(0);
    std::mt19937 random(15);
    for (int i = 0; i < 8; ++i)
        cuts.insert(std::uniform_int_distribution<size_t>(1, module.size() - 1)(random));
    for (size_t cut : cuts)
        damages.push_back(
            {"cut at " + std::to_string(cut), std::vector<uint8_t>(module.begin(), module.begin() + cut)});
    return damages;
}

std::vector<Damage> directoryDamage(const std::vector<uint8_t>& module, const abuse::PeLayout& layout)
{
    std::vector<Damage> damages;
    const size_t root = layout.tables.front();
    // A resource table is a 16-byte header, with the count of named entries at 12 and of numbered
    // ones at 14, followed by its entries of 8 bytes.
    damages.push_back(changed("the root lists 65535 entries", module, [&](auto& b) { put16(b, root + 14, 0xFFFF); }));
    // An entry's second half is an offset from the root; its top bit says that a table, not data,
    // lies there. So 0x80000000 is a table at offset 0, the root itself, and a reader that follows
    // tables without a depth limit would never end.
    damages.push_back(changed("the first type's table is the root again", module,
                              [&](auto& b) { put32(b, layout.entries.front() + 4, 0x80000000u); }));
    damages.push_back(changed("a subdirectory far outside", module,
                              [&](auto& b) { put32(b, layout.entries.front() + 4, 0xFFFFFFF0u); }));
    for (const abuse::ResourceData& r : layout.resources) {
        if (&r != &layout.resources.front() && &r != &layout.resources.back())
            continue;
        damages.push_back(
            changed(r.name + "'s data outside the image", module, [&](auto& b) { put32(b, r.entry, 0x7FFFFFF0u); }));
        damages.push_back(
            changed(r.name + "'s size 4 GB", module, [&](auto& b) { put32(b, r.entry + 4, 0xFFFFFFFFu); }));
        // The whole file's length is a believable size, yet counted from the data's start, past
        // the headers, it passes the end.
        damages.push_back(changed(r.name + "'s data running past the end", module,
                                  [&](auto& b) { put32(b, r.entry + 4, uint32_t(b.size())); }));
    }
    // Random bytes anywhere in the tables and their entries.
    std::vector<size_t> places;
    for (size_t table : layout.tables)
        for (size_t i = 0; i < 16; ++i)
            places.push_back(table + i);
    for (size_t entry : layout.entries)
        for (size_t i = 0; i < 8; ++i)
            places.push_back(entry + i);
    // The fixed seed repeats the same places and values in every run. A drawn value may equal the
    // byte already there.
    std::mt19937 random(1500);
    for (int i = 0; i < 24; ++i) {
        const size_t at = places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(random)];
        const uint8_t value = static_cast<uint8_t>(random());
        damages.push_back(changed("directory byte " + std::to_string(at) + " = " + std::to_string(value), module,
                                  [&](auto& b) { b[at] = value; }));
    }
    return damages;
}

// Each damage goes to one resource of the type, in turn.
std::vector<Damage> contentDamage(const std::vector<uint8_t>& module, const abuse::PeLayout& layout,
                                  const std::string& type,
                                  const std::vector<std::pair<std::string, std::function<void(uint8_t*, size_t)>>>& how)
{
    std::vector<const abuse::ResourceData*> ofType;
    for (const abuse::ResourceData& r : layout.resources)
        if (r.type == type)
            ofType.push_back(&r);
    std::vector<Damage> damages;
    // Without this, i % 0 below would be undefined. The empty list then fails the test's own check
    // that there is something to run.
    if (ofType.empty())
        return damages;
    for (size_t i = 0; i < how.size(); ++i) {
        // With 3 resources of the type, damages 0, 3 and 6 go to the first, 1 and 4 to the second.
        // If there are more resources than damages, the later ones stay as they are.
        const abuse::ResourceData& r = *ofType[i % ofType.size()];
        damages.push_back(changed(r.name + ": " + how[i].first, module,
                                  [&](auto& b) { how[i].second(b.data() + r.offset, r.size); }));
    }
    return damages;
}

// Bounded by the resource, not the file, so a field missing from a short resource is skipped
// rather than written into its neighbour.
void at32(uint8_t* data, size_t size, size_t at, uint32_t value)
{
    if (at + 4 <= size)
        std::memcpy(data + at, &value, 4);
}

void at16(uint8_t* data, size_t size, size_t at, uint16_t value)
{
    if (at + 2 <= size)
        std::memcpy(data + at, &value, 2);
}

// Random bytes in the second half of a resource, past its headers.
std::function<void(uint8_t*, size_t)> scribble(uint32_t seed)
{
    return [seed](uint8_t* data, size_t size) {
        std::mt19937 random(seed);
        // For 100 bytes the places are 50 to 99; some may be drawn twice, so at most 64 bytes
        // change. The size must not be 0, or size - 1 wraps round.
        for (int i = 0; i < 64; ++i)
            data[std::uniform_int_distribution<size_t>(size / 2, size - 1)(random)] = static_cast<uint8_t>(random());
    };
}

std::vector<Damage> bitmapDamage(const std::vector<uint8_t>& module, const abuse::PeLayout& layout)
{
    // Captures by copy: the returned function outlives at and value.
    auto field32 = [](size_t at, uint32_t value) { return [=](uint8_t* d, size_t s) { at32(d, s, at, value); }; };
    auto field16 = [](size_t at, uint16_t value) { return [=](uint8_t* d, size_t s) { at16(d, s, at, value); }; };
    // Type 2 is the standard number for bitmaps. A bitmap resource has no file header, so the
    // offsets count from the info header: width at 4, height at 8, bits per pixel at 14. A
    // negative height means rows stored top down, and -2^31 has no positive counterpart in 32
    // bits; 300 colours are more than 8 bits can index.
    return contentDamage(module, layout, "2",
                         {
                             {"header size 0", field32(0, 0)},
                             {"header size 4 GB", field32(0, 0xFFFFFFFFu)},
                             {"width 0", field32(4, 0)},
                             {"width -640", field32(4, uint32_t(-640))},
                             {"width 2^31-1", field32(4, 0x7FFFFFFFu)},
                             {"height 0", field32(8, 0)},
                             {"height -2^31", field32(8, 0x80000000u)},
                             {"height 2^31-1", field32(8, 0x7FFFFFFFu)},
                             {"planes 0", field16(12, 0)},
                             {"0 bits per pixel", field16(14, 0)},
                             {"3 bits per pixel", field16(14, 3)},
                             {"64 bits per pixel", field16(14, 64)},
                             {"run-length compressed", field32(16, 1)},
                             {"bit fields", field32(16, 3)},
                             {"compression 99", field32(16, 99)},
                             {"image size 4 GB", field32(20, 0xFFFFFFFFu)},
                             {"4 G colours used", field32(32, 0xFFFFFFFFu)},
                             {"300 colours used", field32(32, 300)},
                             {"pixels scribbled", scribble(2)},
                         });
}

std::vector<Damage> waveDamage(const std::vector<uint8_t>& module, const abuse::PeLayout& layout)
{
    auto field32 = [](size_t at, uint32_t value) { return [=](uint8_t* d, size_t s) { at32(d, s, at, value); }; };
    auto field16 = [](size_t at, uint16_t value) { return [=](uint8_t* d, size_t s) { at16(d, s, at, value); }; };
    // The offsets fit the plain layout: a fmt chunk of 16 bytes at 12 and the data chunk straight
    // after it at 36, its size at 40. Other chunks between them would shift the later fields. The
    // flipped low bit turns the R of RIFF into an S.
    return contentDamage(module, layout, "WAV",
                         {
                             {"no RIFF", field32(0, 0x46464952u ^ 0x01)},
                             {"RIFF size 4 GB", field32(4, 0xFFFFFFFFu)},
                             {"no WAVE", field32(8, 0)},
                             {"fmt size 4 GB", field32(16, 0xFFFFFFFFu)},
                             {"fmt size 2", field32(16, 2)},
                             {"format 85", field16(20, 85)},
                             {"no channels", field16(22, 0)},
                             {"65535 channels", field16(22, 0xFFFF)},
                             {"rate 0", field32(24, 0)},
                             {"block align 0", field16(32, 0)},
                             {"7 bits a sample", field16(34, 7)},
                             {"data size 4 GB", field32(40, 0xFFFFFFFFu)},
                             {"samples scribbled", scribble(3)},
                         });
}

std::vector<Damage> midiDamage(const std::vector<uint8_t>& module, const abuse::PeLayout& layout)
{
    auto field32 = [](size_t at, uint32_t value) { return [=](uint8_t* d, size_t s) { at32(d, s, at, value); }; };
    auto field16 = [](size_t at, uint16_t value) { return [=](uint8_t* d, size_t s) { at16(d, s, at, value); }; };
    // MIDI numbers are big-endian, so 0x0200 written low byte first lands as the bytes 00 02,
    // format 2. The header chunk takes 14 bytes, so the first track's length is at 18 and its
    // events begin at 22: a zero delta time, then a data byte where a status byte is due.
    return contentDamage(module, layout, "MIDI",
                         {
                             {"no MThd", field32(0, 0)},
                             {"header length 4 GB", field32(4, 0xFFFFFFFFu)},
                             {"format 2", field16(8, 0x0200)},
                             {"no tracks", field16(10, 0)},
                             {"65535 tracks", field16(10, 0xFFFF)},
                             {"division 0", field16(12, 0)},
                             {"first track 4 GB long", field32(18, 0xFFFFFFFFu)},
                             {"first event a running status with none before", field32(22, 0x00000000u)},
                             {"events scribbled", scribble(4)},
                             {"events scribbled again", scribble(5)},
                         });
}

struct Family {
    const char* name;
    std::vector<Damage> (*make)(const std::vector<uint8_t>&, const abuse::PeLayout&);
};

std::vector<Damage> notAFile(const std::vector<uint8_t>&, const abuse::PeLayout&)
{
    return {
        {"a folder", {}, Damage::Folder}, {"a pipe", {}, Damage::Pipe}, {"a dangling link", {}, Damage::DanglingLink}};
}

const Family families[] = {
    {"Truncated", truncations}, {"Directory", directoryDamage}, {"Bitmaps", bitmapDamage},
    {"Waves", waveDamage},      {"Tunes", midiDamage},          {"NotAFile", notAFile},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Family's namespace;
// without it a failing test would show the struct's raw bytes.
void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

// A folder with the headless program and both modules, one of them damaged.
class Stage {
  public:
    explicit Stage(const std::string& module)
    {
        // mkdtemp overwrites the X's in place, so it needs a writable string. Beside the build's
        // files, the folder is likely on the same file system, as hard links need.
        std::string pattern = (buildFolder / "abuse-module-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        for (const char* file : {"woolblast_headless", "Woolblast.html"})
            place(buildFolder / file, folder_ / file);
        // The place of the module under test stays empty until damage(), so that must come before
        // run(), and no write there can reach the build's own module through a hard link.
        for (const char* other : {"Diradedi.dll", "Radido.dll"})
            if (module != other)
                place(buildFolder / other, folder_ / other);
        modulePath_ = folder_ / module;
    }
    ~Stage() { fs::remove_all(folder_); }

    void damage(const Damage& damage)
    {
        std::error_code ignored;
        // The last variant may have left a folder, pipe or link here. The tmp folder starts afresh
        // too, so leftovers are not blamed on the next variant.
        fs::remove_all(modulePath_, ignored);
        fs::remove_all(folder_ / "tmp", ignored);
        fs::create_directory(folder_ / "tmp");
        switch (damage.kind) {
        case Damage::Bytes: {
            std::ofstream out(modulePath_, std::ios::binary);
            out.write(reinterpret_cast<const char*>(damage.bytes.data()), std::streamsize(damage.bytes.size()));
            break;
        }
        case Damage::Folder:
            fs::create_directory(modulePath_);
            break;
        // Opening a pipe to read waits for a writer, and none ever comes, so a program that opens
        // it blindly runs into the time limit.
        case Damage::Pipe:
            mkfifo(modulePath_.c_str(), 0600);
            break;
        case Damage::DanglingLink:
            fs::create_symlink(folder_ / "gone.dll", modulePath_);
            break;
        }
    }

    // Keeps the caller's sanitizer options and appends the exit code; an unset variable counts as
    // empty, as a std::string cannot be made from null. A status of 66 or 67 then fails the test.
    abuse::ChildResult run()
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const char* ubsan = std::getenv("UBSAN_OPTIONS");
        // Sanitizer reports get exit codes of their own, apart from the
        // program's 1 after a fatal message.
        return abuse::runChild((folder_ / "woolblast_headless").string(), {"session"}, folder_.string(),
                               {"TMPDIR=" + (folder_ / "tmp").string(),
                                std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":exitcode=66",
                                std::string("UBSAN_OPTIONS=") + (ubsan ? ubsan : "") + ":exitcode=67"},
                               120);
    }

  private:
    // A hard link where the file system allows one, else a copy.
    static void place(const fs::path& from, const fs::path& to)
    {
        std::error_code linkFailed;
        fs::create_hard_link(from, to, linkFailed);
        if (linkFailed)
            fs::copy_file(from, to);
    }

    fs::path folder_;
    fs::path modulePath_;
};

// Only lines ended by a newline count: "a\nb" gives just a. Empty lines are kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

using Param = std::tuple<std::string, Family>;

class DamagedModuleTest : public testing::TestWithParam<Param> {};

// Runs each variant of one family in one module. An ASSERT ends the family at once, an EXPECT lets
// the remaining variants run.
TEST_P(DamagedModuleTest, EndsWithItsMessageOrPlays)
{
    const auto& [module, family] = GetParam();
    const std::vector<uint8_t> original = readBytes(buildFolder / module);
    const abuse::PeLayout layout = abuse::readPeLayout(original);
    ASSERT_FALSE(layout.resources.empty()) << module << " has no resources to damage";
    const std::vector<Damage> damages = family.make(original, layout);
    ASSERT_FALSE(damages.empty());
    const std::string moduleMessage = "box Woolblast Error: Could not load " + module;
    const std::set<std::string> allowed = {
        moduleMessage, "box Woolblast Error: Error loading graphics pool. System resources may be low"};
    Stage stage(module);
    int fatal = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(module + ", " + damage.name);
        stage.damage(damage);
        const abuse::ChildResult result = stage.run();
        // Checked before the signal, since a child that ran out of time was ended by SIGKILL and
        // would otherwise read as a crash.
        ASSERT_FALSE(result.timedOut) << "hangs";
        ASSERT_EQ(result.signal, 0) << "killed by signal " << result.signal << "\n" << result.err;
        EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
        // UBSan by default reports and runs on, so the exit status alone would not show it.
        EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
        const std::vector<std::string> lines = linesOf(result.out);
        std::vector<std::string> boxes;
        for (const std::string& line : lines) {
            if (line.rfind("box ", 0) == 0)
                boxes.push_back(line);
            EXPECT_EQ(line.rfind("temporary file left", 0), std::string::npos) << line;
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "settings cut"), 0);
        if (result.exitStatus == 1) {
            ++fatal;
            ASSERT_EQ(boxes.size(), 1u) << result.out;
            EXPECT_TRUE(allowed.count(boxes[0])) << boxes[0];
            // Diradedi.dll is read at start: a start that fails writes nothing.
            if (std::count(lines.begin(), lines.end(), "frames 0")) {
                EXPECT_EQ(std::count(lines.begin(), lines.end(), "settings untouched"), 1) << result.out;
            }
        } else {
            EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "finished"), 1) << "does not play on:\n" << result.out;
        }
    }
    std::printf("%s, %s: %zu variants, %d ended with a message, %zu played\n", module.c_str(), family.name,
                damages.size(), fatal, damages.size() - size_t(fatal));
}

INSTANTIATE_TEST_SUITE_P(BothModules, DamagedModuleTest,
                         testing::Combine(testing::Values("Diradedi.dll", "Radido.dll"), testing::ValuesIn(families)),
                         [](const testing::TestParamInfo<Param>& info) {
                             // Dropping the last 4 characters, .dll, removes the dot that a test
                             // name may not hold: the first is DiradediTruncated.
                             return std::get<0>(info.param).substr(0, std::get<0>(info.param).size() - 4) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
