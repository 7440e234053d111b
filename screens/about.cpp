/*
 * Runs the about screen as a state machine that advances by one step for each call of aboutFrame.
 * The wipe ends in the set-up, which loads fonts, pictures and sound; the pictures follow, and
 * then each credits page fades in, holds, fades out and leaves a gap before the next, round and
 * round. The handlers share phaseCounter, which is the wipe's distance, then a grey level, then a
 * count of frames left. Each handler that changes aboutState also sets the counters its successor
 * starts from.
 */
#include "screens/about.h"

#include "game/actor.h"
#include "media/music.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "media/sprite.h"
#include "screens/credits_pages.h"
#include "screens/frames.h"
#include "screens/intro.h"
#include "screens/screen_state.h"
#include "state/error_text.h"
#include "state/globals.h"
#include "state/scene.h"

#include <algorithm>

// Has two uses: during the picture phases it counts down the frames left for a picture, and from
// startPages on it is the index of the credits page.
uint16_t creditsPage;
HFONT bodyFont;

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF wipeGrey = RGB(100, 100, 100);
constexpr int wipePenWidth = 16;

// The lines are 62 pixels apart.
constexpr int bodyLineY[8] = {11, 73, 135, 197, 259, 321, 383, 445};
constexpr int headingLine = 8; // the heading follows the eight body lines
constexpr int smallPicturePage = 7;
constexpr int smallPictureRestY = 380;
constexpr int smallPictureGoneX = sceneWidth;

// The page on screen: eight body lines and the heading, centred.
const char* pageText[9];
int16_t pageX[9];
int16_t headingY;

// Pictures count from 1.
void setPictureFrame(int picture)
{
    setFrame(screenSprite1, frAboutPictures[picture - 1]);
}

void drawPicture()
{
    fillColor(backBuffer, black, nullptr);
    screenSprite1.draw();
}

void drawPage(COLORREF color)
{
    for (int line = 0; line < 8; ++line)
        drawText(pageText[line], color, pageX[line], bodyLineY[line], bodyFont);
    drawText(pageText[headingLine], color, pageX[headingLine], headingY, screenFont);
}

COLORREF grey(int32_t level)
{
    const BYTE g = static_cast<BYTE>(level & 0xFF);
    return RGB(g, g, g);
}

// The old pen goes back into the device context before the new one is deleted, because GDI does
// not delete a pen that is still selected. At 16 pixels wide, strokes overlap when the wipe moves
// 14 a frame.
void drawStroke(HDC dc, COLORREF color, int x0, int y0, int x1, int y1)
{
    HPEN pen = CreatePen(PS_SOLID, wipePenWidth, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, previous);
    if (pen)
        DeleteObject(pen);
}

// A grey square grows from the top-left corner, chased by a black diagonal
// that blackens everything behind it. The strokes build up frame by frame
// because the about screen's frames are copied, not flipped.
void wipeFrame()
{
    phaseCounter += 14;
    const int c = phaseCounter;
    HDC dc;
    if (backBuffer->GetDC(&dc) != DD_OK)
        return;
    if (c < 654) {
        // At c = 140 the grey strokes run down x = 140 and along y = 140, meeting at the square's
        // corner, while the black one joins (139, 0) to (0, 139). The cap at 494 keeps the
        // vertical stroke from going lower as the square widens.
        drawStroke(dc, wipeGrey, c, 0, c, c > 494 ? 494 : c + 1);
        if (c < 494)
            drawStroke(dc, wipeGrey, 0, c, c + 1, c);
    }
    // The diagonal goes on after the grey strokes stop at 654, to blacken what they left. Counting
    // from 0 in steps of 14, the last stroke is at 1134 and the state changes at 1148.
    if (c - 1 < 1134)
        drawStroke(dc, black, c - 1, 0, 0, c - 1);
    else
        aboutState = AboutSetUp;
    backBuffer->ReleaseDC(dc);
}

void setUpFrame()
{
    if (!setUpAbout()) {
        quitRequested = 1;
        return;
    }
    aboutState = AboutPictureFirst;
    // One frame for the first picture; pictureFrame decrements this before testing it, so starting
    // from 0 would wrap the unsigned counter to 65535.
    creditsPage = 1;
    playSound(IntroGlow);
}

void startPages()
{
    aboutState = AboutPageFadeIn;
    creditsPage = 0;
    layoutCreditsPage(0);
    phaseCounter = 0;
    startScreenMusic();
}

// The picture phases show the ten pictures one frame each.
void pictureFrame()
{
    drawPicture();
    if (aboutState == AboutPictureLast) {
        startPages();
        return;
    }
    if (--creditsPage != 0)
        return;
    // This reads the state before the next line advances it, so the order of the two matters. The
    // new picture shows from the next frame, as this one is already drawn.
    setPictureFrame(aboutState - 1);
    aboutState = AboutPhase(aboutState + 1);
    creditsPage = 1;
}

bool smallPictureShown()
{
    return creditsPage == smallPicturePage;
}

void fadeInFrame()
{
    drawPicture();
    if (smallPictureShown()) {
        screenSprite2.y = std::max(screenSprite2.y - 3, smallPictureRestY);
        screenSprite2.draw();
    }
    // From 0 the text takes 50 frames to reach level 200, the same grey that holdFrame draws, so
    // there is no jump between them.
    phaseCounter = std::min(phaseCounter + 4, 200);
    drawPage(grey(phaseCounter));
    // The page waits for the slower of the two movements, the text's fade and the small picture's
    // rise. The 70 is the number of frames to hold.
    if (phaseCounter == 200 && (!smallPictureShown() || screenSprite2.y == smallPictureRestY)) {
        aboutState = AboutPageHold;
        phaseCounter = 70;
    }
}

void holdFrame()
{
    drawPicture();
    if (smallPictureShown())
        screenSprite2.draw();
    drawPage(RGB(200, 200, 200));
    if (--phaseCounter <= 0) {
        aboutState = AboutPageFadeOut;
        phaseCounter = 200;
    }
}

void fadeOutFrame()
{
    drawPicture();
    if (smallPictureShown()) {
        screenSprite2.x = std::min(screenSprite2.x + 3, smallPictureGoneX);
        screenSprite2.draw();
    }
    phaseCounter = std::max(phaseCounter - 4, 0);
    drawPage(grey(phaseCounter));
    // As in the fade-in, both the text and the small picture must finish. The 20 is the length of
    // the gap in frames.
    if (phaseCounter == 0 && (!smallPictureShown() || screenSprite2.x == smallPictureGoneX)) {
        aboutState = AboutPageGap;
        phaseCounter = 20;
    }
}

void gapFrame()
{
    drawPicture();
    if (--phaseCounter > 0)
        return;
    aboutState = AboutPageFadeIn;
    // After the last page the remainder is 0, so the credits start over.
    creditsPage = static_cast<uint16_t>((creditsPage + 1) % creditsPageCount);
    layoutCreditsPage(creditsPage);
    phaseCounter = 0;
}

// Measures with the font now selected into dc, so the caller must select the right one first. Text
// wider than the scene gets a negative x and overhangs both sides equally.
int16_t centredX(HDC dc, const char* text)
{
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    return static_cast<int16_t>((sceneWidth - extent.cx) / 2);
}

} // namespace

void aboutFrame()
{
    switch (aboutState) {
    case AboutWipe:
        wipeFrame();
        break;
    case AboutSetUp:
        setUpFrame();
        break;
    case AboutPageFadeIn:
        fadeInFrame();
        break;
    case AboutPageHold:
        holdFrame();
        break;
    case AboutPageFadeOut:
        fadeOutFrame();
        break;
    case AboutPageGap:
        gapFrame();
        break;
    default:
        // The picture phases are consecutive values, so one range test covers them; any other
        // state draws nothing.
        if (aboutState >= AboutPictureFirst && aboutState <= AboutPictureLast)
            pictureFrame();
        break;
    }
}

// Returns false when a font or the picture module cannot be had, and setUpFrame then asks the game
// to quit. The fonts must exist before layoutCreditsPage measures with them.
bool setUpAbout()
{
    releaseScreenResources();
    screenFont = CreateFontA(40, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
    if (screenFont)
        bodyFont = CreateFontA(30, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                               CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
    if (!screenFont || !bodyFont) {
        setErrorText("Could not allocate memory. System resources may be low");
        return false;
    }
    if (!loadSplashModule("ABOUTPOOL"))
        return false;
    setPictureFrame(1);
    screenSprite1.x = 180;
    screenSprite1.y = 90;
    screenSprite1.colorKeyed = 1;
    screenSprite1.mirrored = 0;
    setFrame(screenSprite2, frSmallPicture);
    screenSprite2.x = 500;
    screenSprite2.y = sceneHeight;
    screenSprite2.colorKeyed = 1;
    screenSprite2.mirrored = 0;

    soundNames[IntroGlow] = introSoundNames[IntroGlow];
    if (soundAvailable)
        loadScreenSounds();
    loadScreenMusic("THEME");
    return true;
}

void layoutCreditsPage(int page)
{
    const CreditsPage& source = creditsPages[page];
    // An absent line becomes a single space, so drawing and measuring get a real string and not
    // null.
    for (int line = 0; line < 8; ++line)
        pageText[line] = source.body[line] ? source.body[line] : " ";
    pageText[headingLine] = source.heading ? source.heading : " ";
    headingY = source.headingY;

    HDC dc;
    if (backBuffer->GetDC(&dc) != DD_OK)
        return;
    // Body lines and heading are measured each in the font drawPage uses for them, or they would
    // be off centre.
    SelectObject(dc, bodyFont);
    for (int line = 0; line < 8; ++line)
        pageX[line] = centredX(dc, pageText[line]);
    SelectObject(dc, screenFont);
    pageX[headingLine] = centredX(dc, pageText[headingLine]);
    backBuffer->ReleaseDC(dc);
}
