/*
 * Plays the opening animation as a state machine: setUpIntro prepares the art, font, text buffers
 * and first phase, then each introFrame draws one frame into the back buffer and may move
 * introState on. introCountdown counts the frames to the next timed step. phaseCounter is shared
 * by the phases as blink timer, text brightness, sign radius, shake strength and curtain height,
 * so the code that enters a phase must give it that phase's start value. The curtain finally
 * releases the screen's resources and loads the game screen.
 */
#include "screens/intro.h"

#include "game/actor.h"
#include "game/effects.h"
#include "game/random.h"
#include "game/world.h"
#include "media/bitmaps.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "media/sprite.h"
#include "res/resource_ids.h"
#include "screens/frames.h"
#include "screens/screen_state.h"
#include "state/error_text.h"
#include "state/globals.h"
#include "state/scene.h"

#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

uint16_t introCountdown;
int32_t cursorShown = 1;
char* companyLine;
char* presentsLine;
int16_t companyLineX;
int16_t presentsLineX;
HFONT screenFont;

namespace {

const char companyText[] = "Quenlar Technologies LTD";
const char presentsText[] = "presents";
const char cursorText[] = "_";
// Room for the text, the cursor and one closing null; each sizeof counts a null of its own, hence
// the subtractions. The "presents" line below needs 8 + 1 + 1 = 10 bytes.
constexpr size_t companyLineSize = sizeof(cursorText) - 1 + sizeof(companyText) - 1 + 1;
constexpr size_t presentsLineSize = sizeof(presentsText) - 1 + sizeof(cursorText) - 1 + 1;

constexpr int companyLineY = 20;
constexpr int presentsLineY = 410;
constexpr COLORREF lineGreen = RGB(0, 150, 0);
constexpr COLORREF black = RGB(0, 0, 0);

// The emblem stands 10 columns left of centre; all six share P1's place.
constexpr int emblemX = 204;
constexpr int emblemY = 120;
constexpr int sheepX = 180;
constexpr int sheepY = 101;
constexpr int titleX = 50;
constexpr int titleRestY = 283;
constexpr int signX = 320;
constexpr int signY = 240;
constexpr int signStartRadius = 640;
constexpr int signRestRadius = 137;

int emblemShown; // index into frEmblem of the picture on screen

// Keeps emblemShown in step with the sprite's frame, since emblemPhases finds the next picture by
// adding or subtracting one. The index must be 0 to 5.
void showEmblem(int index)
{
    emblemShown = index;
    setFrame(screenSprite1, frEmblem[index]);
    screenSprite1.x = emblemX;
    screenSprite1.y = emblemY;
}

void drawLines(COLORREF color)
{
    drawText(companyLine, color, companyLineX, companyLineY, screenFont);
    drawText(presentsLine, color, presentsLineX, presentsLineY, screenFont);
}

// A line's text so far, with the cursor behind it while the cursor shows.
void writeLine(char* line, const char* text, size_t length, bool withCursor)
{
    std::memcpy(line, text, length);
    // strcat looks for this null, so it has to be in place before the cursor is added.
    line[length] = '\0';
    if (withCursor)
        std::strcat(line, cursorText);
}

// phaseCounter holds the calls left until the flip: from 4, three calls return early and the
// fourth flips. The length is 0 while nothing is typed and the whole text afterwards.
void blinkCursor(char* line, const char* text, size_t length)
{
    if (--phaseCounter > 0)
        return;
    cursorShown = !cursorShown;
    writeLine(line, text, length, cursorShown != 0);
    phaseCounter = 4;
}

// Types one more character; true once the whole text and its cursor stand.
bool typeCharacter(char* line, const char* text)
{
    // The cursor is part of the measured length, so n typed characters measure n + 1, which is
    // also how many to show next. "pr_" measures 3 and becomes "pre_"; "presents_" measures 9, one
    // more than the text, and is complete.
    const size_t length = std::strlen(line);
    if (length == std::strlen(text) + 1)
        return true;
    writeLine(line, text, length, true);
    introCountdown = 1;
    playSound(IntroBlip);
    return false;
}

// The text fades out with the emblem: false once it is gone.
void fadeLines()
{
    // Starting from 150, the fifteenth call reaches 0 and draws nothing. The counter stops at
    // exactly 0 because emblemPhases tests for that value.
    phaseCounter -= 10;
    if (phaseCounter > 0)
        drawLines(RGB(0, phaseCounter, 0));
    else
        phaseCounter = 0;
}

// The order makes the layers: the sheep goes over the ring and under the bar.
void drawSign(int x, int y, int radius)
{
    drawSignRing(x, y, radius);
    screenSprite1.draw();
    drawSignBar(x, y, radius);
}

void drawCurtain()
{
    // The counter is the curtain's lower edge, six rows further down each frame. At 480 the whole
    // scene is covered and the counter goes to 486, so the next call hands over to the game
    // screen.
    RECT curtain = {0, 0, sceneWidth, phaseCounter};
    fillColor(backBuffer, black, &curtain);
    if (phaseCounter <= sceneHeight) {
        phaseCounter += 6;
        return;
    }
    // Release comes before the load because both screens keep their pool and module in the same
    // globals.
    releaseScreenResources();
    if (loadGameScreen())
        introState = IntroNone;
    else
        quitRequested = 1;
}

// Each case draws before it steps, so a changed line is first seen on the next frame. A countdown
// of 1 makes the next frame a step again, which types one character a frame.
void typingPhases(bool stepDue)
{
    switch (introState) {
    case IntroCompanyCursor:
        drawText(companyLine, lineGreen, companyLineX, companyLineY, screenFont);
        blinkCursor(companyLine, companyText, 0);
        if (stepDue) {
            // The blink may have left the line empty, so it is rewritten as one character and the
            // cursor, the form typeCharacter measures.
            writeLine(companyLine, companyText, 1, true);
            introState = IntroTypeCompany;
            introCountdown = 1;
        }
        break;
    case IntroTypeCompany:
        drawText(companyLine, lineGreen, companyLineX, companyLineY, screenFont);
        if (stepDue && typeCharacter(companyLine, companyText)) {
            introState = IntroCompanyTyped;
            introCountdown = 30;
            phaseCounter = 4;
            // Must match the cursor now standing in the line, or the first flip would change
            // nothing on screen.
            cursorShown = 1;
        }
        break;
    case IntroCompanyTyped:
        drawText(companyLine, lineGreen, companyLineX, companyLineY, screenFont);
        blinkCursor(companyLine, companyText, sizeof(companyText) - 1);
        if (stepDue) {
            // Takes the cursor off the first line, whichever way the blink left it, and starts the
            // second line with the cursor alone.
            writeLine(companyLine, companyText, sizeof(companyText) - 1, false);
            writeLine(presentsLine, presentsText, 0, true);
            introState = IntroTypePresents;
            introCountdown = 1;
        }
        break;
    case IntroTypePresents:
        drawLines(lineGreen);
        if (stepDue && typeCharacter(presentsLine, presentsText)) {
            introState = IntroPresentsTyped;
            introCountdown = 30;
            phaseCounter = 4;
            cursorShown = 1;
        }
        break;
    case IntroPresentsTyped:
        drawLines(lineGreen);
        blinkCursor(presentsLine, presentsText, sizeof(presentsText) - 1);
        if (stepDue) {
            writeLine(presentsLine, presentsText, sizeof(presentsText) - 1, false);
            showEmblem(0);
            playSound(IntroGlow);
            introState = IntroEmblemGrowFirst;
            introCountdown = 1;
        }
        break;
    default:
        break;
    }
}

void emblemPhases(bool stepDue)
{
    if (introState <= IntroEmblemHold) {
        screenSprite1.draw();
        drawLines(lineGreen);
    } else if (introState <= IntroEmblemGone) {
        screenSprite1.draw();
        fadeLines();
    } else {
        fadeLines();
    }

    if (introState <= IntroEmblemGrowLast) {
        if (stepDue) {
            // Phases 6 to 10 add one picture each, from 0 to 5, the last index of frEmblem. The
            // number of grow phases and the number of pictures have to agree.
            showEmblem(emblemShown + 1);
            introState = IntroPhase(introState + 1);
            introCountdown = 1;
        }
    } else if (introState == IntroEmblemGrown) {
        if (stepDue) {
            introState = IntroEmblemHold;
            introCountdown = 45;
        }
    } else if (introState == IntroEmblemHold) {
        if (stepDue) {
            // Picture 5 gives way to 4 here, and the four shrink phases then lead down to 0.
            showEmblem(4);
            // The same green as lineGreen, so the fade starts without a jump.
            phaseCounter = 150;
            introState = IntroEmblemShrinkFirst;
            introCountdown = 1;
        }
    } else if (introState <= IntroEmblemShrinkLast) {
        if (stepDue) {
            showEmblem(emblemShown - 1);
            introState = IntroPhase(introState + 1);
            introCountdown = 1;
        }
    } else if (introState == IntroEmblemGone) {
        // No countdown is set for the next phase: introCountdown wraps from 0 to 65535, and the
        // phase ends on phaseCounter instead.
        if (stepDue)
            introState = IntroLinesFade;
    } else if (phaseCounter == 0) {
        // The fade's last step waits for the text, not for the countdown.
        introState = IntroSheepEnter;
        introCountdown = 15;
    }
}

void sheepPhases(bool stepDue)
{
    switch (introState) {
    case IntroSheepEnter:
        if (stepDue) {
            setFrame(screenSprite1, frSheepCalm);
            screenSprite1.x = -279;
            screenSprite1.y = sheepY;
            introState = IntroSheepWalk;
            introCountdown = 1;
        }
        break;
    case IntroSheepWalk:
        screenSprite1.draw();
        if (stepDue) {
            screenSprite1.x += 4;
            // From -279 in steps of 4, the 115th step gives 181, so the sheep is put back to 180
            // exactly.
            if (screenSprite1.x < sheepX) {
                introCountdown = 1;
            } else {
                screenSprite1.x = sheepX;
                setFrame(screenSprite1, frSheepBleating);
                playSound(IntroBaa);
                introState = IntroSheepBleat;
                introCountdown = 15;
            }
        }
        break;
    case IntroSheepBleat:
        screenSprite1.draw();
        if (stepDue) {
            setFrame(screenSprite1, frSheepCalm);
            phaseCounter = signStartRadius;
            playSound(IntroSwoosh);
            introState = IntroSignFall;
            introCountdown = 1;
        }
        break;
    case IntroSignFall:
        drawSign(signX, signY, phaseCounter);
        if (stepDue) {
            // The radius runs 640, 630 and so on to 140; the next step gives 130, below 137, and
            // ends the fall. From then on the sign is drawn with signRestRadius, which frees the
            // counter for the shake.
            phaseCounter -= 10;
            if (phaseCounter > signRestRadius) {
                introCountdown = 1;
            } else {
                playSound(IntroCrash);
                phaseCounter = 20;
                introState = IntroShake;
                introCountdown = 1;
            }
        }
        break;
    default:
        break;
    }
}

void shakeAndTitlePhases(bool stepDue)
{
    if (introState == IntroShake) {
        // Sheep and sign share one offset, so they jolt together. The range narrows by one each
        // frame, from 20 down to 1.
        const int dx = randomInRange(-phaseCounter, phaseCounter);
        const int dy = randomInRange(-phaseCounter, phaseCounter);
        screenSprite1.x = sheepX + dx;
        screenSprite1.y = sheepY + dy;
        drawSign(signX + dx, signY + dy, signRestRadius);
        if (stepDue) {
            if (--phaseCounter > 0) {
                introCountdown = 1;
            } else {
                setFrame(screenSprite2, frTitle);
                screenSprite2.x = titleX;
                screenSprite2.y = -114;
                introState = IntroTitleDrop;
                introCountdown = 1;
            }
        }
        return;
    }

    // The sheep keeps the place of the last shake.
    drawSign(signX, signY, signRestRadius);
    screenSprite2.draw();
    if (!stepDue)
        return;
    if (introState == IntroTitleDrop) {
        // From -114, the 57th step of 7 gives 285, which is set back to 283.
        screenSprite2.y += 7;
        if (screenSprite2.y < titleRestY) {
            introCountdown = 1;
        } else {
            screenSprite2.y = titleRestY;
            introState = IntroTitleHold;
            introCountdown = 100;
        }
    } else {
        phaseCounter = 0;
        introState = IntroCurtain;
    }
}

bool allocateLines()
{
    companyLine = static_cast<char*>(std::malloc(companyLineSize));
    presentsLine = static_cast<char*>(std::malloc(presentsLineSize));
    // If only one allocation succeeds, its pointer stays in the global, where freeIntroLines can
    // release it.
    if (!companyLine || !presentsLine)
        return false;
    std::strcpy(companyLine, cursorText);
    presentsLine[0] = '\0';
    return true;
}

// Measures the full texts without the cursor, so a line does not shift while it is typed or
// blinks. A text 200 wide starts at (640 - 200) / 2 = 220. It needs screenFont and backBuffer;
// without a device context both positions stay as they were.
void centreLines()
{
    HDC dc;
    if (backBuffer->GetDC(&dc) != DD_OK)
        return;
    SelectObject(dc, screenFont);
    SIZE company = {0, 0};
    SIZE presents = {0, 0};
    GetTextExtentPoint32A(dc, companyText, lstrlenA(companyText), &company);
    GetTextExtentPoint32A(dc, presentsText, lstrlenA(presentsText), &presents);
    companyLineX = static_cast<int16_t>((sceneWidth - company.cx) / 2);
    presentsLineX = static_cast<int16_t>((sceneWidth - presents.cx) / 2);
    backBuffer->ReleaseDC(dc);
}

uint32_t calendarSeconds()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // FILETIME counts 100-nanosecond ticks from 1601 in two halves; joined, moved to 1970 and
    // divided by ten million, they give seconds.
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr uint64_t ticksFrom1601To1970 = 116444736000000000ull;
    return static_cast<uint32_t>((ticks - ticksFrom1601To1970) / 10000000ull);
}

} // namespace

bool loadSplashModule(const char* poolName)
{
    // Overwrites the handle, so an earlier screen's module must be released before this call.
    resourceModule = LoadLibraryA("Diradedi.dll");
    if (!resourceModule) {
        setErrorText("Could not load Diradedi.dll");
        return false;
    }
    if (!loadGraphicsPool(poolName)) {
        setErrorText("Error loading graphics pool. System resources may be low");
        return false;
    }
    return true;
}

bool setUpIntro()
{
    if (!loadSplashModule("SPLASHPOOL"))
        return false;
    seedRandom(calendarSeconds());
    introState = IntroCompanyCursor;
    // introFrame counts down before it tests, so the first step falls on the 30th frame.
    introCountdown = 30;

    screenFont = CreateFontA(40, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
    if (!screenFont) {
        setErrorText("Could not allocate memory. System resources may be low");
        return false;
    }
    gunSightCursor = LoadCursorA(appInstance, MAKEINTRESOURCE(IDC_GUNSIGHT));
    screenSprite1.colorKeyed = 1;
    screenSprite2.colorKeyed = 1;
    if (!allocateLines()) {
        setErrorText("Could not allocate memory. System resources may be low");
        return false;
    }
    phaseCounter = 4;
    centreLines();

    ringBrush = CreateSolidBrush(RGB(200, 0, 0));
    discBrush = CreateSolidBrush(RGB(0, 0, 0));
    resetWorldRects();
    scatterClouds();

    for (int slot = 0; slot < IntroSoundCount; ++slot)
        soundNames[slot] = introSoundNames[slot];
    if (soundAvailable)
        loadScreenSounds();

    // introFrame clears the back buffer through this rectangle, so it must be set before the first
    // frame.
    screenRect = {0, 0, sceneWidth, sceneHeight};
    nextFrameTime = timeGetTime() + 50;
    return true;
}

void introFrame()
{
    // The curtain phase neither counts nor clears: the last picture has to stay in the back buffer
    // for the curtain to close over it.
    if (introState != IntroCurtain) {
        --introCountdown;
        fillColor(backBuffer, black, &screenRect);
    }
    const bool stepDue = introCountdown == 0;

    // The ranges go by the enum's numbers. IntroSignFall is 21 and IntroSheepBleat 22, although
    // the bleat runs first, so the sheep range has to end at the bleat to take in both.
    if (introState <= IntroPresentsTyped)
        typingPhases(stepDue);
    else if (introState <= IntroLinesFade)
        emblemPhases(stepDue);
    else if (introState <= IntroSheepBleat)
        sheepPhases(stepDue);
    else if (introState <= IntroTitleHold)
        shakeAndTitlePhases(stepDue);
    else
        drawCurtain();
}

void freeIntroLines()
{
    std::free(companyLine);
    std::free(presentsLine);
    // Null pointers make a second call harmless, as free ignores null.
    companyLine = nullptr;
    presentsLine = nullptr;
}
