/*
 * Shares the backend's one output device between its users by a count, which a failed open leaves
 * at zero.
 */
#include "audio_backend.h"
#include "sound_control.h"

namespace wb {
namespace {

int deviceUsers;

} // namespace

bool acquireAudioDevice()
{
    if (deviceUsers == 0 && !audioBackend().openDevice())
        return false;
    ++deviceUsers;
    return true;
}

void releaseAudioDevice()
{
    if (deviceUsers > 0 && --deviceUsers == 0)
        audioBackend().closeDevice();
}

} // namespace wb
