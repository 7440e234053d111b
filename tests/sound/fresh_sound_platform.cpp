/*
 * Notices reach the music's handler only while a flag is on, and each fresh headless platform
 * starts with it off.
 */
#include "sound/sound_fixture.h"

#include "headless.h"
#include "media/music.h"

namespace soundtest {
namespace {

bool forwarding;

} // namespace

void forwardNoticesToMusic(bool forward)
{
    forwarding = forward;
}

void passNoticeOn()
{
    if (forwarding)
        onMusicNotify();
}

void freshSoundPlatform()
{
    headless::install();
    forwarding = false;
}

} // namespace soundtest
