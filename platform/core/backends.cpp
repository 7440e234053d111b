/*
 * Keeps one pointer for each kind of backend, set by the install functions and handed out by
 * reference; asking for a kind with none installed aborts.
 */
#include "audio_backend.h"
#include "video_backend.h"

#include <cstdio>
#include <cstdlib>

namespace wb {
namespace {

VideoBackend* installedVideo;
AudioBackend* installedAudio;

[[noreturn]] void noBackend(const char* kind)
{
    std::fprintf(stderr, "woolblast: no %s backend installed\n", kind);
    std::abort();
}

} // namespace

VideoBackend& videoBackend()
{
    if (!installedVideo)
        noBackend("video");
    return *installedVideo;
}

void installVideoBackend(VideoBackend* backend)
{
    installedVideo = backend;
}

AudioBackend& audioBackend()
{
    if (!installedAudio)
        noBackend("audio");
    return *installedAudio;
}

void installAudioBackend(AudioBackend* backend)
{
    // Only the pointer is kept, so the backend must outlive its use.
    installedAudio = backend;
}

} // namespace wb
