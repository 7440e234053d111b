// The message box, which needs no window, and help documents opened beside
// the program.
#include "user_fixture.h"

#include "faults.h"

#include <fstream>

namespace {

class MessageBoxAndHelp : public UserTest {};

TEST_F(MessageBoxAndHelp, MessageBoxWorksWithNoWindowLeft)
{
    EXPECT_EQ(MessageBoxA(nullptr, "Error creating window. System resources may be low", "Woolblast Error",
                          MB_ICONEXCLAMATION),
              IDOK);
    const auto boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Woolblast Error");
    EXPECT_EQ(boxes[0].text, "Error creating window. System resources may be low");
    wb::injectFault("MessageBoxA");
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), 0);
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
}

TEST_F(MessageBoxAndHelp, HelpOpensTheDocumentBesideTheProgram)
{
    // The tests run beside the program, where the build puts the help document.
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    folder.erase(folder.rfind('/'));
    const std::string document = folder + "/HelpFixture.html";
    std::ofstream(document) << "<html></html>";

    HWND window = makeWindow();
    EXPECT_TRUE(WinHelpA(window, "HelpFixture.hlp", HELP_FINDER, 0));
    EXPECT_TRUE(WinHelpA(window, "HelpFixture.hlp", HELP_HELPONHELP, 0));
    EXPECT_FALSE(WinHelpA(window, "Missing.hlp", HELP_FINDER, 0)); // quietly
    EXPECT_TRUE(WinHelpA(window, "HelpFixture.hlp", HELP_QUIT, 0));
    const auto opened = headless::openedDocuments();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "file://" + document);
    EXPECT_EQ(opened[1], "file://" + document + "#using-help");
    EXPECT_EQ(headless::documentsClosed(), 1);
    std::remove(document.c_str());
}

} // namespace
