/*
 * Checks the credits pages in two ways: their words, straight from the creditsPages table, and
 * their width as drawn. The table tests compare fixed lines slot by slot, expect null pointers on
 * blank pages and search the legal pages for the licence's terms. The width test needs live fonts
 * and a back buffer, so it opens the about screen in a ScreenRun and measures from inside the
 * frame callback.
 */
#include "screen_run.h"

#include "screens/about.h"
#include "screens/credits_pages.h"
#include "screens/intro.h"
#include "state/globals.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using screens_test::ScreenRun;

namespace {

// The lines whose words and places are fixed; slot 0 is the heading.
struct FixedLine {
    int page;
    int slot;
    const char* text;
};

const FixedLine fixedLines[] = {
    {0, 0, "Woolblast"},
    {1, 0, "Programming"},
    {2, 0, "Concept and Design"},
    {3, 0, "Prerelease Testing"},
    {5, 2, "Dedicated to"},
    {5, 4, "without whom there"},
    {5, 5, "would be"},
    {5, 6, "no Woolblast"},
    {6, 1, "no irritation"},
    {6, 2, "no aggravation"},
    {6, 3, "no pain"},
    {6, 4, "no suffering"},
    {6, 5, "no nausea"},
    {6, 6, "no war"},
    {6, 7, "no strife"},
    {6, 8, "no agony"},
    {7, 2, "no people"},
    {7, 3, "cringing at the"},
    {7, 4, "slightest conversational"},
    {7, 5, "reference to sheep..."},
    {7, 8, "...vengence is mine..."},
    {15, 3, "And now for something"},
    {15, 4, "completely different..."},
    {16, 0, "Strawberry-Rhubarb Pie"},
    {16, 2, "pastry for 9-inch two-crust pie"},
    {17, 1, "Preheat oven to 425 degrees. Prepare pastry."},
    {20, 0, "Quenlar Technologies LTD"},
};

TEST(CreditsPages, FixedLinesStandInTheirSlotsAndBlankPagesAreBlank)
{
    for (const FixedLine& line : fixedLines) {
        const CreditsPage& page = creditsPages[line.page];
        // Slots count from 1 in the body, so slot 2 is body[1].
        const char* text = line.slot == 0 ? page.heading : page.body[line.slot - 1];
        EXPECT_STREQ(text, line.text) << "page " << line.page << " slot " << line.slot;
    }
    // Blank means null pointers here; an empty string would fail.
    for (int blank : {4, 8, 14, 19, 21}) {
        EXPECT_EQ(creditsPages[blank].heading, nullptr) << blank;
        for (const char* body : creditsPages[blank].body)
            EXPECT_EQ(body, nullptr) << blank;
    }
}

// The legal pages, 9 to 13, read as one text, in lower case.
std::string legalText()
{
    std::string text;
    for (int page = 9; page <= 13; ++page) {
        for (const char* line : creditsPages[page].body) {
            // A null slot reads as an empty string. The cast to unsigned char matters because
            // tolower is undefined for negative values.
            for (const char* c = line ? line : ""; *c; ++c)
                text += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            // The space lets a term be found across a line break: "free of" followed by "charge"
            // still matches.
            text += ' ';
        }
    }
    return text;
}

TEST(CreditsPages, LegalPagesGrantAndDisclaimWhatTheMitLicenceDoes)
{
    const std::string text = legalText();
    for (const char* term :
         {"copyright", "mit licence", "free of charge", "use, copy, modify,", "merge, publish, distribute,",
          "sublicense", "sell copies", "this permission notice", "\"as is\"", "without warranty", "merchantability",
          "fitness for a particular purpose", "noninfringement", "liable", "license"})
        EXPECT_NE(text.find(term), std::string::npos) << term;
}

struct Overflow {
    int page;
    std::string text;
    long width;
};

// Every line measured with the fonts the about screen made, on the back buffer
// it draws into: a line wider than the screen loses both of its ends.
std::vector<Overflow> linesWiderThanTheScreen()
{
    std::vector<Overflow> overflows;
    HDC dc;
    // Without a device context there is nothing to measure or release, so the failure is recorded
    // and the list stays empty.
    if (backBuffer->GetDC(&dc) != DD_OK) {
        ADD_FAILURE() << "no device context";
        return overflows;
    }
    auto measure = [&](int page, const char* text, HFONT font) {
        if (!text)
            return;
        // GetTextExtentPoint32A measures with the font currently selected, so this must come
        // first.
        SelectObject(dc, font);
        // Starting from zero makes a failed call fail the width check too.
        SIZE extent = {0, 0};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent));
        EXPECT_GT(extent.cx, 0) << text;
        // A line of exactly 640 pixels fits; 641 is reported.
        if (extent.cx > 640)
            overflows.push_back({page, text, extent.cx});
    };
    for (int page = 0; page < creditsPageCount; ++page) {
        for (const char* line : creditsPages[page].body)
            measure(page, line, bodyFont);
        measure(page, creditsPages[page].heading, screenFont);
    }
    // A DirectDraw surface stays locked while its device context is out, so the program could not
    // go on drawing without this.
    backBuffer->ReleaseDC(dc);
    return overflows;
}

TEST(CreditsPages, EveryLineFitsTheScreenInItsFont)
{
    ScreenRun run;
    std::vector<Overflow> overflows;
    bool measured = false;
    run.everyFrame([&](int frame) {
        if (frame == 1)
            headless::pressKey(VK_F9);
        // Measures once, while the program is still running; the callback then returns false and
        // ends the run.
        if (aboutState == 13 && !measured) {
            overflows = linesWiderThanTheScreen();
            measured = true;
        }
        return !measured;
    });
    run.run();
    // Without this, a run that never reached state 13 would pass with an empty list.
    ASSERT_TRUE(measured);
    for (const Overflow& overflow : overflows)
        ADD_FAILURE() << "page " << overflow.page << ": \"" << overflow.text << "\" is " << overflow.width
                      << " pixels wide";
}

} // namespace
