// The message box, which needs no window, and help documents opened from the
// game's data folders.
#include "user_fixture.h"

#include "faults.h"
#include "headless.h"
#include "program/data_folders.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

// Nothing is added to UserTest, whose SetUp registers a class but makes no window: the state the
// first test needs.
class MessageBoxAndHelp : public UserTest {};

// The message reaches standard error first, also when the box fails.
TEST_F(MessageBoxAndHelp, MessageBoxWorksWithNoWindowLeft)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Error creating window. System resources may be low", "Woolblast Error",
                          MB_ICONEXCLAMATION),
              IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Woolblast Error: Error creating window. System resources may be low\n");
    const auto boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Woolblast Error");
    EXPECT_EQ(boxes[0].text, "Error creating window. System resources may be low");
    wb::injectFault("MessageBoxA");
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Could not load Radido.dll", "Woolblast Error", MB_OK), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Woolblast Error: Could not load Radido.dll\n");
    // Still the one from before: the failed call wrote its line but showed no box.
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
}

TEST_F(MessageBoxAndHelp, HelpOpensTheDocumentBesideTheProgram)
{
    // The tests run beside the program, where the build puts the help document.
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // The length leaves out the terminator. Cutting at the last slash turns /a/b/tests into /a/b,
    // so the slash is put back when a file name is added.
    std::string folder(path, length);
    folder.erase(folder.rfind('/'));
    const std::string document = folder + "/HelpFixture.html";
    // The temporary stream closes at the end of the statement, so the document is written before
    // help looks for it.
    std::ofstream(document) << "<html></html>";

    HWND window = makeWindow();
    EXPECT_TRUE(WinHelpA(window, "HelpFixture.hlp", HELP_FINDER, 0));
    EXPECT_TRUE(WinHelpA(window, "HelpFixture.hlp", HELP_HELPONHELP, 0));
    EXPECT_FALSE(WinHelpA(window, "Missing.hlp", HELP_FINDER, 0)); // quietly
    EXPECT_TRUE(WinHelpA(window, "HelpFixture.hlp", HELP_QUIT, 0));
    const auto opened = headless::openedDocuments();
    // Four calls, two documents: Missing.hlp has none, and HELP_QUIT closes instead of opening.
    // The size is asserted because the indexing below relies on it.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "file://" + document);
    EXPECT_EQ(opened[1], "file://" + document + "#using-help");
    EXPECT_EQ(headless::documentsClosed(), 1);
    std::remove(document.c_str());
}

TEST_F(MessageBoxAndHelp, HelpIsLookedForInTheDataFolderFirstAndNeverHere)
{
    char pattern[] = "/tmp/woolblast-help-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
    const std::string scratch = mkdtemp(pattern);
    const std::string given = scratch + "/given", here = scratch + "/here";
    std::filesystem::create_directories(given);
    std::filesystem::create_directories(here);
    std::ofstream(given + "/Given.html") << "<html></html>";
    std::ofstream(here + "/Here.html") << "<html></html>";
    // The current folder belongs to the whole process, so it is saved first and put back at the
    // end, before the folder it points to is removed.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(here);

    HWND window = makeWindow();
    EXPECT_FALSE(WinHelpA(window, "Given.hlp", HELP_FINDER, 0)) << "before the folder is given";
    wb::setDataFolder(given.c_str());
    EXPECT_TRUE(WinHelpA(window, "Given.hlp", HELP_FINDER, 0));
    EXPECT_FALSE(WinHelpA(window, "Here.hlp", HELP_FINDER, 0)) << "a document in the current folder";
    // The folder given is kept outside the test, so it is taken back for the tests that follow.
    wb::setDataFolder(nullptr);
    const auto opened = headless::openedDocuments();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + given + "/Given.html");

    std::filesystem::current_path(started);
    std::filesystem::remove_all(scratch);
}

} // namespace
