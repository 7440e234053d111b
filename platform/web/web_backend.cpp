#include "web_backend.h"

#include "web_audio.h"
#include "web_video.h"

#include <emscripten.h>

EM_JS(void, wb_page_game_ended, (), { WoolblastPage.gameEnded(false); });

namespace wb::web {

bool runsHere()
{
    return true;
}

void make()
{
    installVideoBackend(webVideoBackend());
    installAudioBackend(webAudioBackend());
}

// The program stays loaded once the game has ended; the page says so.
void finish()
{
    wb_page_game_ended();
}

} // namespace wb::web
