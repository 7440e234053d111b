// The help document the Help menu opens: beside the game, well-formed, its
// links pointing at parts that exist, and covering what a player looks up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "assets/sounds_readers.h"

namespace {

// The markup comes back as raw bytes, so the searches in both tests see tags, entities and line
// breaks exactly as written.
std::string helpText()
{
    std::vector<uint8_t> bytes = sounds_check::readBytes("Woolblast.html");
    return std::string(bytes.begin(), bytes.end());
}

TEST(HelpDocument, IsWellFormedAndEveryLinkFindsItsPart)
{
    std::string text = helpText();
    // ASSERT ends the test here, because the link loop below would pass on a text that holds no
    // links.
    ASSERT_FALSE(text.empty()) << "Woolblast.html is not beside the game";
    // Written as well-formed markup, so a strict parser finds every unclosed
    // or misnested tag.
    EXPECT_EQ(std::system("xmllint --noout Woolblast.html"), 0) << "xmllint (libxml2-utils) rejects it or is missing";

    // Filled completely before the first link is checked, since a link may stand ahead of the part
    // it names.
    std::map<std::string, int> ids;
    // Only non-empty values in double quotes match; a part written id='x' would not be counted,
    // and links to it would be reported as missing.
    const std::regex idPattern("id=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), idPattern); it != std::sregex_iterator(); ++it) {
        ++ids[(*it)[1]];
    }
    for (const auto& [id, count] : ids)
        EXPECT_EQ(count, 1) << "id " << id << " appears " << count << " times";
    EXPECT_EQ(ids.count("using-help"), 1u) << "Windows Help opens the document at #using-help";

    // The # directly after the quote limits this to links within the document; others are not
    // looked at.
    const std::regex linkPattern("href=\"#([^\"]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), linkPattern); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(ids.count((*it)[1]), 1u) << "a link points at the missing part #" << (*it)[1];
    }
}

TEST(HelpDocument, CoversTheWeaponsOptionsAndKeys)
{
    std::string text = helpText();
    const std::pair<const char*, const char*> weapons[] = {
        {"Sniper Rifle", "0.5 s"}, {"Shotgun", "0.75 s"}, {"Railgun", "1.25 s"}, {"Rocket Launcher", "1.25 s"}};
    for (const auto& [weapon, cooldown] : weapons) {
        // Name and cooldown must be adjacent cells without attributes or spaces between the tags,
        // as in Shotgun</td><td>0.75 s</td>.
        EXPECT_NE(text.find(std::string(weapon) + "</td><td>" + cooldown + "</td>"), std::string::npos)
            << weapon << " with its cooldown of " << cooldown;
    }
    for (const char* option : {"Sound Effects", "Annoying Music", "Super Size!", "Large", "Medium", "Small",
                               "Targeting Computer", "Low Gravity", "Rubber Sheep", "within 100 pixels"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    for (const char* key : {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "1", "2", "3", "4", "T", "Esc"}) {
        // The enclosing tags make the match exact: <kbd>F1</kbd> does not satisfy the search for
        // key 1.
        EXPECT_NE(text.find(std::string("<kbd>") + key + "</kbd>"), std::string::npos) << "key " << key;
    }
    // A line break between these two words in the markup would fail this check.
    EXPECT_NE(text.find("MIT licence"), std::string::npos);
    // Where the settings are: the player's own folder on each system.
    for (const char* folder : {"~/.config/woolblast/", "$XDG_CONFIG_HOME/woolblast/", "%APPDATA%\\woolblast\\"})
        EXPECT_NE(text.find(folder), std::string::npos) << folder;
}

} // namespace
