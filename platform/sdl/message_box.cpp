#include "message_box.h"

#include "input.h"
#include "os/files.h"
#include "os/process.h"
#include "os/program_image.h"

#include <string>

#ifndef WB_HELPER_FOLDER
#error "WB_HELPER_FOLDER names the helper's installed folder, from the game's"
#endif

namespace wb {
namespace {

const char helperName[] = "woolblast-message";

// Beside the game in the build, in its libexec folder once installed.
std::string findHelper()
{
    const std::string& self = os::executablePath();
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    const std::string folder = self.substr(0, slash);
    for (const std::string& candidate : {folder, folder + "/" + WB_HELPER_FOLDER}) {
        const std::string path = candidate + "/" + helperName;
        if (os::isRunnable(path))
            return path;
    }
    return std::string();
}

} // namespace

bool showMessageBox(const char* title, const char* text)
{
    const std::string helper = findHelper();
    // A group of its own, so that the box's own child is ended with it.
    const int box = helper.empty() ? 0 : os::startInOwnGroup(helper, {helper, title, text});
    if (box == 0)
        return false;
    bool closed = false;
    while (!os::hasEnded(box, &closed)) {
        if (terminationPending()) {
            os::endGroupAndWait(box);
            return true;
        }
        os::sleepMilliseconds(20);
    }
    return closed;
}

} // namespace wb
