// The sound fixture's Windows side: no game to pass notices to, and nothing
// of the last test's left but what it released.
#include "sound/sound_fixture.h"

namespace soundtest {

void passNoticeOn() {}

void freshSoundPlatform() {}

} // namespace soundtest
