/*
 * Tracks which keys are down and turns key-down messages into characters. noteKey() writes the
 * state that keyDown() reads, and mirrors Shift in an atomic for other threads. TranslateMessage()
 * does not read that state itself: it takes Shift from shiftWhenTaken() and posts the character
 * through the message queue.
 */
#include "keyboard.h"

#include "message_queue.h"
#include "user_state.h"

#include <atomic>
#include <bitset>

namespace wb::user {
namespace {

std::bitset<256> keysDown;
// Read by PostMessageA from any thread, so kept apart from the others.
std::atomic<bool> shiftHeld;

} // namespace

bool noteKey(UINT virtualKey, bool down)
{
    // Codes are cut to 8 bits here and in keyDown(), so both index the 256 entries alike.
    const size_t key = virtualKey & 0xFF;
    const bool wasDown = keysDown.test(key);
    keysDown.set(key, down);
    if (virtualKey == VK_SHIFT)
        shiftHeld.store(down);
    return wasDown;
}

bool keyDown(UINT virtualKey)
{
    return keysDown.test(virtualKey & 0xFF);
}

bool shiftDown()
{
    return shiftHeld.load();
}

LPARAM keyMessageParam(bool down, bool wasDown, bool alt)
{
    // Releasing a held key without Alt gives 1, bit 30 and bit 31, which is 0xC0000001.
    DWORD param = 1;
    if (alt)
        param |= 1u << 29;
    if (wasDown)
        param |= 1u << 30;
    if (!down)
        param |= 1u << 31;
    return static_cast<LPARAM>(param);
}

char characterFor(UINT virtualKey, bool shift)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(shift ? virtualKey : virtualKey - 'A' + 'a');
    // The digit indexes the shifted symbols: '2' with Shift picks index 2, '@'.
    if (virtualKey >= '0' && virtualKey <= '9')
        return shift ? ")!@#$%^&*("[virtualKey - '0'] : static_cast<char>(virtualKey);
    switch (virtualKey) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

void resetKeyboard()
{
    keysDown.reset();
    shiftHeld.store(false);
}

} // namespace wb::user

using namespace wb::user;

// A key with Alt held makes a system character, which the window procedure
// passes on to DefWindowProcA.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const char character = characterFor(static_cast<UINT>(msg->wParam), shiftWhenTaken());
    // Keys without a character, such as arrows, post nothing and report FALSE.
    if (!character)
        return FALSE;
    const UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    postNext(msg->hwnd, message, static_cast<unsigned char>(character), msg->lParam);
    return TRUE;
}
