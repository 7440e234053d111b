// woolblast-message TITLE TEXT: shows the game's fatal message in a process
// of its own. The game has threads (the tune's, the sound library's), and
// the box forks to show itself; forking a process with threads can hang on
// a lock one of them held, so the game starts this one fresh instead.
#include <SDL.h>

#include <sys/prctl.h>

#include <csignal>

namespace {

// The game gone: the box, and the child that SDL forked to show it, go too.
void onGameGone(int)
{
    kill(0, SIGTERM);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    // The game starts us in a process group of our own, which this ends.
    std::signal(SIGHUP, onGameGone);
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, argv[1], argv[2], nullptr) == 0 ? 0 : 1;
}
