// The screens' tunes: the temporary file, the device the screens open and
// close, and the two ways a notice outlives the screen it was meant for.
#include "media/music.h"
#include "state/globals.h"

#include "headless.h"
#include "headless_audio.h"
#include "sound/midi_image.h"
#include "sound/sound_fixture.h"

#include "faults.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector and no error, so a missing file looks like an
// empty one.
std::vector<uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives a copy of the tune's bytes as the module holds them, to compare with what reached the file
// or the device. An unknown name gives an empty vector, so a test that compares two results should
// also know that the expected one is not empty.
std::vector<uint8_t> midiResource(HMODULE module, const char* name)
{
    HRSRC resource = FindResourceA(module, name, "MIDI");
    if (!resource)
        return {};
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return std::vector<uint8_t>(data, data + SizeofResource(module, resource));
}

// Each test gets a temporary folder of its own and the modules of both screens. `resourceModule`
// chooses which of the two loadScreenMusic reads its tune from, so a test changes screens by
// releasing the music, switching that variable and loading again.
class MusicTest : public soundtest::SoundTest {
  protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // The value is copied at once, because the setenv below may change the storage that getenv
        // points into.
        const char* previous = std::getenv("TMPDIR");
        savedTmp = previous ? previous : "";
        // A space in the folder, as in many Windows user names.
        temp = fs::temp_directory_path() / ("woolblast music " + std::to_string(getpid()));
        // The name holds only the process id, so a folder left by an earlier run may have the same
        // one. Removing it first lets the tests count files from zero.
        fs::remove_all(temp);
        fs::create_directories(temp);
        // This has to come after temp_directory_path(), which reads TMPDIR itself; the test's
        // folder is made inside the one in use before.
        setenv("TMPDIR", temp.c_str(), 1);
        // Plays send their notices to the main window, so it has to be the fixture's window for
        // the tests to see them.
        mainWindow = window;
        game = LoadLibraryA("Radido.dll");
        about = LoadLibraryA("Diradedi.dll");
        ASSERT_NE(game, nullptr);
        ASSERT_NE(about, nullptr);
        resourceModule = game;
    }

    void TearDown() override
    {
        // The release comes first, while the folder and the modules are still there, as it closes
        // the device and deletes the tune's file. The folder itself goes last.
        releaseScreenMusic();
        FreeLibrary(game);
        FreeLibrary(about);
        resourceModule = nullptr;
        mainWindow = nullptr;
        soundtest::forwardNoticesToMusic(false);
        SoundTest::TearDown();
        if (savedTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", savedTmp.c_str(), 1);
        fs::remove_all(temp);
    }

    // Lists whatever lies directly in the folder, including files and folders the tests put there
    // themselves.
    std::vector<std::string> tempFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string savedTmp;
    fs::path temp;
    HMODULE game = nullptr;
    HMODULE about = nullptr;
};

TEST_F(MusicTest, ExtractWritesTheTuneToANewOwnerOnlyFile)
{
    char* path = extractMusic(game, "TURKEY");
    ASSERT_NE(path, nullptr);
    fs::path file(path);
    EXPECT_EQ(file.parent_path(), temp);
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex("~is[0-9A-F]{4}\\.TMP"))) << file.filename();
    std::vector<uint8_t> expected = midiResource(game, "TURKEY");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(fileBytes(file), expected);
    struct stat info;
    ASSERT_EQ(stat(path, &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing
    // to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second tune while the first file lives gets a name of its own.
    char* second = extractMusic(game, "TURKEY");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(std::string(second), std::string(path));
    fs::remove(second);
    fs::remove(path);
    // The path string belongs to the caller, who frees it with free(). That does not touch the
    // file, which has to be removed separately.
    std::free(second);
    std::free(path);
}

// Links named ~is0001.TMP to ~is0008.TMP all point at victim.txt. If extractMusic opened a name
// that already exists, the tune's bytes would land in that file. It has to create a new one, and
// the four bytes in victim.txt must stay as they were.
TEST_F(MusicTest, APlantedLinkIsNeverWrittenThrough)
{
    fs::path victim = temp / "victim.txt";
    soundtest::writeFile(victim.string(), {'k', 'e', 'e', 'p'});
    // Every name the first tries could take: whichever it picks, none is followed.
    for (int unique = 1; unique <= 8; ++unique) {
        char name[16];
        std::snprintf(name, sizeof name, "~is%04X.TMP", unique);
        fs::create_symlink(victim, temp / name);
    }
    char* path = extractMusic(game, "TURKEY");
    ASSERT_NE(path, nullptr);
    // is_symlink looks at the name itself without following it, so a link to a good file would
    // still be caught.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(fileBytes(path), midiResource(game, "TURKEY"));
    EXPECT_EQ(fileBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    fs::remove(path);
    std::free(path);
}

TEST_F(MusicTest, AMissingTuneGivesAnEmptyFileThatCannotBeOpened)
{
    loadScreenMusic("NOSUCHTUNE");
    ASSERT_NE(musicFile, nullptr);
    EXPECT_EQ(fs::file_size(musicFile), 0u);
    EXPECT_TRUE(headless::tuneBytes().empty()) << "an empty file opens nothing";
    // The state machine goes on as if it played.
    musicState = OnWaiting;
    // The state moves from OnWaiting to OnPlaying although no device was opened: the transition
    // does not depend on whether the play succeeds. Only tunePlaying() shows the silence.
    startScreenMusic();
    EXPECT_EQ(musicState, OnPlaying);
    EXPECT_FALSE(headless::tunePlaying());
}

// `arrange` prepares the trouble under the test's folder and returns the value TMPDIR is to take.
// It may also inject a fault, as the full disk does.
struct SilentCase {
    const char* name;
    std::function<std::string(const fs::path& temp)> arrange; // gives TMPDIR
    const char* said;                                         // within the one line
};

// Where the tune cannot be written out, the game plays on without it and
// says why, once; a folder whose name could change the sequencer's command
// is not used at all.
TEST_F(MusicTest, WithoutItsFileTheMusicSaysWhyOnce)
{
    const SilentCase cases[] = {
        {"no such folder", [](const fs::path& t) { return (t / "gone").string(); },
         "gone/: No such file or directory"},
        {"a folder where nothing may be made", [](const fs::path&) { return std::string("/sys"); },
         "folder /sys/: Permission denied"},
        {"the disk full",
         [](const fs::path& t) {
             wb::injectFault("WriteFile");
             return t.string();
         },
         ".TMP: No space left on device"},
        {"a folder name too long for the file in it",
         [](const fs::path& t) {
             // Makes a path of exactly 250 characters. With a folder of 40, 250 - 40 - 1 gives 209
             // letters, and the slash between them makes up the total. The folder can be created,
             // but a slash and an eleven-character file name bring it to 262, which is refused.
             const fs::path deep = t / std::string(250 - t.string().size() - 1, 'd');
             fs::create_directories(deep);
             return deep.string();
         },
         "d/: File name too long"},
        {"a folder name longer than any file name",
         [](const fs::path& t) { return (t / std::string(300, 'd')).string(); },
         "the temporary folder's name is longer than a file name may be"},
        {"a quote in the folder's name",
         [](const fs::path& t) {
             // The quote in the name would end the quoted path of an open command early, and the
             // sequencer would read the rest as keywords, with another alias.
             const fs::path quoted = t / "a\" type sequencer alias other \"";
             fs::create_directories(quoted);
             return quoted.string();
         },
         "a \" in the name of the temporary folder "},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This flag is what keeps the message to one line, so it is reset for each case to speak
        // again.
        musicTroubleTold = false;
        headless::clearAudioLogs();
        setenv("TMPDIR", c.arrange(temp).c_str(), 1);
        ::testing::internal::CaptureStderr();
        loadScreenMusic("TURKEY");
        // The second load fails for the same reason, with another module and tune. It must add no
        // line, which the count of newlines below checks.
        resourceModule = about;
        loadScreenMusic("THEME");
        resourceModule = game;
        const std::string said = ::testing::internal::GetCapturedStderr();
        // An injected fault has to last through both loads, so it is cleared only after them.
        wb::clearFaults();
        EXPECT_EQ(musicFile, nullptr);
        // Other commands may appear in the log; only one that begins with "open" would mean the
        // sequencer was handed a file.
        for (const headless::MciCommand& command : headless::mciCommands())
            EXPECT_NE(command.text.rfind("open", 0), 0u) << "nothing to open: " << command.text;
        EXPECT_EQ(said.rfind("woolblast: music is off (", 0), 0u) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;
        releaseScreenMusic();
    }
    setenv("TMPDIR", temp.c_str(), 1);
    // The folders made by the cases are still here, so the folder is not expected to be empty.
    // Only names starting with "~is" count, such as the file the full disk kept from being
    // written.
    for (const std::string& name : tempFiles())
        EXPECT_NE(name.rfind("~is", 0), 0u) << name << " left behind";
}

TEST_F(MusicTest, EachScreenChangeLeavesAtMostOneFileAndTheLastReleaseNone)
{
    loadScreenMusic("TURKEY");
    ASSERT_NE(musicFile, nullptr);
    EXPECT_EQ(headless::tuneBytes(), midiResource(game, "TURKEY"));
    EXPECT_EQ(tempFiles().size(), 1u);

    releaseScreenMusic();
    EXPECT_EQ(musicFile, nullptr);
    EXPECT_TRUE(tempFiles().empty());
    resourceModule = about;
    loadScreenMusic("THEME");
    EXPECT_EQ(headless::tuneBytes(), midiResource(about, "THEME"));
    EXPECT_EQ(tempFiles().size(), 1u);
    releaseScreenMusic();
    // A second release in a row finds no file and no device, and must do nothing.
    releaseScreenMusic();
    EXPECT_TRUE(tempFiles().empty());
    EXPECT_TRUE(headless::tuneBytes().empty());
}

TEST_F(MusicTest, OnPlayingTheTuneLoopsThroughItsNotices)
{
    soundtest::forwardNoticesToMusic(true);
    loadScreenMusic("TURKEY");
    musicState = OnWaiting;
    startScreenMusic();
    // Each round follows the whole loop: the end of the tune queues a notice, pump() delivers it,
    // the fixture passes it to onMusicNotify, and the state OnPlaying answers with a play from the
    // start.
    for (int loop = 0; loop < 3; ++loop) {
        headless::clearAudioLogs();
        headless::finishTune();
        soundtest::pump();
        EXPECT_EQ(headless::musicLog(), std::vector<std::string>{"play from start"});
    }
    // Paused, a late notice does nothing.
    musicAppActivated(false);
    // Drops the "stop" that pausing logged. The pump then delivers the notice of the stopped play,
    // and the direct call after it is one more late notice; neither may start the tune while the
    // state is OnPaused.
    headless::clearAudioLogs();
    soundtest::pump();
    onMusicNotify();
    EXPECT_TRUE(headless::musicLog().empty());
    musicAppActivated(true);
    // Coming back resumes the tune where it paused; it does not start over.
    EXPECT_EQ(headless::musicLog(), std::vector<std::string>{"play resume"});
}

// The about screen is left by a start while its tune plays: the game screen
// closes the old device and opens its own within one frame, and the
// interrupted play's notice then starts the game's tune from its beginning.
TEST_F(MusicTest, AboutLeftByAStartWhileItsTunePlays)
{
    soundtest::forwardNoticesToMusic(true);
    resourceModule = about;
    loadScreenMusic("THEME");
    musicState = OnWaiting;
    startScreenMusic();
    ASSERT_TRUE(headless::tunePlaying());

    // Closing the device aborts the play, but its notice stays in the queue until the pump below,
    // when the game's device is already open. The order release, load, pump is what this test is
    // about.
    releaseScreenMusic();
    resourceModule = game;
    loadScreenMusic("TURKEY");
    headless::clearAudioLogs();
    soundtest::pump();

    ASSERT_EQ(soundtest::notices().size(), 1u);
    // onMusicNotify takes no outcome, so an aborted play restarts the tune just as a finished one
    // does, as long as the state is OnPlaying.
    EXPECT_EQ(soundtest::notices()[0].outcome, MCI_NOTIFY_ABORTED);
    EXPECT_EQ(musicState, OnPlaying);
    EXPECT_EQ(headless::musicLog(), std::vector<std::string>{"play from start"});
    EXPECT_EQ(headless::tuneBytes(), midiResource(game, "TURKEY"));
    EXPECT_TRUE(headless::tunePlaying());
}

// The about screen is opened while the game's tune plays: the device closes
// at once, the notice finds none, and as the state stays OnPlaying the about
// screen's music point starts nothing.
TEST_F(MusicTest, AboutOpenedWhileTheGameTunePlays)
{
    soundtest::forwardNoticesToMusic(true);
    loadScreenMusic("TURKEY");
    musicState = OnWaiting;
    startScreenMusic();
    ASSERT_TRUE(headless::tunePlaying());

    // Here the queue is pumped before the next tune is loaded, so the restart that the notice asks
    // for meets no open device.
    releaseScreenMusic();
    soundtest::pump();
    ASSERT_EQ(soundtest::notices().size(), 1u);
    EXPECT_EQ(musicState, OnPlaying);
    EXPECT_FALSE(headless::tunePlaying());

    resourceModule = about;
    loadScreenMusic("THEME");
    headless::clearAudioLogs();
    // From OnPlaying, startScreenMusic sends no command and keeps the state, so the tune just
    // loaded stays silent.
    startScreenMusic();
    soundtest::pump();
    EXPECT_EQ(musicState, OnPlaying);
    EXPECT_TRUE(headless::musicLog().empty());
    EXPECT_FALSE(headless::tunePlaying());
}

} // namespace
