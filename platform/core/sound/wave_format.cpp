/*
 * Accepts a wave format only if its fields are in range and agree.
 */
#include "wave_format.h"

namespace wb {

bool isPlayableWaveFormat(const WAVEFORMATEX& format)
{
    if (format.wFormatTag != WAVE_FORMAT_PCM)
        return false;
    if (format.nChannels != 1 && format.nChannels != 2)
        return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16)
        return false;
    if (format.nSamplesPerSec < 8000 || format.nSamplesPerSec > 48000)
        return false;
    // 16-bit stereo gives 2 * 16 / 8 = 4, so 22050 samples a second need 88200 bytes.
    DWORD block = format.nChannels * format.wBitsPerSample / 8;
    return format.nBlockAlign == block && format.nAvgBytesPerSec == format.nSamplesPerSec * block;
}

} // namespace wb
